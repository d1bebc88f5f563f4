// Registration of the ball and pocket behaviours; each finds what it needs from its own object
// and from "cueBall" when the scene starts.
#include "rules/rule_components.h"

#include "platform/scene/component_registry.h"
#include "rules/each_holes_force.h"
#include "rules/holes_trigger.h"
#include "rules/rotate_ball.h"

namespace baize {

void registerRuleComponents(ComponentRegistry& registry) {
  registry.add<rotateBall>(std::string(rotateBall::kTypeName));
  registry.add<eachHolesForce>(std::string(eachHolesForce::kTypeName));
  registry.add<holesTrigger>(std::string(holesTrigger::kTypeName)).field("onlyForSound", &holesTrigger::onlyForSound);
}

}  // namespace baize
