// The power controls: showing and hiding the power panel, laying the controls out for the player's
// hand, the set-power slider with its strike button, and the flick slider with its help hand.
#include <cmath>

#include "controls/power_units.h"
#include "controls/ui_animator_power_meter.h"
#include "controls/ui_animator_spin_control.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace baize {

namespace {

// The flick fill is full at a flick of about 0.605.
constexpr float kFlickFillPerValue = 1.652f;
// A release strikes when the flick had come back past this share of its peak.
constexpr float kFlickReleaseShare = 0.5f;
// The power panel's distance in from its edge when shown, canvas units, on wide and 4:3 screens.
constexpr float kPanelInset = 130;
constexpr float kPanelInsetTablet = 70;
// The side buttons' distance in from their edge.
constexpr float kSideButtonsInset = 100;
// The help hand slides down the flick slider from this height by this span.
constexpr float kFlickHandTop = -40;
constexpr float kFlickHandSpan = 250;

void setAnchorX(RectTransform& rect, float x) { rect.anchorMin.x = rect.anchorMax.x = x; }

void place(RectTransform* rect, float anchorX, float pivotX) {
  if (!rect) return;
  setAnchorX(*rect, anchorX);
  rect->pivot.x = pivotX;
}

// Puts an element on the left or right edge of the screen, as far in from it as it stands now.
void placeAtEdge(RectTransform* rect, bool right) {
  if (!rect) return;
  place(rect, right ? 1.0f : 0.0f, right ? 1.0f : 0.0f);
  rect->anchoredPosition.x = (right ? -1.0f : 1.0f) * std::abs(rect->anchoredPosition.x);
}

RectTransform* rectOf(Node* node) { return node ? node->getComponent<RectTransform>() : nullptr; }

}  // namespace

void mainScript::showPowerMeter(bool val) {
  if (val) {
    uiAnimatorPowerMeter::animTarget = 0;
    camCanRotate = true;
    powerMeterActive = true;
    return;
  }
  uiAnimatorPowerMeter::animTarget = 1;
  powerMeterActive = false;
  const CONTROLS control = controlMode[toInt(currentTurn)];
  if (control == CONTROLS::DRAG_CUE) show(helpHandDragCueRectTrans, false);
  if (control == CONTROLS::POWER_FLICK) show(helpHandPowerFlickRectTrans, false);
}

void mainScript::setInitialStrikePower() {
  if (controlMode[toInt(currentTurn)] == CONTROLS::SET_POWER) {
    strikePowerVal = controlSetPowerLastPower;
    if (setPowerSliderObj) {
      if (Slider* slider = setPowerSliderObj->getComponent<Slider>()) slider->setValue(strikePowerVal);
    }
    if (setPowerFillImgComp) setPowerFillImgComp->setFillAmount(strikePowerVal * kSetPowerFillPerPower);
  } else {
    strikePowerVal = 0;
  }
  cueDistance = strikePowerVal;
}

void mainScript::retireHelpHand(CONTROLS control) {
  if (control == CONTROLS::POWER_FLICK && showPowerFlickHelpHand) {
    show(helpHandPowerFlickRectTrans, false);
    showPowerFlickHelpHand = false;
  } else if (control == CONTROLS::DRAG_CUE && showDragCueHelpHand) {
    show(helpHandDragCueRectTrans, false);
    showDragCueHelpHand = false;
  }
}

void mainScript::showPowerValDisplay(bool val) {
  if (powerValDisplayObj) powerValDisplayObj->setActive(val);
}

