// The tab entrance: a critically damped spring from 0 to 1 stepped with the menu's frame time.
#include "ui/tab_animate.h"

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"

namespace baize {

void uiTabAnimate::awake() {
  thisTransform = &node();
  canvasGroupComponent = node().getComponent<CanvasGroup>();
}

void uiTabAnimate::onEnable() {
  comingAnimValue = 0;
  comingAnimTarget = 1;
  comingAnimTime = forGroup ? 0.3f : 0.1f;
  apply();
}

void uiTabAnimate::update() {
  comingAnimValue =
      smoothDamp(comingAnimValue, comingAnimTarget, comingAnimVel, comingAnimTime, mainScript::deltaTimeCustom);
  apply();
}

void uiTabAnimate::apply() const {
  if (forGroup) {
    if (canvasGroupComponent) canvasGroupComponent->alpha = comingAnimValue;
  } else {
    ExtensionMethods::SetScaleX(*thisTransform, comingAnimValue);
  }
}

}  // namespace baize
