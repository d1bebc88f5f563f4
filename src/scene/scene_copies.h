// Copies of objects the game's scene files describe (the rows of a table, the entries of a list),
// built the way the loader built the originals.
#pragma once

#include <string>

namespace baize {

class ComponentRegistry;
class Node;
class OperationTable;
class Scene;
struct SceneRecord;

class SceneCopies {
 public:
  // What the copies are built from; set once the game's scene has loaded.
  void setSource(const SceneRecord& record, const ComponentRegistry& registry, OperationTable* operations) {
    record_ = &record;
    registry_ = &registry;
    operations_ = operations;
  }

  // A copy of the object at the scene path `path`, with its children, under `parent` and named
  // `name`; null, logged, when the files have no such object or it cannot be built.
  Node* copy(Scene& scene, const std::string& path, Node& parent, const std::string& name) const;

 private:
  const SceneRecord* record_ = nullptr;
  const ComponentRegistry* registry_ = nullptr;
  OperationTable* operations_ = nullptr;
};

}  // namespace baize
