// The spin control: whether it is open, the spin it sets and its panel's elements.
#pragma once

#include <glm/vec2.hpp>

#include "core/engine_types.h"

namespace baize {

class uiAnimatorSpinControl;

struct SpinState {
  // The spin control is open.
  bool spinSetOn = false;
  // x side spin, y follow (+) or draw (−), each −1..1.
  glm::vec2 spinValues{0.0f};
  // The cue tip's offset from the ball's centre.
  glm::vec2 spinCuePos{0.0f};

  Node* spinControlParentObj = nullptr;
  RectTransform* spinControlGroupRectTrans = nullptr;
  uiAnimatorSpinControl* spinControlGroupAnimScript = nullptr;
  RectTransform* spinSetThumbRectTrans = nullptr;
  RectTransform* spinOkBtnRectTrans = nullptr;
  RectTransform* spinThumbInsideBtnRectTrans = nullptr;
};

}  // namespace baize
