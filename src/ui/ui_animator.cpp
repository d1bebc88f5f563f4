// The screen-transition animator follows `btnAnimValue` while the transition moves.
#include "ui/ui_animator.h"

#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace baize {

// Stores the laid-out position before `apply` overwrites it, then poses the element once, because
// `update` does nothing while `bAnimateGui` is off.
void uiAnimator::start() {
  rectTransform = node().getComponent<RectTransform>();
  if (animAlpha) canvasGroupComponent = node().getComponent<CanvasGroup>();
  if (rectTransform) {
    targetPosX = rectTransform->anchoredPosition.x;
    targetPosY = rectTransform->anchoredPosition.y;
  }
  const float v = mainScript::btnAnimValue;
  apply(v, 1 - v);
}

void uiAnimator::update() {
  if (!mainScript::bAnimateGui) return;
  // With `targetPosX` at 200, v = 0 gives factor 1 and x = 200; v = 1 gives -0.1 and x = -20.
  const float v = mainScript::btnAnimValue;
  // Slides go 10 % past the anchor on the way out.
  apply(v, 1 - 1.1f * v);
}

void uiAnimator::apply(float v, float slide) {
  if (animAlpha && canvasGroupComponent) canvasGroupComponent->alpha = 1 - v;
  if (animScaleX || animScaleY) {
    tempAnimScaleVal = node().localScale();
    // Set outright, not multiplied: at v = 0 the width is 1 whatever scale the element had before.
    if (animScaleX) tempAnimScaleVal.x = 1 - v;
    if (animScaleY) tempAnimScaleVal.y = 1 - v;
    node().setLocalScale(tempAnimScaleVal);
  }
  if (!rectTransform || !(animX || animY)) return;
  tempAnimPosVal = rectTransform->anchoredPosition;
  if (animX) {
    // Worked out from the stored position, not the current one, so repeated frames don't compound
    // the slide.
    tempAnimPosVal.x = targetPosX * slide;
  } else {
    tempAnimPosVal.y = targetPosY * slide;
  }
  rectTransform->anchoredPosition = tempAnimPosVal;
}

}  // namespace baize
