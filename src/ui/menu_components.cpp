// Scene-file properties of the interface behaviours.
#include "ui/menu_components.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/image.h"
#include "ui/blinking_text.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/ui_animator.h"

namespace baize {

namespace {

// The first two of a list of references, one per player.
template <class T>
void setPair(std::array<T*, 2>& out, const std::vector<T*>& in) {
  for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] = in[i];
}

}  // namespace

void registerMenuComponents(ComponentRegistry& registry) {
  registry.add<uiAnimator>("uiAnimator")
      .field<bool>("animX", &uiAnimator::animX)
      .field<bool>("animY", &uiAnimator::animY)
      .field<bool>("animScaleX", &uiAnimator::animScaleX)
      .field<bool>("animScaleY", &uiAnimator::animScaleY)
      .field<bool>("animAlpha", &uiAnimator::animAlpha);
  registry.add<messageBoxScript>("messageBoxScript");
  auto banner = registry.add<notificationScript>("notificationScript");
  banner.references<Node>("avatarObjs", [](notificationScript& b, std::vector<Node*> v) { setPair(b.avatarObjs, v); });
  banner.references<Image>("avatarImages",
                           [](notificationScript& b, std::vector<Image*> v) { setPair(b.avatarImages, v); });
  registry.add<blinkingText>("blinkingText");
}

}  // namespace baize
