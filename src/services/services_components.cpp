// Scene-file properties of the online services' behaviours.
#include "services/services_components.h"

#include "platform/scene/component_registry.h"
#include "services/high_scores.h"

namespace baize {

void registerServicesComponents(ComponentRegistry& registry, const std::shared_ptr<const SceneCopies>& copies) {
  registry.add<velHighScoresScript>("velHighScoresScript", [copies](Node& n) -> velHighScoresScript& {
    return n.addComponent<velHighScoresScript>(copies);
  });
}

}  // namespace baize
