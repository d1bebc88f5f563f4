// Scene-file names of the controls' animators.
#include "controls/controls_components.h"

#include "controls/ui_animator_power_meter.h"
#include "controls/ui_animator_spin_control.h"
#include "platform/scene/component_registry.h"

namespace baize {

// The strings are separate from the C++ class names: renaming a class must leave them alone, or
// scene files that use them no longer match.
void registerControlsComponents(ComponentRegistry& registry) {
  registry.add<uiAnimatorPowerMeter>("uiAnimatorPowerMeter");
  registry.add<uiAnimatorSpinControl>("uiAnimatorSpinControl");
}

}  // namespace baize
