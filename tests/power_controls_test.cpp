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
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/match_table.h"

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

    table.openPlay();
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
    table.app.step(30);
  }

  // Pixels of a pull worth `power` of the hit-with-cue control (70 reference pixels is 1).
  float pullFor(float power) const { return power * 70 * game.screenMul; }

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

}  // namespace
}  // namespace baize::testing
