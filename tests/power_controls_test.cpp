// The power controls as a player uses them: set power with the strike button, the flick slider and
// the hit-with-cue stroke each play a shot of the power the gesture gives; the panel's layout for
// either hand, its slide, the power display and the help hands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "controls/ui_animator_power_meter.h"
#include "controls/ui_animator_spin_control.h"
#include "core/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/game_fixture.h"
#include "support/match_table.h"
#include "support/practice_rack.h"

namespace baize::testing {
namespace {

constexpr int kCueLayer = 12;

// The match table with the power panel, the side buttons, the OK buttons, the spin panel, a camera
// behind the cue ball and the cue's touch collider, play open for player 1.
struct ControlsTable {
  ControlsTable() {
    mainScript& g = game;
    const std::string inGame = "Canvas/AllParent/InGame/";
    Node& panel = table.make(inGame + "PowerMeters");
    g.powerMetersParentRectTrans = &panel.addComponent<RectTransform>();
    g.powerMetersParentRectTrans->anchoredPosition = {-130, 0};
    panelGroup = &panel.addComponent<CanvasGroup>();
    panel.addComponent<uiAnimatorPowerMeter>();
    g.powerMeterSetPowerObj = &table.make(inGame + "PowerMeters/SetPower");
    g.setPowerSliderObj = &table.make(inGame + "PowerMeters/SetPower/Slider");
    g.setPowerSliderObj->addComponent<RectTransform>();
    g.setPowerSliderObj->addComponent<Slider>();
    g.setPowerFillImgComp = &table.make(inGame + "PowerMeters/SetPower/Slider/Fill").addComponent<Image>();
    g.powerMeterPowerFlickObj = &table.make(inGame + "PowerMeters/PowerFlick");
    g.powerFlickSliderObj = &table.make(inGame + "PowerMeters/PowerFlick/Slider");
    g.powerFlickSliderObj->addComponent<RectTransform>();
    flickSlider = &g.powerFlickSliderObj->addComponent<Slider>();
    g.powerFlickFillImgComp = &table.make(inGame + "PowerMeters/PowerFlick/Slider/Fill").addComponent<Image>();
    g.helpHandPowerFlickRectTrans = &table.make(inGame + "HelpHandPowerFlick").addComponent<RectTransform>();
    g.helpHandDragCueRectTrans = &table.make(inGame + "HelpHandDragCue").addComponent<RectTransform>();
    g.powerValDisplayObj = &table.make(inGame + "PowerValDisplay");
    g.powerValDisplayText = &table.make(inGame + "PowerValDisplay/Text").addComponent<Label>();
    g.leftSideBtnsParentRectTrans = &table.make(inGame + "LeftSideBtns").addComponent<RectTransform>();
    g.okBtnParentRectTrans = &table.make(inGame + "OkBtnParent").addComponent<RectTransform>();
    Node& spinGroup = table.make(inGame + "SpinControl/Group");
    g.spinControlGroupRectTrans = &spinGroup.addComponent<RectTransform>();
    g.spinControlGroupAnimScript = &spinGroup.addComponent<uiAnimatorSpinControl>();
    g.spinOkBtnRectTrans = &table.make(inGame + "SpinControl/Group/OkBtn").addComponent<RectTransform>();

    // The cue lies along the aim behind the cue ball (heading 0 aims along +z); the camera looks
    // along the cue from behind and above.
    Node& cueBall = *table.cueBall;
    g.cueParentObjTransform->setPosition(cueBall.position());
    Node& cue = table.make("cueParent/cueObj");
    cue.setLayer(kCueLayer);
    cue.setLocalPosition({0, 0, -13.6f});
    cue.addComponent<BoxCollider>(glm::vec3(0.6f, 0.6f, 26.0f)).setTrigger(true);
    g.cueLayerMask = 1 << kCueLayer;
    g.cueHelpHandAnimTrans = &table.make("cueParent/cueHelpHandAnim");
    Node& camera = table.make("Camera");
    camera.setPosition(cueBall.position() + glm::vec3(0, 8, -30));
    camera.lookAt(cueBall.position());
    g.cameraObjCamera = &camera.addComponent<Camera>();

    // Start-up left the menus up: the game view comes in.
    table.openPlay();
    table.make("Canvas/AllParent/InGame").setActive(true);
    table.app.step();  // starts the behaviours
  }

