// The ball and pocket behaviours as scene-file components.
#pragma once

namespace baize {

class ComponentRegistry;

// Adds "rotateBall", "eachHolesForce" and "holesTrigger" (with its "onlyForSound" flag).
void registerRuleComponents(ComponentRegistry& registry);

}  // namespace baize
