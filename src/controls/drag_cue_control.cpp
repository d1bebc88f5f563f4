// The hit-with-cue control: the player touches the cue in the table view, pulls it back and pushes
// it through; the peak of the pull sets the power and a slow forward stroke takes up to half of it.
#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

#include "controls/power_units.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

// How far the touch's ray looks for the cue, scene units.
constexpr float kCueRayLength = 100;
// A pull of this many reference pixels (a 480-pixel-wide screen) is full power.
constexpr float kFullPullPixels = 70;
// A release strikes when the cue had come back past two thirds of its peak.
constexpr float kReleaseShare = 1.0f / 3.0f;
// A forward stroke taking this long or longer halves the power, seconds.
constexpr float kSlowStrokeSeconds = 1;
// The help hand moves back along the cue from this local z by this span.
constexpr float kHandNodeFront = -2;
constexpr float kHandNodeSpan = 6;

// Seen from above, the screen direction that pulls a cue with heading `degrees` back; the
// diagonals keep `previous`. A heading read back from the cue's rotation carries rounding, so it
// is taken to a thousandth of a degree first and a cue set on a diagonal counts as on it.
MOUSE_CLICK_AREA pullAreaForHeading(float heading, MOUSE_CLICK_AREA previous) {
  const float degrees = std::round(heading * 1000) / 1000;
  if (degrees > 225 && degrees < 315) return MOUSE_CLICK_AREA::TOP;
  if (degrees > 135 && degrees < 225) return MOUSE_CLICK_AREA::LEFT;
  if (degrees > 45 && degrees < 135) return MOUSE_CLICK_AREA::BOTTOM;
  if (degrees < 45 || degrees > 315) return MOUSE_CLICK_AREA::RIGHT;
  return previous;
}

// The pull, pixels, from the touch's start to `now`.
float pullPixels(glm::vec2 start, glm::vec2 now, bool topView, MOUSE_CLICK_AREA area) {
  if (!topView) return start.y - now.y;
  switch (area) {
    case MOUSE_CLICK_AREA::TOP:
      return now.y - start.y;
    case MOUSE_CLICK_AREA::RIGHT:
      return now.x - start.x;
    case MOUSE_CLICK_AREA::BOTTOM:
      return start.y - now.y;
    case MOUSE_CLICK_AREA::LEFT:
      return start.x - now.x;
  }
  return 0;
}

// The cue's help hand: a node moves back along the cue and the hand picture follows it on screen.
void dragCueHelpHand(mainScript& game) {
  game.helpHandPos = helpHandPhase(game.engine().time.time);
  if (!game.helpHandDragCueRectTrans) return;
  const bool shown = game.helpHandPos > 0 && game.powerMeterActive;
  game.helpHandDragCueRectTrans->node().setActive(shown);
  if (!shown || !game.cueHelpHandAnimTrans) return;
  game.cueHelpHandAnimTrans->setLocalPosition({0, 0, -kHandNodeSpan * game.helpHandPos + kHandNodeFront});
  if (!game.cameraObjCamera) return;
  const glm::vec3 vp = game.cameraObjCamera->worldToViewportPoint(game.cueHelpHandAnimTrans->position());
  game.helpHandDragCueRectTrans->anchoredPosition = {vp.x * game.canvasSize.x - game.iPhoneXSideIndent,
                                                     vp.y * game.canvasSize.y};
}

}  // namespace

void mainScript::powerMeterUpdateDragCue() {
  const Input& input = engine().input;
  const float now = static_cast<float>(engine().time.timeSinceSceneLoad());

  if (showDragCueHelpHand) dragCueHelpHand(*this);

  const auto cancelStroke = [&] {
    settingPowerNow = false;
    strikePowerVal = 0;
    controlDragDone = true;
    cueDistance = 0;
    showPowerValDisplay(false);
  };
  const auto strike = [&] {
    settingPowerNow = false;
    controlDragDone = true;
    showPowerValDisplay(false);
    const float power = strikePowerVal / (1 + std::clamp(now - controlDragShotStartTime, 0.0f, kSlowStrokeSeconds));
    strikePowerVal = power;
    hitTheBall(power);
    controlDragShotStartTime = 0;
    controlDragSliderVal = 0;
    strikePowerVal = 0;
  };

  // With the panel away (the strike, a pause, ball in hand) a stroke under way is dropped, so it
  // cannot strike later from a stale start.
  if (!powerMeterActive) {
    if (!controlDragDone) cancelStroke();
    return;
  }
  if (input.touchCount() > 1) {
    if (!controlDragDone) cancelStroke();
    return;
  }

  const bool topView = cameraMode == CAMERA_MODE::TOP;
  if (input.touchCount() == 1) {
    const Touch& touch = input.touch(0);
    if (touch.phase == TouchPhase::Began && cameraObjCamera) {
      const Ray ray = cameraObjCamera->screenPointToRay(touch.position);
      CastHit hit;
      if (engine().physics.raycast(ray.origin, ray.direction, hit, kCueRayLength,
                                   static_cast<std::uint32_t>(cueLayerMask)) &&
          hit.collider->node().name() == "cueObj") {
        settingPowerNow = true;
        controlDragTapStartPos = touch.position;
        controlDragDone = false;
        showPowerValDisplay(true);
        if (topView && cueParentObjTransform) {
          controlDragMouseClickArea =
              pullAreaForHeading(cueParentObjTransform->eulerAngles().y, controlDragMouseClickArea);
        }
      }
    } else if (touch.phase == TouchPhase::Ended) {
      settingPowerNow = false;
      controlDragDone = true;
      showPowerValDisplay(false);
      if (strikePowerVal > 0 && controlDragSliderVal < strikePowerVal * kReleaseShare) strike();
      controlDragShotStartTime = 0;
      controlDragSliderVal = 0;
      strikePowerVal = 0;
      cueDistance = 0;
    }
  }

  if (!settingPowerNow) return;

  const float pull = pullPixels(controlDragTapStartPos, input.pointerPosition(), topView, controlDragMouseClickArea);
  controlDragSliderVal = std::clamp(pull / (kFullPullPixels * screenMul), 0.0f, 1.0f);

  if (controlDragSliderVal > strikePowerVal) strikePowerVal = controlDragSliderVal;
  if (controlDragSliderVal < strikePowerVal && controlDragShotStartTime == 0) controlDragShotStartTime = now;
  if (strikePowerVal > 0 && controlDragSliderVal == 0) strike();

  if (powerValDisplayText) powerValDisplayText->text = powerPercentText(strikePowerVal);
  cueDistance = controlDragSliderVal;
}

}  // namespace baize
