// Scene-file names of the power panel's and the spin panel's animators.
#pragma once

namespace baize {

class ComponentRegistry;

// Adds `uiAnimatorPowerMeter` and `uiAnimatorSpinControl`.
void registerControlsComponents(ComponentRegistry& registry);

}  // namespace baize
