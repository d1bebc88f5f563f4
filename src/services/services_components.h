// The online services' behaviours scene files may name.
#pragma once

#include <memory>

namespace baize {

class ComponentRegistry;
class SceneCopies;

// Adds the high-score table, the promotion screens, the registration, the loading scene's progress
// and the advertising managers, with their properties; `copies` builds rows and list entries.
void registerServicesComponents(ComponentRegistry& registry, const std::shared_ptr<const SceneCopies>& copies);

}  // namespace baize
