// The power controls: each player's scheme and hand, the power being set, the drag stroke and
// the help hands, and the panels' elements.
#pragma once

#include <array>

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

struct ControlsState {
  // Each player's control scheme and hand (replaced by the saved values at start).
  std::array<CONTROLS, 2> controlMode{CONTROLS::DRAG_CUE, CONTROLS::DRAG_CUE};
  std::array<HAND_MODE, 2> handMode{HAND_MODE::Right, HAND_MODE::Right};
  // The power being set, from 0 up to the control's maximum.
  float strikePowerVal = 0;
  // The power the set-power control starts from.
  float controlSetPowerLastPower = 0.7f;
  // No cue stroke is in progress.
  bool controlDragDone = true;
  // The side of the cue ball on which the current stroke started.
  MOUSE_CLICK_AREA controlDragMouseClickArea = MOUSE_CLICK_AREA::LEFT;
  // The help hand is shown until the player's first strike with that control.
  bool showPowerFlickHelpHand = true;
  bool showDragCueHelpHand = true;
  // The power control is shown and accepts input.
  bool powerMeterActive = false;

  RectTransform* powerMetersParentRectTrans = nullptr;
  Node* powerMeterSetPowerObj = nullptr;
  Node* setPowerSliderObj = nullptr;
  Image* setPowerFillImgComp = nullptr;
  Node* powerMeterPowerFlickObj = nullptr;
  Node* powerFlickSliderObj = nullptr;
  Image* powerFlickFillImgComp = nullptr;
  RectTransform* helpHandPowerFlickRectTrans = nullptr;
  RectTransform* helpHandDragCueRectTrans = nullptr;
};

}  // namespace baize
