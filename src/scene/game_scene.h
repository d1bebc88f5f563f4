// The game's scene as data: the component types its scene files name, and loading the files
// under assets/scenes/ ("world.json", "canvas.json", "ads.json", "screens/*.json") as one scene.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/scene_file.h"

namespace baize {

class Engine;
class mainScript;
class SceneCopies;

// Registers every component type the game's scene files use: the toolkit's, rigid bodies and
// colliders, camera, light and sound sources, the procedural table, balls, cues and guide
// shapes, the online services, and `mainScript` with each of its scene references. `copies` builds
// copies of the loaded files' objects for the behaviours that make rows and list entries.
void registerGameComponents(ComponentRegistry& registry, Engine& engine,
                            const std::shared_ptr<const SceneCopies>& copies = nullptr);

// Registers `mainScript` and the references the scene assigns to it.
void registerControllerReferences(ComponentRegistry& registry);

// The scene files of the game in loading order: "world.json", "canvas.json", "ads.json" (the
// advertising managers), then the screens in name order: each of the game's own screens whether its
// file is there or not (so a missing one fails the load, named), and any other file in "screens".
std::vector<std::filesystem::path> gameSceneFiles(const std::filesystem::path& folder);

// The loaded game scene. Keep it while the scene lives: interface events reach the controller
// through its operations.
struct GameScene {
  bool ok = false;
  // Why the scene could not be loaded, naming the file, the object and the field.
  std::string error;
  SceneRecord record;
  ComponentRegistry registry;
  // The controller on "cueBall".
  mainScript* controller = nullptr;
  // What interface events call: the controller's operations, found by name.
  std::unique_ptr<OperationTable> operations;
  // Copies of the loaded objects, built from `record` with `registry` and `operations`.
  std::shared_ptr<SceneCopies> copies;
};

// Loads the game's scene files from `folder` (the engine's "scenes" resources when empty) into
// the engine's scene. On failure the scene is left empty and the error is logged.
std::unique_ptr<GameScene> loadGameScene(Engine& engine, const std::filesystem::path& folder = {});

// The game's scene built from its files' texts, read before (`readSceneFiles`).
std::unique_ptr<GameScene> buildGameScene(Engine& engine, const std::vector<SceneSource>& sources);

// Where the game's scene goes once the loading scene has let it in.
using GameSceneSlot = std::shared_ptr<std::unique_ptr<GameScene>>;

// Builds the scene the game starts in, "Loading" ("loading.json" and "ads.json" in `folder`, the
// engine's "scenes" resources when empty), and registers the game's scene as "Main": its files are
// read on a worker thread when the loading scene asks for it, and it is built into `main` when let
// in. `ok` is false, and the error logged, when the loading scene cannot be built.
std::unique_ptr<GameScene> loadLoadingScene(Engine& engine, const GameSceneSlot& main,
                                            const std::filesystem::path& folder = {});

}  // namespace baize
