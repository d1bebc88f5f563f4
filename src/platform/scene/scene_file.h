// Scene files: objects by name with transform, tag, layer, activity, components and their
// properties, references by path and the operations interface events call, read into a scene.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

class ComponentRegistry;
class Node;
class OperationTable;
class Scene;

// What a loaded scene file holds, for the contract check.
struct SceneRecord {
  // Layer names the file declares, with their numbers.
  std::map<std::string, int> layers;
  // "object path" -> component type -> properties the file sets.
  struct SetProperty {
    std::string path;
    std::string component;
    std::string property;
  };
  std::vector<SetProperty> properties;
  // Every operation bound by an interface event, with where it is bound ("path.Component.field").
  struct BoundOperation {
    std::string operation;
    std::string where;
  };
  std::vector<BoundOperation> operations;
  // The top-level objects built, in file order.
  std::vector<Node*> roots;
  // Each object's description by its path in the file, for building more copies of it.
  std::map<std::string, const nlohmann::json*, std::less<>> objects;
  std::vector<std::shared_ptr<const nlohmann::json>> documents;
};

struct SceneLoadResult {
  bool ok = false;
  // Why the load failed, naming the file, the object and the field.
  std::string error;
  SceneRecord record;
};

// Reads the JSON text of a scene file (comments allowed) into `scene`. Objects are built first,
// then properties are read (so references may point anywhere in the file), and only then are the
// objects switched on, so every component wakes with its properties set. On any error nothing is
// left in the scene. `source` names the file in messages. A child the file describes under an
// object whose component already built a child of that name (a procedural table's pockets)
// extends that child instead of adding another.
SceneLoadResult loadSceneText(Scene& scene, std::string_view text, const ComponentRegistry& registry,
                              OperationTable* operations, std::string_view source = "scene");
// The same, from a file.
SceneLoadResult loadSceneFile(Scene& scene, const std::filesystem::path& file, const ComponentRegistry& registry,
                              OperationTable* operations);

// One scene file's text and the name messages give it.
struct SceneSource {
  std::string text;
  std::string name;
};

// Reads several scene files as one scene: every file's layers are known to all of them, every
// object of every file is built before any property is read (so references cross files), and the
// objects are switched on together at the end. A file whose "parent" names an object of an earlier
// file builds its objects under that object. A file's "defaults" map component types to properties
// that every component of that type in the whole load (and in later copies) reads before its own,
// unless it says "defaults": false. One record covers all files; a layer name two files number
// differently is an error.
SceneLoadResult loadSceneTexts(Scene& scene, const std::vector<SceneSource>& sources, const ComponentRegistry& registry,
                               OperationTable* operations);
// The same, from files, in the order given.
SceneLoadResult loadSceneFiles(Scene& scene, const std::vector<std::filesystem::path>& files,
                               const ComponentRegistry& registry, OperationTable* operations);

// Builds another copy of the object the file describes at `path`, with its children, under
// `parent` and named `name` (a row of a table, an entry of a list), as the loader built the
// original; references in it point where the original's do. Null, with `error` set, when the file
// has no such object or the copy cannot be built.
Node* instantiateFromFile(Scene& scene, const SceneRecord& record, std::string_view path, Node& parent,
                          const std::string& name, const ComponentRegistry& registry, OperationTable* operations,
                          std::string& error);

// What a game needs of its scene: objects at paths, tags and layers in use, properties set, and
// operations that interface events call.
struct SceneContract {
  std::vector<std::string> paths;
  std::vector<std::string> tags;
  std::vector<std::string> layers;
  struct Reference {
    std::string path;
    std::string component;
    std::string property;
  };
  std::vector<Reference> references;
  std::vector<std::string> operations;
};

// What of `contract` the loaded scene lacks, one plain line each; empty when it has everything.
// Every operation the scene binds must also be one of `table`'s, when a table is given.
std::vector<std::string> checkSceneContract(Scene& scene, const SceneRecord& record, const SceneContract& contract,
                                            const OperationTable* table = nullptr);

}  // namespace baize
