// The interface behaviours scene files may name: the transition animator, the message box, the
// notification banner and the blinking hint.
#pragma once

namespace baize {

class ComponentRegistry;

// Adds `uiAnimator`, `messageBoxScript`, `notificationScript` and `blinkingText` with their properties.
void registerMenuComponents(ComponentRegistry& registry);

}  // namespace baize
