// The spin panel's opening and closing.
#include "controls/ui_animator_spin_control.h"

#include <glm/vec2.hpp>

#include "core/extension_methods.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

// Smoothing time of the opening and closing, seconds of game time.
constexpr float kSmoothTime = 0.14f;
// Closed, the panel sits here from its anchor; open, it stands here, clear of the side buttons
// beside it and of the notices above it (its 420 units' width and height run from 120 to 540
// across and from 40 to 460 up).
constexpr glm::vec2 kClosedPosition{50, 245};
constexpr glm::vec2 kOpenPosition{330, 250};
// Closing ends, and the holder hides, below this value.
constexpr float kClosedBelow = 0.02f;

}  // namespace

void uiAnimatorSpinControl::awake() { findParts(); }

void uiAnimatorSpinControl::findParts() {
  if (!rectTransform) rectTransform = node().getComponent<RectTransform>();
  if (!canvasGroupComponent) canvasGroupComponent = node().getComponent<CanvasGroup>();
}

void uiAnimatorSpinControl::showSpinControl() {
  findParts();
  if (Node* holder = node().parent()) holder->setActive(true);
  animValue = 0;
  animTarget = 1;
  if (canvasGroupComponent) canvasGroupComponent->alpha = 0;
}

void uiAnimatorSpinControl::hideSpinControl() {
  animValue = 1;
  animTarget = 0;
}

void uiAnimatorSpinControl::update() {
  // The opacity trails the scale by one frame.
  if (canvasGroupComponent) canvasGroupComponent->alpha = animValue;
  animValue = smoothDamp(animValue, animTarget, animVel, kSmoothTime, engine().time.deltaTime);
  node().setLocalScale({animValue, animValue, 1});
  if (rectTransform) {
    const glm::vec2 side{handModeSpinControl == HAND_MODE::Right ? 1.0f : -1.0f, 1.0f};
    rectTransform->anchoredPosition = side * (kClosedPosition + (kOpenPosition - kClosedPosition) * animValue);
  }
  if (animVel < 0 && animValue < kClosedBelow && animTarget == 0) {
    if (Node* holder = node().parent()) holder->setActive(false);
  }
}

}  // namespace baize