  // The cue's point `behind` units behind the cue ball, on the screen.
  glm::vec2 onCue(float behind = 6) const {
    const glm::vec3 point = table.cueBall->position() - glm::vec3(0, 0, behind);
    const glm::vec3 screen = game.cameraObjCamera->worldToScreenPoint(point);
    return {screen.x, screen.y};
  }

  // A turn for player 1 with `control`: laid out, shown, and the panel's slide run to its end.
  void startTurn(CONTROLS control, HAND_MODE hand = HAND_MODE::Right) {
    game.controlMode[0] = control;
    game.handMode[0] = hand;
    game.switchControls();
    game.showPowerMeter(true);
    table.app.step(60);
  }

  // Pixels of a pull worth `power` of the hit-with-cue control (70 reference pixels is 1).
  float pullFor(float power) const { return power * 70 * game.screenMul; }

  // Touches the cue and pulls it back to a pull worth `power`, holding the finger there; returns
  // where the touch began.
  glm::vec2 holdPulled(float power) {
    const glm::vec2 start = onCue();
    table.app.touchDown(start);
    table.app.step();
    table.app.touchMove(start - glm::vec2(0, pullFor(power)));
    table.app.step();
    return start;
  }

  // The flick slider moves through `values`; the finger lifts afterwards when `lift`.
  void flick(const std::vector<float>& values, bool lift) {
    game.callOperation("powerFlickOnPointerDown");
    for (float v : values) game.callOperation("setStrikePowerVal_PowerFlick", v);
    if (lift) game.callOperation("powerFlickOnPointerUp");
  }

  // Touches the cue, pulls it back over `pullFrames` frames to a pull worth `peak`, brings it
  // forward to `back` over `forwardFrames` frames and lifts the finger there.
  void stroke(float peak, float back, int pullFrames, int forwardFrames) {
    const glm::vec2 start = onCue();
    HeadlessApp& app = table.app;
    app.touchDown(start);
    frame();
    for (int i = 1; i <= pullFrames; ++i) {
      app.touchMove(start - glm::vec2(0, pullFor(peak) * static_cast<float>(i) / static_cast<float>(pullFrames)));
      frame();
    }
    for (int i = 1; i <= forwardFrames; ++i) {
      const float at = peak + (back - peak) * static_cast<float>(i) / static_cast<float>(forwardFrames);
      app.touchMove(start - glm::vec2(0, pullFor(at)));
      frame();
    }
    app.touchUp(start - glm::vec2(0, pullFor(back)));
    frame();
  }

  // Runs a frame and notes the cue ball's speed in the frame it is struck, before the cloth slows it.
  void frame() {
    const int before = game.strikeCount;
    table.app.step();
    if (game.strikeCount != before) struckSpeed = table.cueBallSpeed();
  }

  // The cue ball's speed as the stroke struck it (0 before any strike); the flick and the strike
  // button strike at once.
  float strikeSpeed() const { return struckSpeed > 0 ? struckSpeed : table.cueBallSpeed(); }