void mainScript::switchControls() {
  setInitialStrikePower();

  const int turn = toInt(currentTurn);
  const bool left = handMode[turn] == HAND_MODE::Left;
  const float side = left ? 1.0f : -1.0f;
  place(powerMetersParentRectTrans, left ? 0.0f : 1.0f, left ? 1.0f : 0.0f);
  uiAnimatorPowerMeter::targetPosX = side * (iPadDevice ? kPanelInsetTablet : kPanelInset);
  place(leftSideBtnsParentRectTrans, left ? 1.0f : 0.0f, left ? 0.0f : 1.0f);
  if (leftSideBtnsParentRectTrans) leftSideBtnsParentRectTrans->anchoredPosition.x = -side * kSideButtonsInset;
  place(spinOkBtnRectTrans, left ? 0.0f : 1.0f, left ? 0.0f : 1.0f);
  placeAtEdge(okBtnParentRectTrans, !left);
  if (spinControlGroupRectTrans) setAnchorX(*spinControlGroupRectTrans, left ? 1.0f : 0.0f);
  if (spinControlGroupAnimScript) spinControlGroupAnimScript->handModeSpinControl = handMode[turn];
  // The lives or clock go to the top corner the side buttons leave, and the matrix game's
  // ball-number button to the bottom corner the strike button leaves.
  if (guiRightSideText) placeAtEdge(rectOf(guiRightSideText->node().parent()), !left);
  placeAtEdge(rectOf(matrixBallNumBtnObj), left);

  const CONTROLS control = controlMode[turn];
  const int value = toInt(control);
  if (value < 0 || value > toInt(CONTROLS::DRAG_CUE)) return;
  if (powerMeterSetPowerObj) powerMeterSetPowerObj->setActive(control == CONTROLS::SET_POWER);
  if (powerMeterPowerFlickObj) powerMeterPowerFlickObj->setActive(control == CONTROLS::POWER_FLICK);
}

void mainScript::setPowerOnPointerDown() {
  if (!powerMeterActive) return;
  showPowerValDisplay(true);
  camCanRotate = false;
}

void mainScript::setPowerOnPointerUp() {
  if (!powerMeterActive) return;
  showPowerValDisplay(false);
  camCanRotate = true;
}

void mainScript::setStrikePowerVal_SetPower(float val) {
  if (!powerMeterActive) return;
  strikePowerVal = val;
  if (powerValDisplayText) powerValDisplayText->text = powerPercentText(val);
  cueDistance = strikePowerVal;
  if (setPowerFillImgComp) setPowerFillImgComp->setFillAmount(strikePowerVal * kSetPowerFillPerPower);
}

void mainScript::setPowerStrikeBtnOnPointerDown() {
  if (powerMeterActive) camCanRotate = false;
}

void mainScript::setPowerStrikeBtnOnPointerUp() {
  if (powerMeterActive) camCanRotate = true;
}

void mainScript::setPowerOnStrikeBtn() {
  if (powerMeterActive) hitTheBall(strikePowerVal);
}

void mainScript::powerFlickOnPointerDown() {
  if (powerMeterActive) camCanRotate = false;
}

void mainScript::powerFlickOnPointerUp() {
  if (powerMeterActive) {
    if (strikePowerVal > 0 && controlPowerFlickSliderVal < strikePowerVal * kFlickReleaseShare) {
      hitTheBall(strikePowerVal);
    }
    controlPowerFlickSliderVal = 0;
    strikePowerVal = 0;
    cueDistance = 0;
    camCanRotate = true;
  }
  // The slider springs back even when the panel went away under the finger.
  if (powerFlickSliderObj) {
    if (Slider* slider = powerFlickSliderObj->getComponent<Slider>()) slider->setValueWithoutNotify(0);
  }
  if (powerFlickFillImgComp) powerFlickFillImgComp->setFillAmount(0);
}

void mainScript::setStrikePowerVal_PowerFlick(float val) {
  if (!powerMeterActive) return;
  controlPowerFlickSliderVal = val;
  if (val > strikePowerVal) strikePowerVal = val;
  if (strikePowerVal > 0 && val == 0) {
    hitTheBall(strikePowerVal);
    controlPowerFlickSliderVal = 0;
    strikePowerVal = 0;
  }
  cueDistance = val;
  if (powerFlickFillImgComp) powerFlickFillImgComp->setFillAmount(val * kFlickFillPerValue);
}

void mainScript::powerMeterPowerFlickUpdate() {
  if (!showPowerFlickHelpHand) return;
  helpHandPos = helpHandPhase(engine().time.time);
  if (!helpHandPowerFlickRectTrans) return;
  const bool shown = helpHandPos > 0 && powerMeterActive;
  helpHandPowerFlickRectTrans->node().setActive(shown);
  if (shown) helpHandPowerFlickRectTrans->anchoredPosition = {0, -kFlickHandSpan * helpHandPos + kFlickHandTop};
}

}  // namespace baize
