// The interface behaviours scene files may name: the transition animator, the message box, the
// notification banner, the idle animations, the tab entrance and the elements bound to a field.
#pragma once

namespace baize {

class ComponentRegistry;

// Adds the interface behaviours with their properties.
void registerMenuComponents(ComponentRegistry& registry);

}  // namespace baize