  MatchTable table;
  mainScript& game = *table.game;
  CanvasGroup* panelGroup = nullptr;
  Slider* flickSlider = nullptr;
  float struckSpeed = 0;
};

TEST(PowerControls, EachSchemeStrikesWithThePowerItsGestureGives) {
  constexpr float kFrame = 1.0f / 60;
  struct Case {
    std::string name;
    CONTROLS control;
    std::function<void(ControlsTable&)> gesture;
    float power;  // 0: no shot
  };
  const std::vector<Case> cases = {
      {"set power at 0.5, strike button", CONTROLS::SET_POWER,
       [](ControlsTable& t) {
         t.game.callOperation("setStrikePowerVal_SetPower", 0.5f);
         t.game.callOperation("setPowerStrikeBtnOnPointerDown");
         t.game.callOperation("setPowerStrikeBtnOnPointerUp");
         t.game.callOperation("setPowerOnStrikeBtn");
       },
       0.5f},
      {"set power untouched strikes with the 0.7 it starts from", CONTROLS::SET_POWER,
       [](ControlsTable& t) { t.game.callOperation("setPowerOnStrikeBtn"); }, 0.7f},
      {"flick back to exactly 0 strikes before the finger lifts", CONTROLS::POWER_FLICK,
       [](ControlsTable& t) {
         t.flick({0.2f, 0.4f, 0.0f}, false);
       },
       0.4f},
      {"flick let go past half way strikes with the peak", CONTROLS::POWER_FLICK,
       [](ControlsTable& t) {
         t.flick({0.2f, 0.4f, 0.15f}, true);
       },
       0.4f},
      {"flick let go before half way plays nothing", CONTROLS::POWER_FLICK,
       [](ControlsTable& t) {
         t.flick({0.4f, 0.25f}, true);
       },
       0},
      {"flick pulled and let go where it stands plays nothing", CONTROLS::POWER_FLICK,
       [](ControlsTable& t) { t.flick({0.3f}, true); }, 0},
      {"a quick cue stroke back to the start keeps the peak", CONTROLS::DRAG_CUE,
       [](ControlsTable& t) { t.stroke(0.8f, 0.0f, 10, 1); }, 0.8f},
      {"a pull past 70 reference pixels is capped at 1", CONTROLS::DRAG_CUE,
       [](ControlsTable& t) { t.stroke(1.5f, 0.0f, 10, 1); }, 1.0f},
      {"a cue stroke of a second or more halves the power", CONTROLS::DRAG_CUE,
       [](ControlsTable& t) { t.stroke(0.5f, 0.0f, 10, 90); }, 0.25f},
      {"a cue let go more than a third of the peak away plays nothing", CONTROLS::DRAG_CUE,
       [](ControlsTable& t) { t.stroke(0.6f, 0.3f, 10, 3); }, 0},
      {"a cue let go close to the start strikes, slowed by its frame", CONTROLS::DRAG_CUE,
       [](ControlsTable& t) { t.stroke(0.6f, 0.1f, 10, 1); }, 0.6f / (1 + kFrame)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlsTable t;
    t.startTurn(c.control);
    const int strikesBefore = t.game.strikeCount;
    c.gesture(t);
    EXPECT_EQ(t.game.strikeCount, strikesBefore + (c.power > 0 ? 1 : 0));
    EXPECT_NEAR(t.strikeSpeed(), 100 * c.power, 0.01f);
    if (c.control != CONTROLS::SET_POWER) {
      // The gesture is over: nothing is left pulled back for the next one.
      EXPECT_EQ(t.game.strikePowerVal, 0);
      EXPECT_EQ(t.game.cueDistance, 0);
      EXPECT_TRUE(t.game.controlDragDone);
    }
  }
}

TEST(PowerControls, TheLayoutMirrorsForALeftHandedPlayer) {
  struct Case {
    HAND_MODE hand;
    float panelAnchor, panelPivot, targetPosX;
    float sideAnchor, sidePivot, sideX;
    float okAnchor;  // anchor and pivot of both OK buttons
    float spinAnchor;
  };
  for (const Case& c :
       {Case{HAND_MODE::Right, 1, 0, -130, 0, 1, 100, 1, 0}, Case{HAND_MODE::Left, 0, 1, 130, 1, 0, -100, 0, 1}}) {
    SCOPED_TRACE(c.hand == HAND_MODE::Right ? "right hand" : "left hand");
    ControlsTable t;
    t.startTurn(CONTROLS::SET_POWER, c.hand);
    const mainScript& g = t.game;
    const RectTransform& panel = *g.powerMetersParentRectTrans;
    EXPECT_EQ(panel.anchorMin.x, c.panelAnchor);
    EXPECT_EQ(panel.anchorMax.x, c.panelAnchor);
    EXPECT_EQ(panel.pivot.x, c.panelPivot);
    EXPECT_EQ(uiAnimatorPowerMeter::targetPosX, c.targetPosX);
    // Shown, the panel has slid in to stand that far from its edge, fully opaque.
    EXPECT_NEAR(panel.anchoredPosition.x, c.targetPosX, 0.5f);
    EXPECT_NEAR(t.panelGroup->alpha, 1, 0.01f);
    const RectTransform& side = *g.leftSideBtnsParentRectTrans;
    EXPECT_EQ(side.anchorMin.x, c.sideAnchor);
    EXPECT_EQ(side.anchorMax.x, c.sideAnchor);
    EXPECT_EQ(side.pivot.x, c.sidePivot);
    EXPECT_EQ(side.anchoredPosition.x, c.sideX);
    for (const RectTransform* ok : {g.spinOkBtnRectTrans, g.okBtnParentRectTrans}) {
      EXPECT_EQ(ok->anchorMin.x, c.okAnchor);
      EXPECT_EQ(ok->anchorMax.x, c.okAnchor);
      EXPECT_EQ(ok->pivot.x, c.okAnchor);
    }
    EXPECT_EQ(g.spinControlGroupRectTrans->anchorMin.x, c.spinAnchor);
    EXPECT_EQ(g.spinControlGroupRectTrans->anchorMax.x, c.spinAnchor);
    EXPECT_EQ(g.spinControlGroupAnimScript->handModeSpinControl, c.hand);
  }
}

TEST(PowerControls, TheSecondPlayersHandLaysOutTheirTurn) {
  ControlsTable t;
  t.game.handMode = {HAND_MODE::Right, HAND_MODE::Left};
  t.game.currentTurn = TURN::PLAYER_2;
  t.game.switchControls();
  EXPECT_EQ(uiAnimatorPowerMeter::targetPosX, 130);
  EXPECT_EQ(t.game.powerMetersParentRectTrans->anchorMin.x, 0);
}

TEST(PowerControls, OnA4By3ScreenThePanelStandsCloserToItsEdge) {
  for (HAND_MODE hand : {HAND_MODE::Right, HAND_MODE::Left}) {
    ControlsTable t;
    t.game.iPadDevice = true;
    t.startTurn(CONTROLS::POWER_FLICK, hand);
    const float expected = hand == HAND_MODE::Right ? -70.0f : 70.0f;
    EXPECT_EQ(uiAnimatorPowerMeter::targetPosX, expected);
    EXPECT_NEAR(t.game.powerMetersParentRectTrans->anchoredPosition.x, expected, 0.5f);
  }
}

TEST(PowerControls, TheGameOnA4By3TabletDrawsThePanelAtHalfSize70UnitsIn) {
  GameFixture::Options options;
  options.width = 1024;
  options.height = 768;
  options.platform = DevicePlatform::IOS;
  GameFixture f(options);
  mainScript& g = f.controller();
  ASSERT_TRUE(g.iPadDevice);
  const Node& panel = g.powerMetersParentRectTrans->node();
  EXPECT_EQ(panel.localScale().x, 0.5f);
  EXPECT_EQ(panel.localScale().y, 0.5f);
  EXPECT_EQ(uiAnimatorPowerMeter::targetPosX, -70);
  g.handMode[0] = HAND_MODE::Left;
  g.switchControls();
  EXPECT_EQ(uiAnimatorPowerMeter::targetPosX, 70);
}

TEST(PowerControls, HiddenThePanelSlidesJustBeyondItsEdgeAndFadesEvenWhilePaused) {
  ControlsTable t;
  t.startTurn(CONTROLS::SET_POWER);
  t.table.app.time().timeScale = 0;
  t.game.showPowerMeter(false);
  t.table.app.step(60);
  EXPECT_NEAR(t.game.powerMetersParentRectTrans->anchoredPosition.x, 13, 0.1f);
  EXPECT_NEAR(t.panelGroup->alpha, 0, 0.01f);
  EXPECT_FALSE(t.game.powerMeterActive);
}

TEST(PowerControls, EachSchemeShowsOnlyItsOwnSlider) {
  struct Case {
    CONTROLS control;
    bool setPower, flick;
  };
  for (const Case& c : {Case{CONTROLS::SET_POWER, true, false}, Case{CONTROLS::POWER_FLICK, false, true},
                        Case{CONTROLS::DRAG_CUE, false, false}}) {
    ControlsTable t;
    t.startTurn(c.control);
    EXPECT_EQ(t.game.powerMeterSetPowerObj->activeSelf(), c.setPower);
    EXPECT_EQ(t.game.powerMeterPowerFlickObj->activeSelf(), c.flick);
  }
  // A stored control from outside the known three leaves the sliders as they were.
  ControlsTable t;
  t.startTurn(CONTROLS::SET_POWER);
  t.game.controlMode[0] = static_cast<CONTROLS>(7);
  t.game.switchControls();
  EXPECT_TRUE(t.game.powerMeterSetPowerObj->activeSelf());
  EXPECT_FALSE(t.game.powerMeterPowerFlickObj->activeSelf());
}

TEST(PowerControls, ThePowerDisplayShowsPercentOfSevenTenths) {
  ControlsTable t;
  t.startTurn(CONTROLS::SET_POWER);
  t.game.callOperation("setPowerOnPointerDown");
  EXPECT_TRUE(t.game.powerValDisplayObj->activeSelf());
  EXPECT_FALSE(t.game.camCanRotate);
  t.game.callOperation("setStrikePowerVal_SetPower", 0.7f);
  EXPECT_EQ(t.game.powerValDisplayText->text, "99%");
  EXPECT_NEAR(t.game.setPowerFillImgComp->fillAmount, 1, 0.001f);
  EXPECT_FLOAT_EQ(t.game.cueDistance, 0.7f);
  t.game.callOperation("setPowerOnPointerUp");
  EXPECT_FALSE(t.game.powerValDisplayObj->activeSelf());
  EXPECT_TRUE(t.game.camCanRotate);

  // A cue pulled past its full span reads 142% while the finger holds it there.
  ControlsTable drag;
  drag.startTurn(CONTROLS::DRAG_CUE);
  const glm::vec2 start = drag.onCue();
  drag.table.app.touchDown(start);
  drag.table.app.step();
  EXPECT_TRUE(drag.game.powerValDisplayObj->activeSelf());
  drag.table.app.touchMove(start - glm::vec2(0, drag.pullFor(2)));
  drag.table.app.step();
  EXPECT_EQ(drag.game.powerValDisplayText->text, "142%");
  EXPECT_EQ(drag.game.cueDistance, 1);
}

TEST(PowerControls, TheSetPowerIsKeptForTheNextTurn) {
  ControlsTable t;
  t.startTurn(CONTROLS::SET_POWER);
  t.game.callOperation("setStrikePowerVal_SetPower", 0.35f);
  t.game.callOperation("setPowerOnStrikeBtn");
  t.game.switchControls();
  EXPECT_FLOAT_EQ(t.game.strikePowerVal, 0.35f);
  EXPECT_FLOAT_EQ(t.game.setPowerSliderObj->getComponent<Slider>()->value(), 0.35f);
}

TEST(PowerControls, AHiddenPanelIgnoresItsControlsButTheFlickSliderStillSpringsBack) {
  ControlsTable t;
  t.startTurn(CONTROLS::SET_POWER);
  t.game.showPowerMeter(false);
  t.game.callOperation("setStrikePowerVal_SetPower", 0.2f);
  t.game.callOperation("setPowerOnStrikeBtn");
  EXPECT_EQ(t.game.strikeCount, 0);
  EXPECT_FLOAT_EQ(t.game.strikePowerVal, 0.7f);

  ControlsTable f;
  f.startTurn(CONTROLS::POWER_FLICK);
  f.flickSlider->setValueWithoutNotify(0.5f);
  f.game.callOperation("setStrikePowerVal_PowerFlick", 0.5f);
  f.game.showPowerMeter(false);
  f.game.callOperation("powerFlickOnPointerUp");
  EXPECT_EQ(f.game.strikeCount, 0);
  EXPECT_EQ(f.flickSlider->value(), 0);
  EXPECT_EQ(f.game.powerFlickFillImgComp->fillAmount, 0);
}

TEST(PowerControls, ATouchOffTheCueStartsNoStrokeAndTurnsTheAim) {
  ControlsTable t;
  t.startTurn(CONTROLS::DRAG_CUE);
  t.table.app.drag({100, 600}, {400, 600}, 10);
  t.table.app.step();
  EXPECT_TRUE(t.game.controlDragDone);
  EXPECT_FALSE(t.game.settingPowerNow);
  EXPECT_EQ(t.game.strikeCount, 0);
  EXPECT_NE(t.game.inputToRotTarget.x, 0);
}

TEST(PowerControls, WhileTheCueIsHeldTheAimStaysAndASecondFingerCancelsTheStroke) {
  ControlsTable t;
  t.startTurn(CONTROLS::DRAG_CUE);
  const glm::vec2 start = t.holdPulled(0.5f);
  HeadlessApp& app = t.table.app;
  EXPECT_EQ(t.game.inputToRotTarget.x, 0);
  EXPECT_FLOAT_EQ(t.game.strikePowerVal, 0.5f);
  app.touchDown({900, 300}, 1);
  app.step();
  EXPECT_TRUE(t.game.controlDragDone);
  EXPECT_EQ(t.game.strikePowerVal, 0);
  EXPECT_EQ(t.game.cueDistance, 0);
  EXPECT_FALSE(t.game.powerValDisplayObj->activeSelf());
  // Bringing the first finger back to its start plays nothing.
  app.touchUp({900, 300}, 1);
  app.touchMove(start);
  app.step(2);
  app.touchUp(start);
  app.step();
  EXPECT_EQ(t.game.strikeCount, 0);
}

TEST(PowerControls, AStrokeUnderWayWhenThePanelGoesIsDroppedAndCannotStrikeLater) {
  ControlsTable t;
  t.startTurn(CONTROLS::DRAG_CUE);
  const glm::vec2 start = t.holdPulled(0.5f);
  HeadlessApp& app = t.table.app;
  // The panel goes away (a pause, say) under the finger, and comes back.
  t.game.showPowerMeter(false);
  app.step();
  EXPECT_TRUE(t.game.controlDragDone);
  EXPECT_EQ(t.game.cueDistance, 0);
  t.game.showPowerMeter(true);
  app.touchUp(start);
  app.step();
  EXPECT_EQ(t.game.strikeCount, 0);
  EXPECT_EQ(t.table.cueBallSpeed(), 0);
}

TEST(PowerControls, ATouchTheSystemTakesAwayEndsTheStrokeWithoutAShot) {
  ControlsTable t;
  t.startTurn(CONTROLS::DRAG_CUE);
  const glm::vec2 start = t.holdPulled(0.6f);
  HeadlessApp& app = t.table.app;
  app.input().fingerCancel(0);
  app.step();
  EXPECT_TRUE(t.game.controlDragDone);
  EXPECT_EQ(t.game.strikePowerVal, 0);
  // The next touch, off the cue and back where the stroke began, plays nothing.
  app.touchDown({100, 600});
  app.step();
  app.touchMove(start);
  app.step();
  app.touchUp(start);
  app.step();
  EXPECT_EQ(t.game.strikeCount, 0);
}

TEST(PowerControls, SeenFromAboveTheCuesHeadingChoosesThePullDirection) {
  struct Case {
    float heading;
    MOUSE_CLICK_AREA area;
  };
  // Each case starts from the area the previous stroke left; the diagonals keep it.
  const Case cases[] = {{270, MOUSE_CLICK_AREA::TOP},  {45, MOUSE_CLICK_AREA::TOP},    {180, MOUSE_CLICK_AREA::LEFT},
                        {315, MOUSE_CLICK_AREA::LEFT}, {90, MOUSE_CLICK_AREA::BOTTOM}, {135, MOUSE_CLICK_AREA::BOTTOM},
                        {10, MOUSE_CLICK_AREA::RIGHT}, {225, MOUSE_CLICK_AREA::RIGHT}};
  ControlsTable t;
  t.startTurn(CONTROLS::DRAG_CUE);
  t.game.cameraMode = CAMERA_MODE::TOP;
  EXPECT_EQ(t.game.controlDragMouseClickArea, MOUSE_CLICK_AREA::LEFT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    t.game.cueParentObjTransform->setEulerAngles({0, c.heading, 0});
    const glm::vec3 onCue = t.game.cueParentObjTransform->transformPoint({0, 0, -6});
    const glm::vec3 screen = t.game.cameraObjCamera->worldToScreenPoint(onCue);
    t.table.app.touchDown({screen.x, screen.y});
    t.table.app.step();
    EXPECT_FALSE(t.game.controlDragDone);
    EXPECT_EQ(t.game.controlDragMouseClickArea, c.area);
    t.table.app.touchUp({screen.x, screen.y});
    t.table.app.step();
  }
}

TEST(PowerControls, SeenFromAboveTheCueIsPulledAlongItsArea) {
  struct Case {
    MOUSE_CLICK_AREA area;
    glm::vec2 pull;  // screen direction that pulls the cue back
  };
  for (const Case& c : {Case{MOUSE_CLICK_AREA::TOP, {0, 1}}, Case{MOUSE_CLICK_AREA::RIGHT, {1, 0}},
                        Case{MOUSE_CLICK_AREA::BOTTOM, {0, -1}}, Case{MOUSE_CLICK_AREA::LEFT, {-1, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.area));
    ControlsTable t;
    t.startTurn(CONTROLS::DRAG_CUE);
    t.game.cameraMode = CAMERA_MODE::TOP;
    t.game.settingPowerNow = true;
    t.game.controlDragDone = false;
    t.game.controlDragMouseClickArea = c.area;
    const glm::vec2 start{200, 600};
    t.game.controlDragTapStartPos = start;
    t.table.app.touchDown(start + c.pull * t.pullFor(0.4f));
    t.table.app.step(2);
    EXPECT_NEAR(t.game.controlDragSliderVal, 0.4f, 1e-4f);
  }
}

TEST(PowerControls, TheHelpHandsShowEveryOtherBeatUntilTheFirstStrikeWithTheirControl) {
  ControlsTable t;
  t.startTurn(CONTROLS::POWER_FLICK);
  RectTransform& hand = *t.game.helpHandPowerFlickRectTrans;
  bool seen = false;
  bool hidden = false;
  for (int i = 0; i < 150; ++i) {
    t.table.app.step();
    const float p = t.game.helpHandPos;
    EXPECT_GE(p, -0.5f);
    EXPECT_LE(p, 1.0f);
    EXPECT_EQ(hand.node().activeSelf(), p > 0);
    if (p > 0) {
      seen = true;
      EXPECT_NEAR(hand.anchoredPosition.y, -250 * p - 40, 1e-3f);
    } else {
      hidden = true;
    }
  }
  EXPECT_TRUE(seen && hidden);
  t.flick({0.3f, 0.0f}, true);
  EXPECT_FALSE(t.game.showPowerFlickHelpHand);
  t.game.ballIsStanding = true;
  t.game.showPowerMeter(true);
  for (int i = 0; i < 150; ++i) {
    t.table.app.step();
    EXPECT_FALSE(hand.node().activeSelf());
  }

  // The cue's hand rides a node moving back along the cue and follows it on the screen.
  ControlsTable d;
  d.startTurn(CONTROLS::DRAG_CUE);
  RectTransform& cueHand = *d.game.helpHandDragCueRectTrans;
  for (int i = 0; i < 150; ++i) {
    d.table.app.step();
    if (!cueHand.node().activeSelf()) continue;
    const float p = d.game.helpHandPos;
    EXPECT_NEAR(d.game.cueHelpHandAnimTrans->localPosition().z, -6 * p - 2, 1e-4f);
    const glm::vec3 vp = d.game.cameraObjCamera->worldToViewportPoint(d.game.cueHelpHandAnimTrans->position());
    EXPECT_NEAR(cueHand.anchoredPosition.x, vp.x * 1280, 0.01f);
    EXPECT_NEAR(cueHand.anchoredPosition.y, vp.y * 720, 0.01f);
  }
  d.game.showPowerMeter(false);
  EXPECT_FALSE(cueHand.node().activeSelf());
}

// A finger pressed at `start`, drawn down in eight steps of `step` pixels, then pushed `through`
// pixels above where it began and lifted there, one frame per move.
void pullBackAndPushThrough(GameFixture& f, glm::vec2 start, float step, float through) {
  f.app.touchDown(start);
  f.step();
  for (int i = 1; i <= 8; ++i) {
    f.app.touchMove(start - glm::vec2(0, step * static_cast<float>(i)));
    f.step();
  }
  f.app.touchMove(start + glm::vec2(0, through));
  f.step();
  f.app.touchUp(start + glm::vec2(0, through));
  f.step();
}

// The whole game from its menus to a practice rack with the cue ball placed; each scheme then plays
// the opening shot through the game view's own interface and cue, as a mouse would.
TEST(PowerControls, OnTheGamesOwnTableEachSchemePlaysAShot) {
  struct Case {
    std::string name;
    CONTROLS control;
    std::function<void(GameFixture&)> play;
    float minPower, maxPower;
  };
  const std::string meters = "Canvas/AllParent/InGame/PowerMeters/";
  const std::vector<Case> cases = {
      {"set power: the strike button", CONTROLS::SET_POWER,
       [&](GameFixture& f) {
         f.tap(meters + "SetPower/StrikeBtn");
         f.step();
       },
       0.7f, 0.7f},
      {"power flick: pulled down the slider and flicked back up", CONTROLS::POWER_FLICK,
       [&](GameFixture& f) {
         pullBackAndPushThrough(f, f.screenPointOf(meters + "PowerFlick/Slider") + glm::vec2(0, 140), 25, 40);
       },
       0.2f, 0.605f},
      {"hit with cue: the cue pulled back and pushed through", CONTROLS::DRAG_CUE,
       [](GameFixture& f) {
         mainScript& g = f.controller();
         const Node& cue = *f.find("cueParent/cueObject/cueGroup/cueObj");
         const glm::vec3 onCue = g.cameraObjCamera->worldToScreenPoint(cue.transformPoint({0, 0, 9}));
         pullBackAndPushThrough(f, {onCue.x, onCue.y}, 20, 10);
       },
       0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(practiceOptions());
    mainScript& g = f.controller();
    ASSERT_TRUE(openPracticeRack(f, c.control));

    const int strikes = g.strikeCount;
    c.play(f);
    ASSERT_EQ(g.strikeCount, strikes + 1);
    EXPECT_FALSE(g.powerMeterActive);
    const float power = glm::length(g.thisRigidbody->velocity()) / 100;
    EXPECT_GE(power, c.minPower * 0.97f);
    EXPECT_LE(power, c.maxPower * 1.001f);
  }
}

}  // namespace
}  // namespace baize::testing
