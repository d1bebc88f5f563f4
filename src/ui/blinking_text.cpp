// The blinking hint's opacity on the real-time clock.
#include "ui/blinking_text.h"

#include "core/extension_methods.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"

namespace baize {

void blinkingText::awake() { canvasGroupComponent = node().getComponent<CanvasGroup>(); }

void blinkingText::update() {
  if (!canvasGroupComponent) return;
  const auto realTime = static_cast<float>(engine().time.realtimeSinceStartup);
  // The swing runs 0 to 0.5 and back while its argument grows by 1, which takes half a second; at
  // 0.1 s the opacity is 0.7.
  canvasGroupComponent->alpha = pingPong(2 * realTime, 0.5f) + 0.5f;
}

}  // namespace baize
