// Scene-file properties of the interface behaviours.
#include "ui/menu_components.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/image.h"
#include "ui/blinking_text.h"
#include "ui/field_bindings.h"
#include "ui/idle_animations.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/tab_animate.h"
#include "ui/ui_animator.h"

namespace baize {

namespace {

// The first two of a list of references, one per player.
template <class T>
void setPair(std::array<T*, 2>& out, const std::vector<T*>& in) {
  // Stops at the shorter of the two sizes: a list of three fills slots 0 and 1 and drops the
  // third, while a list of one leaves slot 1 as it was. List order decides which player gets which
  // entry.
  for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] = in[i];
}

// The object, component and field a bound element reads.
template <class C>
void fieldReferenceProperties(ComponentTypeBuilder<C>& builder) {
  // Works for both bound behaviours because each has members with these three names; `.template`
  // is needed since the builder's type depends on C.
  builder
      .property("targetGameObject",
                [](C& b, const nlohmann::json& j, PropertyReader& r) { return r.node(j, b.targetGameObject); })
      .template field<std::string>("targetScript", &C::targetScript)
      .property("targetVariable", [](C& b, const nlohmann::json& j, PropertyReader& r) {
        // The name is stored in the component before it is checked, so a rejected name is still in
        // `targetVariable` after the failure is reported.
        if (!readValue(j, b.targetVariable)) return r.fail("expected a field name");
        // A misspelt name would show an empty text or a dead switch for ever; the game names what it offers.
        if (r.operations() && !r.operations()->hasField(b.targetVariable)) {
          // Reached only when the reader carries the game's operations; without them the name is
          // accepted unchecked.
          return r.fail("the game has no field \"" + b.targetVariable + "\"");
        }
        return true;
      });
}

}  // namespace

// The quoted names are what scene files spell out. A C++ member can be renamed freely as long as
// its string stays, but changing a string breaks the scenes that use it.
void registerMenuComponents(ComponentRegistry& registry) {
  registry.add<uiAnimator>("uiAnimator")
      .field<bool>("animX", &uiAnimator::animX)
      .field<bool>("animY", &uiAnimator::animY)
      .field<bool>("animScaleX", &uiAnimator::animScaleX)
      .field<bool>("animScaleY", &uiAnimator::animScaleY)
      .field<bool>("animAlpha", &uiAnimator::animAlpha);
  // Takes no properties: its message, captions and kind arrive through static fields, and it finds
  // its buttons by path in `awake`.
  registry.add<messageBoxScript>("messageBoxScript");
  auto banner = registry.add<notificationScript>("notificationScript");
  // Both banner lists go through `setPair`, so entry 0 of the objects and entry 0 of the images
  // must belong to the same player.
  banner.references<Node>("avatarObjs",
                          [](notificationScript& b, const std::vector<Node*>& v) { setPair(b.avatarObjs, v); });
  banner.references<Image>("avatarImages",
                           [](notificationScript& b, const std::vector<Image*>& v) { setPair(b.avatarImages, v); });
  registry.add<blinkingText>("blinkingText");
  // Held in a named variable because the helper takes the builder by non-const reference, which a
  // temporary cannot bind to.
  auto text = registry.add<setTextFromVariable>("setTextFromVariable");
  fieldReferenceProperties(text);
  auto toggle = registry.add<toggleOnEnabled>("toggleOnEnabled");
  fieldReferenceProperties(toggle);
  registry.add<UIScale>("UIScale");
  // The type in each `field` call follows the member it points to: `rotateRight` is an int, unlike
  // the bool `randomDirect` beside it.
  registry.add<RotateZ>("RotateZ")
      .field<float>("speed", &RotateZ::speed)
      .field<bool>("randomDirect", &RotateZ::randomDirect)
      .field<int>("rotateRight", &RotateZ::rotateRight);
  registry.add<rotateObject>("rotateObject").field<glm::vec3>("rotationDir", &rotateObject::rotationDir);
  registry.add<settingsArrowAnim>("settingsArrowAnim").field<bool>("isRight", &settingsArrowAnim::isRight);
  registry.add<uiBobAnim>("uiBobAnim")
      .field<bool>("animScale", &uiBobAnim::animScale)
      .field<bool>("animRotate", &uiBobAnim::animRotate)
      .field<float>("scaleAmount", &uiBobAnim::scaleAmount)
      .field<float>("scaleSpeed", &uiBobAnim::scaleSpeed)
      .field<float>("rotateAmount", &uiBobAnim::rotateAmount)
      .field<float>("rotateSpeed", &uiBobAnim::rotateSpeed);
  registry.add<uiPingPongAnim>("uiPingPongAnim")
      .field<bool>("isFlipped", &uiPingPongAnim::isFlipped)
      .field<float>("speedVal", &uiPingPongAnim::speedVal)
      .field<float>("distanceVal", &uiPingPongAnim::distanceVal)
      .field<bool>("dirX", &uiPingPongAnim::dirX)
      .field<bool>("dirY", &uiPingPongAnim::dirY);
  registry.add<uiTabAnimate>("uiTabAnimate").field<bool>("forGroup", &uiTabAnimate::forGroup);
}

}  // namespace baize
