// The state the frame and physics-step callbacks keep between calls: drag input, aim easing and
// the cue-ball display's springs.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace baize {

struct FrameState {
  // This frame's drag input: x turns the aim (degrees per frame), y tilts the view.
  glm::vec2 inputValues{0.0f};
  // x: the aim heading the player asks for, degrees.
  glm::vec2 inputToRotTarget{0.0f};
  // x: the aim heading shown, following the target; y: the requested view pitch, degrees.
  glm::vec2 inputToRotValue{0.0f};
  // The heading spring's state.
  glm::vec2 inputToRotVel{0.0f};
  // Speed factor of the current drag.
  float touchSpeed = 0;
  // 1, or 0.15 while the pointer is in the top strip of the screen.
  float fineAimMultiplier = 1;
  // Drags may turn the aim; false while a drag belongs to a control.
  bool camCanRotate = true;
  // The aim keeps turning after the finger is lifted, slowing down.
  bool camEasingActive = false;
  // The mouse was pressed on the table, not on a control: with the ball in hand it carries the ball.
  bool mouseCarriesCueBall = false;
  // The press began on the spin pad: the thumb stays under the pointer until it is let go.
  bool spinThumbFollowsPointer = false;
  // Lift of the cue-ball mesh (0 on the cloth, 1 in hand), its target and spring state.
  float cueBallVerticalAnimValue = 0;
  float cueBallVerticalAnimTarget = 0;
  float cueBallVerticalAnimVel = 0;
  // Spring state of the cue-ball display returning to the ball.
  glm::vec3 cueBallMeshAnimVel{0.0f};
  // Visual side rotation of the cue-ball mesh, degrees per physics step; holds off the end of motion.
  float spinRotationY = 0;
};

}  // namespace baize
