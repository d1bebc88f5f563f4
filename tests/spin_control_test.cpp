// The spin control as a player uses it: the spin button opens the pad in place of the power panel,
// drags move the thumb inside its circle and set side spin, follow or draw and the cue tip's offset,
// the panel grows open on the player's side, and the spin is cleared once the shot is over; the
// matrix ball-number button shows the labels while held.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "controls/ui_animator_power_meter.h"
#include "controls/ui_animator_spin_control.h"
#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"
#include "support/match_table.h"
#include "support/practice_rack.h"

namespace baize::testing {
namespace {

// The match table with the spin panel under its hidden holder, play open for player 1.
struct SpinTable {
  SpinTable() {
    mainScript& g = game;
    const std::string inGame = "Canvas/AllParent/InGame/";
    holder = &table.make(inGame + "SpinControl");
    Node& group = table.make(inGame + "SpinControl/Group");
    g.spinControlParentObj = holder;
    g.spinControlGroupRectTrans = &group.addComponent<RectTransform>();
    groupOpacity = &group.addComponent<CanvasGroup>();
    g.spinControlGroupAnimScript = &group.addComponent<uiAnimatorSpinControl>();
    holder->setActive(false);
    g.matrixBallNumsParent = &table.make(inGame + "MatrixBallNums");
    g.matrixBallNumsParent->setActive(false);
    // Start-up left the menus up: the game view comes in.
    table.openPlay();
    table.make("Canvas/AllParent/InGame").setActive(true);
    g.showPowerMeter(true);
    table.app.step();
  }

  // Drags one finger from the middle of the screen by `by` pixels over `frames` frames.
  void drag(glm::vec2 by, int frames) {
    const glm::vec2 from{640, 360};
    table.app.drag(from, from + by, frames);
    table.app.step();
  }

  glm::vec2 thumb() const { return game.spinSetThumbRectTrans->anchoredPosition; }

