// The power panel's slide and fade.
#include "controls/ui_animator_power_meter.h"

#include "core/extension_methods.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

// Smoothing time of the slide, seconds of real time.
constexpr float kSlideSmoothTime = 0.15f;
// Hidden, the panel stands this share of `targetPosX` beyond its edge.
constexpr float kHiddenOvershoot = 1.1f;

}  // namespace

void uiAnimatorPowerMeter::resetStatics() {
  targetPosX = 0;
  animTarget = 1;
}

void uiAnimatorPowerMeter::start() {
  rectTransform = node().getComponent<RectTransform>();
  thisCanvasGroup = node().getComponent<CanvasGroup>();
  if (!rectTransform) return;
  targetPosX = rectTransform->anchoredPosition.x;
  rectTransform->anchoredPosition.x = targetPosX * (1 - animValue);
  if (thisCanvasGroup) thisCanvasGroup->alpha = 1 - animValue;
}

void uiAnimatorPowerMeter::update() {
  animValue = smoothDamp(animValue, animTarget, animVel, kSlideSmoothTime, engine().time.unscaledDeltaTime);
  if (rectTransform) rectTransform->anchoredPosition.x = targetPosX * (1 - kHiddenOvershoot * animValue);
  if (thisCanvasGroup) thisCanvasGroup->alpha = 1 - animValue;
}

}  // namespace baize
