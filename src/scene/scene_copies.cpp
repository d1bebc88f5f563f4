/*
 * Instantiates scene-file objects on demand from the sources setSource stored, turning failure
 * into a log line and null.
 */
#include "scene/scene_copies.h"

#include "platform/app/log.h"
#include "platform/scene/scene_file.h"

namespace baize {

Node* SceneCopies::copy(Scene& scene, const std::string& path, Node& parent, const std::string& name) const {
  // Both are null until setSource runs and are dereferenced below; operations_ goes on unchecked,
  // as a pointer.
  if (!record_ || !registry_) {
    log::error("scene: no scene files to copy '" + path + "' from");
    return nullptr;
  }
  std::string error;
  Node* made = instantiateFromFile(scene, *record_, path, parent, name, *registry_, operations_, error);
  if (!made) log::error("scene: cannot copy '" + path + "': " + error);
  return made;
}

}  // namespace baize
