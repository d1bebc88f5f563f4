// Undo in practice, in the game's own scene: strokes played through the strike button, then undone
// one by one with UNDO and U back to the rack's opening, each undo putting every ball where it
// stood before that stroke.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "support/ball_placement.h"
#include "support/practice_rack.h"

namespace baize {
namespace {

using testing::BallPlacement;
using testing::ballPlacementOf;
using testing::GameFixture;

void expectPlacement(const BallPlacement& now, const BallPlacement& was, const std::string& when) {
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(now.onTable[i], was.onTable[i]) << when << ": ball " << i;
    if (!was.onTable[i]) continue;
    EXPECT_LT(glm::distance(now.positions[i], was.positions[i]), 1e-5f) << when << ": ball " << i;
    EXPECT_GT(std::abs(glm::dot(now.meshes[i], was.meshes[i])), 1 - 1e-5f) << when << ": ball " << i;
  }
}

bool undoShown(GameFixture& f) { return f.find("Canvas/AllParent/InGame/LeftSideBtns/UndoBtn")->activeInHierarchy(); }

// Strikes with the set-power control (the cue ball put down first if it is in hand) and waits
// for the balls to stop.
void stroke(GameFixture& f) {
  mainScript& g = f.controller();
  if (g.bBallInHand) {
    f.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");
    f.runFor(0.5);
  }
  f.tap("Canvas/AllParent/InGame/PowerMeters/SetPower/StrikeBtn");
  for (int frame = 0; frame < 60 * 60 && !g.ballIsStanding; ++frame) f.step();
  ASSERT_TRUE(g.ballIsStanding);
  f.step(2);
}

TEST(PracticeUndo, ThreeStrokesUndoneThreeTimesGiveTheOpeningTableBack) {
  GameFixture f(testing::practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(testing::openPracticeRack(f, CONTROLS::SET_POWER));
  EXPECT_FALSE(undoShown(f));  // nothing to undo yet

  std::vector<BallPlacement> before;
  std::vector<float> aims;
  for (int n = 0; n < 3; ++n) {
    before.push_back(ballPlacementOf(g));
    aims.push_back(g.inputToRotValue.x);
    stroke(f);
    // The next stroke goes another way.
    g.inputToRotTarget.x += 40;
    f.runFor(0.5);
  }
  ASSERT_EQ(g.strikeCount, 3);
  ASSERT_TRUE(undoShown(f));

  for (int n = 2; n >= 0; --n) {
    const std::string when = "undo to before stroke " + std::to_string(n + 1);
    if (n == 1) {
      f.app.input().key(Key::U, true);
      f.step();
      f.app.input().key(Key::U, false);
    } else {
      f.tap("Canvas/AllParent/InGame/LeftSideBtns/UndoBtn");
    }
    f.step();
    expectPlacement(ballPlacementOf(g), before[n], when);
    EXPECT_EQ(g.strikeCount, n) << when;
    EXPECT_FLOAT_EQ(g.inputToRotValue.x, aims[n]) << when;
    EXPECT_FALSE(g.bBallInHand) << when;
    EXPECT_TRUE(g.powerMeterActive) << when;
    for (int i = 0; i < 15; ++i) {
      if (!before[n].onTable[i]) continue;
      EXPECT_FALSE(g.ballsRigidbodyArray[i]->isKinematic()) << when << ": ball " << i;
    }
  }
  EXPECT_EQ(g.ballsPottedCount, 0);
  // Back at the start of the rack there is nothing more to undo.
  EXPECT_FALSE(undoShown(f));
  const BallPlacement opening = ballPlacementOf(g);
  g.onClickUndoBtn();
  expectPlacement(ballPlacementOf(g), opening, "an undo with nothing to undo");

  // The opening can be played again, and the balls still stop and are judged.
  stroke(f);
  EXPECT_EQ(g.strikeCount, 1);
  EXPECT_TRUE(undoShown(f));
}

TEST(PracticeUndo, IsNotOfferedWhileTheBallsRollNorInTheScoredChallenges) {
  GameFixture f(testing::practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(testing::openSoloChallenge(f, "TimeTrialBtn", CONTROLS::SET_POWER));
  stroke(f);
  EXPECT_FALSE(undoShown(f));
  EXPECT_FALSE(g.practiceUndoAvailable());
  EXPECT_TRUE(g.practiceStrokes.empty());

  GameFixture practice(testing::practiceOptions());
  mainScript& p = practice.controller();
  ASSERT_TRUE(testing::openPracticeRack(practice, CONTROLS::SET_POWER));
  practice.tap("Canvas/AllParent/InGame/PowerMeters/SetPower/StrikeBtn");
  practice.step(5);
  ASSERT_FALSE(p.ballIsStanding);
  const int strikes = p.strikeCount;
  p.onClickUndoBtn();  // mid-shot: nothing happens
  EXPECT_EQ(p.strikeCount, strikes);
  EXPECT_FALSE(p.ballIsStanding);
  EXPECT_FALSE(undoShown(practice));
}

}  // namespace
}  // namespace baize
