// The keyboard at the table: Left and Right turn the aim (Shift for the fine step of the top strip),
// Up and Down set the power (a tap by a step of 5 %, held in a steady sweep), Space or Enter
// strikes (or confirms the cue ball's place, or closes the spin pad), S opens and closes the spin
// pad, V switches the camera, P pauses, R replays the last shot (and ends a replay early), U undoes
// a practice stroke. Each key acts through the button it stands for when there is one, so it does
// only what a click would.
#include <algorithm>

#include "controls/power_units.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace baize {

namespace {

// The aim turns this fast while an arrow is held, degrees per second; the fine step is the top
// strip's share of it.
constexpr float kKeyAimSpeed = 40;
// The power moves through its whole range in this many seconds while Up or Down is held.
constexpr float kKeyPowerSweepSeconds = 1.5f;
// The strongest shot the keys set: the set-power slider's top.
constexpr float kKeyPowerMax = 0.7f;
// A tap of Up or Down moves the power as a key moves a slider: 5 % of the range.
constexpr float kKeyPowerStep = kKeyPowerMax * kSliderKeyStep;

// Presses the button at `node` as a click would, when it is shown and takes clicks.
bool pressShown(Node* node) {
  if (!node || !node->activeInHierarchy()) return false;
  auto* control = node->getComponent<Selectable>();
  if (!control || !control->isInteractable()) return false;
  control->press();
  return true;
}

}  // namespace

void mainScript::keyboardPlayUpdate(float dt) {
  Engine& e = engine();
  const Input& in = e.input;
  // A name typed into a field is not play.
  if (e.ui.focused()) return;
  const auto inGame = [&e](const char* path) { return e.scene.find(std::string("Canvas/AllParent/InGame/") + path); };
  if (in.keyPressed(Key::P) && pressShown(inGame("LeftSideBtns/PauseBtn"))) return;
  if (in.keyPressed(Key::V)) pressShown(inGame("LeftSideBtns/CameraBtn"));
  if (in.keyPressed(Key::R)) {
    if (replayPlaying) {
      stopShotReplay();
    } else {
      pressShown(replayBtnObj);
    }
  }
  if (in.keyPressed(Key::U)) pressShown(undoBtnObj);
  if (in.keyPressed(Key::S)) {
    if (!pressShown(spinBtnObj) && spinOkBtnRectTrans) pressShown(&spinOkBtnRectTrans->node());
  }
  const bool strikeKey = in.keyPressed(Key::Space) || in.keyPressed(Key::Return);
  if (strikeKey && bBallInHand) {
    pressShown(okBtnObj);
    return;
  }
  if (strikeKey && spinSetOn) {
    if (spinOkBtnRectTrans) pressShown(&spinOkBtnRectTrans->node());
    return;
  }
  // The rest is the shot, while the table is the player's.
  if (bBallInHand || !ballIsStanding || aiPlaying || !bTossDone || spinSetOn || !ballsReplaced || replayPlaying) return;

  const float turn = (in.keyHeld(Key::Right) ? 1.0f : 0.0f) - (in.keyHeld(Key::Left) ? 1.0f : 0.0f);
  if (turn != 0.0f) {
    camEasingActive = false;
    inputToRotTarget.x += turn * kKeyAimSpeed * dt * (in.keyHeld(Key::Shift) ? FINE_AIM_MULTIPLIER : 1.0f);
  }

  if (!powerMeterActive) return;
  const bool setPower = controlMode[toInt(currentTurn)] == CONTROLS::SET_POWER;
  // A tap quicker than a frame still counts: the key went down this frame, if not still down.
  const auto down = [&in](Key key) { return in.keyHeld(key) || in.keyPressed(key) ? 1.0f : 0.0f; };
  const float change = down(Key::Up) - down(Key::Down);
  const float wasChange = keyPowerChange;
  if (change != keyPowerChange || in.keyPressed(Key::Up) || in.keyPressed(Key::Down)) {
    // A key went down, or one of two was let go: the move starts again.
    keyPowerChange = change;
    keyPowerHeldFor = 0;
  }
  if (change != 0.0f) {
    // A tap moves the power by the step at once; held, it sweeps on once the sweep has caught up
    // with the step.
    const auto moved = [](float held) {
      return held > 0.0f ? std::max(kKeyPowerStep, kKeyPowerMax * held / kKeyPowerSweepSeconds) : 0.0f;
    };
    const float move = moved(keyPowerHeldFor + dt) - moved(keyPowerHeldFor);
    keyPowerHeldFor += dt;
    const float power = std::clamp((setPower ? strikePowerVal : keyStrikePower) + change * move, 0.0f, kKeyPowerMax);
    if (setPower) {
      // Through the slider, so its fill and the display follow as a drag would move them.
      if (Slider* slider = setPowerSliderObj ? setPowerSliderObj->getComponent<Slider>() : nullptr) {
        slider->setValue(power);
      }
    } else {
      keyStrikePower = power;
      cueDistance = power;
      showPowerValDisplay(true);
      if (powerValDisplayText) powerValDisplayText->text = powerPercentText(power);
    }
  } else if (!setPower && wasChange != 0.0f) {
    showPowerValDisplay(false);
  }
  if (!strikeKey) return;
  if (setPower) {
    pressShown(inGame("PowerMeters/SetPower/StrikeBtn"));
  } else if (keyStrikePower > 0.0f) {
    showPowerValDisplay(false);
    hitTheBall(keyStrikePower);
  }
}

}  // namespace baize
