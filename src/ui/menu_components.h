// The interface behaviours scene files may name: the transition animator, the message box, the
// notification banner, the blinking hint and the text bound to a field.
#pragma once

namespace baize {

class ComponentRegistry;

// Adds `uiAnimator`, `messageBoxScript`, `notificationScript`, `blinkingText` and `setTextFromVariable`
// with their properties.
void registerMenuComponents(ComponentRegistry& registry);

}  // namespace baize