  MatchTable table;
  mainScript& game = *table.game;
  Node* holder = nullptr;
  CanvasGroup* groupOpacity = nullptr;
};

TEST(SpinControl, TheSpinButtonSwapsThePowerPanelForThePadAndBack) {
  SpinTable t;
  t.game.canRePlaceCueBall = true;
  t.game.callOperation("onClickSpinBtn");
  EXPECT_TRUE(t.game.spinSetOn);
  EXPECT_TRUE(t.holder->activeSelf());
  EXPECT_FALSE(t.game.placeCueBtnObj->activeSelf());
  EXPECT_FALSE(t.game.powerMeterActive);
  EXPECT_EQ(uiAnimatorPowerMeter::animTarget, 1);

  t.game.callOperation("onClickSpinBtn");
  EXPECT_FALSE(t.game.spinSetOn);
  EXPECT_TRUE(t.game.placeCueBtnObj->activeSelf());
  EXPECT_TRUE(t.game.powerMeterActive);
  EXPECT_EQ(uiAnimatorPowerMeter::animTarget, 0);

  // After the first stroke the cue ball may no longer be picked up: closing leaves its button away.
  t.game.canRePlaceCueBall = false;
  t.game.callOperation("onClickSpinBtn");
  t.game.callOperation("onClickSpinBtn");
  EXPECT_FALSE(t.game.placeCueBtnObj->activeSelf());
}

TEST(SpinControl, DragsMoveTheThumbAndSetTheSpin) {
  struct Case {
    std::string name;
    glm::vec2 drag;
    float sideSign, followSign;
  };
  const Case cases[] = {
      {"up is follow", {0, 60}, 0, 1},
      {"down is draw", {0, -60}, 0, -1},
      {"right is side spin one way", {60, 0}, -1, 0},
      {"left is the other", {-60, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpinTable t;
    t.game.onClickSpinBtn();
    t.drag(c.drag, 6);
    const glm::vec2 thumb = t.thumb();
    ASSERT_GT(glm::length(thumb), 1);
    EXPECT_EQ(t.game.spinValues.x > 0 ? 1 : t.game.spinValues.x < 0 ? -1 : 0, c.sideSign);
    EXPECT_EQ(t.game.spinValues.y > 0 ? 1 : t.game.spinValues.y < 0 ? -1 : 0, c.followSign);
    EXPECT_FLOAT_EQ(t.game.spinValues.x, -thumb.x / 100);
    EXPECT_FLOAT_EQ(t.game.spinValues.y, thumb.y / 100);
    EXPECT_FLOAT_EQ(t.game.spinCuePos.x, thumb.x / 300);
    EXPECT_FLOAT_EQ(t.game.spinCuePos.y, thumb.y / 300);
    const glm::vec2 marker = t.game.spinThumbInsideBtnRectTrans->anchoredPosition;
    EXPECT_FLOAT_EQ(marker.x, thumb.x / 6);
    EXPECT_FLOAT_EQ(marker.y, thumb.y / 6);
    // While the pad is open the drag does not turn the aim.
    EXPECT_EQ(t.game.inputToRotTarget.x, 0);
  }
}

TEST(SpinControl, AFastDragSlidesTheThumbAlongTheRimOfItsCircle) {
  SpinTable t;
  t.game.onClickSpinBtn();
  t.drag({2400, 600}, 30);
  EXPECT_NEAR(glm::length(t.thumb()), 100, 1e-3f);
  const glm::vec2 onRim = t.thumb();
  t.drag({0, 800}, 10);
  EXPECT_NEAR(glm::length(t.thumb()), 100, 1e-3f);
  EXPECT_GT(t.thumb().y, onRim.y);
  EXPECT_LE(glm::length(t.game.spinValues), 1.0001f);
}

TEST(SpinControl, TheSpinOutlivesClosingThePadAndIsClearedWhenTheShotIsOver) {
  SpinTable t;
  t.game.onClickSpinBtn();
  t.drag({0, -80}, 6);
  t.game.onClickSpinBtn();
  const glm::vec2 set = t.game.spinValues;
  EXPECT_LT(set.y, 0);
  t.table.app.step(10);
  EXPECT_EQ(t.game.spinValues, set);

  t.game.spinApply = true;
  t.game.callOperation("resetSpinControl");
  EXPECT_EQ(t.thumb(), glm::vec2(0));
  EXPECT_EQ(t.game.spinThumbInsideBtnRectTrans->anchoredPosition, glm::vec2(0));
  EXPECT_EQ(t.game.spinValues, glm::vec2(0));
  EXPECT_EQ(t.game.spinCuePos, glm::vec2(0));
  EXPECT_FALSE(t.game.spinApply);
}

TEST(SpinControl, ThePanelGrowsOpenOnThePlayersSideAndItsHolderHidesOnceClosed) {
  for (HAND_MODE hand : {HAND_MODE::Right, HAND_MODE::Left}) {
    SCOPED_TRACE(hand == HAND_MODE::Right ? "right hand" : "left hand");
    SpinTable t;
    t.game.handMode[0] = hand;
    t.game.switchControls();
    uiAnimatorSpinControl& animator = *t.game.spinControlGroupAnimScript;
    const float side = hand == HAND_MODE::Right ? 1.0f : -1.0f;
    t.game.onClickSpinBtn();
    EXPECT_EQ(t.groupOpacity->alpha, 0);
    t.table.app.step();
    EXPECT_GT(animator.animValue, 0);
    EXPECT_LT(animator.animValue, 1);
    t.table.app.step(60);
    EXPECT_NEAR(animator.animValue, 1, 1e-3f);
    const Node& group = t.game.spinControlGroupRectTrans->node();
    EXPECT_NEAR(group.localScale().x, 1, 1e-3f);
    EXPECT_NEAR(group.localScale().y, 1, 1e-3f);
    EXPECT_NEAR(t.groupOpacity->alpha, 1, 1e-3f);
    const glm::vec2 open = t.game.spinControlGroupRectTrans->anchoredPosition;
    EXPECT_NEAR(open.x, side * 330, 0.2f);
    EXPECT_NEAR(open.y, 250, 0.1f);

    t.game.onClickSpinBtn();
    t.table.app.step();
    EXPECT_TRUE(t.holder->activeSelf());
    t.table.app.step(60);
    EXPECT_FALSE(t.holder->activeSelf());
    EXPECT_LT(animator.animValue, 0.02f);
  }
}

TEST(SpinControl, AnOpeningPanelStandsStillWhileTheGameIsPaused) {
  SpinTable t;
  t.game.onClickSpinBtn();
  t.table.app.step(3);
  const float partWay = t.game.spinControlGroupAnimScript->animValue;
  t.table.app.time().timeScale = 0;
  t.table.app.step(30);
  EXPECT_EQ(t.game.spinControlGroupAnimScript->animValue, partWay);
  t.table.app.time().timeScale = 1;
  t.table.app.step(3);
  EXPECT_GT(t.game.spinControlGroupAnimScript->animValue, partWay);
}

TEST(SpinControl, TheMatrixBallNumbersShowOnlyWhileTheButtonIsHeld) {
  SpinTable t;
  t.game.callOperation("matrixBallNumBtnPointerDown");
  EXPECT_TRUE(t.game.bShowMatrixBallUiNums);
  EXPECT_TRUE(t.game.matrixBallNumsParent->activeSelf());
  t.game.callOperation("matrixBallNumBtnPointerUp");
  EXPECT_FALSE(t.game.bShowMatrixBallUiNums);
  EXPECT_FALSE(t.game.matrixBallNumsParent->activeSelf());
}

// On the game's own table: the spin button opens the pad over the view, a drag sets draw, the pad's
// OK button closes it and the power panel comes back with the spin kept.
TEST(SpinControl, OnTheGamesOwnTableThePadSetsTheSpinAndItsOkButtonClosesIt) {
  GameFixture f(practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(openPracticeRack(f, CONTROLS::SET_POWER));
  f.tap("Canvas/AllParent/InGame/LeftSideBtns/SpinBtn");
  f.runFor(1);
  ASSERT_TRUE(g.spinSetOn);
  EXPECT_TRUE(f.find("Canvas/AllParent/InGame/SpinControl")->activeSelf());
  EXPECT_FALSE(g.powerMeterActive);

  f.drag({640, 500}, {640, 200}, 20);
  f.step();
  EXPECT_LT(g.spinValues.y, -0.5f);
  EXPECT_LT(g.spinThumbInsideBtnRectTrans->anchoredPosition.y, 0);

  f.tap("Canvas/AllParent/InGame/SpinControl/Group/OkArea/OkBtn");
  f.runFor(1);
  EXPECT_FALSE(g.spinSetOn);
  EXPECT_FALSE(f.find("Canvas/AllParent/InGame/SpinControl")->activeSelf());
  EXPECT_TRUE(g.powerMeterActive);
  EXPECT_LT(g.spinValues.y, -0.5f);
}

// With a mouse the thumb goes where the pad is clicked and stays under the pointer while it is
// held (up to the rim of its circle); a drag that starts off the pad moves it as far as the pointer.
TEST(SpinControl, OnTheGamesOwnTableTheThumbGoesWhereTheMouseClicksThePad) {
  GameFixture f(practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(openPracticeRack(f, CONTROLS::SET_POWER));
  f.tap("Canvas/AllParent/InGame/LeftSideBtns/SpinBtn");
  f.runFor(1);
  ASSERT_TRUE(g.spinSetOn);
  // At 1280x720 an interface unit is a pixel.
  const glm::vec2 centre = f.screenPointOf("Canvas/AllParent/InGame/SpinControl/Group/Pad");
  auto thumb = [&] { return g.spinSetThumbRectTrans->anchoredPosition; };

  f.app.mouseClick(centre + glm::vec2(60, -40));
  EXPECT_NEAR(thumb().x, 60.0f, 0.5f);
  EXPECT_NEAR(thumb().y, -40.0f, 0.5f);
  EXPECT_NEAR(g.spinValues.x, -0.6f, 0.01f);
  EXPECT_NEAR(g.spinValues.y, -0.4f, 0.01f);

  f.app.mouseDrag(centre, centre + glm::vec2(0, 70), 10);
  EXPECT_NEAR(thumb().x, 0.0f, 0.5f);
  EXPECT_NEAR(thumb().y, 70.0f, 0.5f);
  f.app.mouseDrag(centre, centre + glm::vec2(-250, 0), 10);
  EXPECT_NEAR(thumb().x, -100.0f, 0.5f) << "kept on the rim";

  const glm::vec2 offPad{900, 400};
  f.app.mouseDrag(offPad, offPad + glm::vec2(30, 0), 10);
  EXPECT_NEAR(thumb().x, -70.0f, 0.5f);
  EXPECT_NEAR(thumb().y, 0.0f, 0.5f);
}

// The pad's OK button lies inside the pad's panel, clear of its rounded corners, for either hand.
TEST(SpinControl, ItsOkButtonFitsInsideThePanelForEitherHand) {
  GameFixture f(practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(openPracticeRack(f, CONTROLS::SET_POWER));
  for (HAND_MODE hand : {HAND_MODE::Right, HAND_MODE::Left}) {
    g.handMode[toInt(g.currentTurn)] = hand;
    g.switchControls();
    const Rect panel = frameOf(g.spinControlGroupRectTrans->node()).rect;
    const ElementFrame ok = frameOf(g.spinOkBtnRectTrans->node());
    // The button's corners in the panel's own rectangle.
    const ElementFrame frame = frameOf(g.spinControlGroupRectTrans->node());
    for (glm::vec2 corner : {ok.rect.min(), ok.rect.max()}) {
      const glm::vec2 p = frame.toLocalPoint(ok.toCanvasPoint(corner));
      EXPECT_GE(p.x, panel.x + 16) << (hand == HAND_MODE::Left ? "left hand" : "right hand");
      EXPECT_LE(p.x, panel.xMax() - 16) << (hand == HAND_MODE::Left ? "left hand" : "right hand");
      EXPECT_GE(p.y, panel.y + 8);
    }
  }
}

}  // namespace
}  // namespace baize::testing
