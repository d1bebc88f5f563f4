// Scene-file properties of the interface behaviours.
#include "ui/menu_components.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/image.h"
#include "ui/blinking_text.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/stats_text_binding.h"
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
  banner.references<Node>("avatarObjs",
                          [](notificationScript& b, const std::vector<Node*>& v) { setPair(b.avatarObjs, v); });
  banner.references<Image>("avatarImages",
                           [](notificationScript& b, const std::vector<Image*>& v) { setPair(b.avatarImages, v); });
  registry.add<blinkingText>("blinkingText");
  registry.add<setTextFromVariable>("setTextFromVariable")
      .property("targetGameObject", [](setTextFromVariable& b, const nlohmann::json& j,
                                       PropertyReader& r) { return r.node(j, b.targetGameObject); })
      .field<std::string>("targetScript", &setTextFromVariable::targetScript)
      .property("targetVariable", [](setTextFromVariable& b, const nlohmann::json& j, PropertyReader& r) {
        if (!readValue(j, b.targetVariable)) return r.fail("expected a field name");
        // A misspelt name would show an empty text for ever; the game names what it offers.
        if (r.operations() && !r.operations()->hasField(b.targetVariable)) {
          return r.fail("the game has no field \"" + b.targetVariable + "\"");
        }
        return true;
      });
}

}  // namespace baize
