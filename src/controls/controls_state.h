// The power controls: each player's scheme and hand, the power being set, the drag stroke and
// the help hands, and the panels' elements.
#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

struct ControlsState {
  // Each player's control scheme and hand (replaced by the saved values at start).
  std::array<CONTROLS, 2> controlMode{CONTROLS::DRAG_CUE, CONTROLS::DRAG_CUE};
  std::array<HAND_MODE, 2> handMode{HAND_MODE::Right, HAND_MODE::Right};
  // The power being set; for the flick and the cue stroke the peak of the current gesture.
  float strikePowerVal = 0;
  // The power the set-power control starts from.
  float controlSetPowerLastPower = 0.7f;
  // The power Up and Down set for the flick and the cue stroke, kept between shots.
  float keyStrikePower = 0.7f;
  // Which way Up and Down move the power (+1 up, −1 down, 0 with neither held) and for how long
  // the key has been held, seconds.
  float keyPowerChange = 0;
  float keyPowerHeldFor = 0;
  // The flick slider's current value.
  float controlPowerFlickSliderVal = 0;
  // A cue stroke is in progress.
  bool settingPowerNow = false;
  // No cue stroke is in progress.
  bool controlDragDone = true;
  // Where the cue stroke's touch began, pixels.
  glm::vec2 controlDragTapStartPos{0.0f};
  // Seen from above, the screen direction that pulls the cue back.
  MOUSE_CLICK_AREA controlDragMouseClickArea = MOUSE_CLICK_AREA::LEFT;
  // The current pull-back of a cue stroke, 0..1.
  float controlDragSliderVal = 0;
  // Seconds since the scene loaded at the start of the forward stroke; 0 before it.
  float controlDragShotStartTime = 0;
  // The help hand is shown until the player's first strike with that control.
  bool showPowerFlickHelpHand = true;
  bool showDragCueHelpHand = true;
  // Phase of the help hands' movement, −0.5..1.
  float helpHandPos = 0;
  // Canvas units the interface keeps clear of a notched screen's left edge.
  float iPhoneXSideIndent = 0;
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
