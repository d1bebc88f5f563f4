// The game's component types for scene files and the loading of the game's scene.
#include "scene/game_scene.h"

#include <algorithm>
#include <map>

#include "audio/music_player.h"
#include "controls/controls_components.h"
#include "core/main_script.h"
#include "core/operations.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/texture.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_components.h"
#include "rules/rule_components.h"
#include "scene/ball_builder.h"
#include "scene/cue_builder.h"
#include "scene/room_builder.h"
#include "scene/scene_copies.h"
#include "scene/table_builder.h"
#include "scene/table_geometry.h"
#include "scene/table_physics.h"
#include "services/loading_scene.h"
#include "services/services_components.h"
#include "ui/menu_components.h"

namespace baize {

namespace {

using nlohmann::json;

// Marks a node whose parts a procedural builder made; it draws and collides through those parts.
class Procedural : public Component {
 public:
  // The kind is kept as a view, not a copy, so its text must outlive the component; the callers
  // here pass string literals.
  explicit Procedural(std::string_view kind = "Procedural") : kind_(kind) {}
  std::string_view typeName() const override { return kind_; }

 private:
  std::string_view kind_;
};

// A ball's mesh: the shared sphere with the ball's picture.
class BallMesh : public Component {
 public:
  std::string_view typeName() const override { return "BallMesh"; }
  MeshRenderer* renderer = nullptr;
};

// The aiming guide's and markers' flat shapes on the cloth, drawn with shared materials.
class GuideShape : public Component {
 public:
  std::string_view typeName() const override { return "GuideShape"; }
  MeshRenderer* renderer = nullptr;
};

// What the game's builders share while one scene loads: the table, the ball pictures and the
// guide's named materials, so that renderers naming one material share it.
struct SceneParts {
  // The registration lambdas hold this through a shared pointer, so the cached skins, the sphere
  // and the named materials live as long as the registry's functions that use them.
  explicit SceneParts(Engine& e) : engine(e), skins(e), sphere(ballSphere(tableGeometry())) {}
  Engine& engine;
  BallSkins skins;
  std::shared_ptr<Mesh> sphere;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;

  // `operator[]` puts an empty pointer in the map for a new name, and `m` refers to that slot, so
  // filling it stores the material. Later calls with the name return the same object.
  std::shared_ptr<Material> material(const std::string& name) {
    auto& m = materials[name];
    if (!m) {
      m = std::make_shared<Material>();
      m->unlit = true;
      m->transparent = true;
    }
    return m;
  }
};

// Constraint bits by the names scene files use.
bool readConstraints(const json& j, int& out, PropertyReader& r) {
  // Names may be combined in a list, and the two short names cover all three axes:
  // "freezePosition" and "freezeRotationY" together hold a body in place and stop its turn about
  // y.
  static const std::map<std::string, int, std::less<>> kNames = {
      {"freezePositionX", constraint::kFreezePositionX}, {"freezePositionY", constraint::kFreezePositionY},
      {"freezePositionZ", constraint::kFreezePositionZ}, {"freezeRotationX", constraint::kFreezeRotationX},
      {"freezeRotationY", constraint::kFreezeRotationY}, {"freezeRotationZ", constraint::kFreezeRotationZ},
      {"freezePosition", constraint::kFreezePosition},   {"freezeRotation", constraint::kFreezeRotation}};
  if (!j.is_array()) return r.fail("expected a list of constraint names such as \"freezePositionY\"");
  // Starts from nothing, so an empty list means no constraints. After an unknown name `out` may
  // hold some of the bits; the caller drops it then.
  out = 0;
  for (const auto& item : j) {
    // An item that isn't a string goes straight to the unknown-name error, since
    // `get<std::string>()` would throw on it.
    auto it = item.is_string() ? kNames.find(item.get<std::string>()) : kNames.end();
    if (it == kNames.end()) return r.fail("unknown constraint " + item.dump());
    out |= it->second;
  }
  return true;
}

// The properties both collider kinds share. `template` is needed before `value` because the
// builder's type depends on `C`.
template <class C>
void colliderProperties(ComponentTypeBuilder<C>& b) {
  b.template value<bool>("isTrigger", [](C& c, bool on) { c.setTrigger(on); })
      .template value<glm::vec3>("center", [](C& c, glm::vec3 v) { c.setCenter(v); })
      .template value<glm::vec2>("material", [](C& c, glm::vec2 m) {
        c.setMaterial({m.x, m.y});
      });
}

// The "castOnly" setter keeps a reference to the engine, so the registry must not be used after
// the engine is gone.
void registerPhysics(ComponentRegistry& registry, Engine& engine) {
  // Layers whose colliders only answer casts (the balls' touch spheres, the cue): they meet nothing.
  registry
      .add<Procedural>("PhysicsLayers",
                       [](Node& n) -> Procedural& { return n.addComponent<Procedural>("PhysicsLayers"); })
      .property("castOnly", [&engine](Procedural&, const json& j, PropertyReader& r) {
        // The whole mask is read before any layer is changed, so a bad value leaves the collision
        // table as it was.
        int mask = 0;
        if (!r.layerMask(j, mask)) return false;
        for (int layer = 0; layer < 32; ++layer) {
          if (!(mask & (1 << layer))) continue;
          // Switches off the pair with each of the 32 layers, the layer itself included. A mask of
          // 4 (bit 2) cuts layer 2 from layers 0 to 31 and leaves the other pairs alone.
          for (int other = 0; other < 32; ++other) engine.physics.setLayerCollision(layer, other, false);
        }
        return true;
      });
  registry.add<RigidBody>("RigidBody")
      .value<float>("mass", [](RigidBody& b, float m) { b.setMass(m); })
      .value<bool>("isKinematic", [](RigidBody& b, bool on) { b.setKinematic(on); })
      .value<bool>("useGravity", [](RigidBody& b, bool on) { b.setUseGravity(on); })
      .property("constraints", [](RigidBody& b, const json& j, PropertyReader& r) {
        int bits = 0;
        if (!readConstraints(j, bits, r)) return false;
        b.setConstraints(bits);
        return true;
      });
  // The builder is kept in a variable because the shared properties are added to it by reference
  // after the one of its own.
  auto sphere = registry.add<SphereCollider>("SphereCollider");
  sphere.value<float>("radius", [](SphereCollider& c, float v) { c.setRadius(v); });
  colliderProperties(sphere);
  auto box = registry.add<BoxCollider>("BoxCollider");
  box.value<glm::vec3>("size", [](BoxCollider& c, glm::vec3 v) { c.setSize(v); });
  colliderProperties(box);
}

// `field` names a member to be written directly, while `value` goes through a setter; the clip
// needs the setter form because the file gives a path that the engine's audio must first load.
void registerViewAndSound(ComponentRegistry& registry, Engine& engine) {
  registry.add<Camera>("Camera")
      .field<float>("fieldOfView", &Camera::fieldOfView)
      .field<float>("nearClipPlane", &Camera::nearClipPlane)
      .field<float>("farClipPlane", &Camera::farClipPlane)
      .property("backgroundColor",
                [](Camera& c, const json& j, PropertyReader& r) { return readColor(j, c.backgroundColor, r); });
  registry.add<Blur>("Blur").field<float>("radius", &Blur::radius);
  registry.add<Light>("Light").field<float>("intensity", &Light::intensity).field<glm::vec3>("color", &Light::color);
  registry.add<musicPlayer>("musicPlayer");
  registry.add<AudioSource>("AudioSource")
      .value<float>("volume", [](AudioSource& s, float v) { s.setVolume(v); })
      .value<bool>("positional", [](AudioSource& s, bool on) { s.setPositional(on); })
      .field<float>("minDistance", &AudioSource::minDistance)
      .value<std::string>(
          "clip", [&engine](AudioSource& s, const std::string& path) { s.setClip(engine.audio.loadClip(path)); });
}

// The table, room and aim points are built in the functions that create their components, not in
// property setters, so naming the type in a scene file is enough to get the parts.
void registerTableParts(ComponentRegistry& registry, const std::shared_ptr<SceneParts>& parts) {
  // The table builds its bed, cushions, pockets with their triggers, rails, diamonds, markings and
  // bounding box under its node as soon as the node exists, so the file can reach those parts.
  registry.add<Procedural>("PoolTable", [parts](Node& n) -> Procedural& {
    // The table's visible parts and its colliders are made from the same geometry and under the
    // same node; use one geometry for both, or balls would bounce away from where the cushions are
    // drawn.
    buildTable(parts->engine, tableGeometry(), nullptr, &n);
    addTableColliders(parts->engine, tableGeometry(), n);
    return n.addComponent<Procedural>("PoolTable");
  });
  // The floor and walls round the table, and the furnished room the settings switch on.
  registry.add<Procedural>("TableRoom", [parts](Node& n) -> Procedural& {
    buildRoom(parts->engine, tableGeometry(), n);
    return n.addComponent<Procedural>("TableRoom");
  });
  registry.add<Procedural>("PocketAimPoints", [](Node& n) -> Procedural& {
    buildPocketAimPoints(n, tableGeometry());
    return n.addComponent<Procedural>("PocketAimPoints");
  });
  // The node stays empty until "design" is set. Each setting adds a full set of parts without
  // removing earlier ones, so a node should be given its design once.
  registry.add<Procedural>("CueModel", [](Node& n) -> Procedural& { return n.addComponent<Procedural>("CueModel"); })
      .value<int>("design", [](Procedural& p, int design) { buildCueModel(p.node(), design); });

  registry
      .add<BallMesh>("BallMesh",
                     [parts](Node& n) -> BallMesh& {
                       // The renderer starts with a blank material of its own, which the "skin"
                       // property replaces with the shared one for its picture.
                       auto& m = n.addComponent<BallMesh>();
                       m.renderer = &n.addComponent<MeshRenderer>(parts->sphere, std::make_shared<Material>());
                       m.renderer->castShadows = true;
                       return m;
                     })
      .property("skin", [parts](BallMesh& m, const json& j, PropertyReader& r) {
        // Whether the picture decodes early follows the node's own active flag at the moment this
        // property is read, so that flag has to be set before the skin.
        if (!j.is_object() || !j.contains("picture") || !j["picture"].is_string()) {
          return r.fail("expected {\"picture\": path, \"color\": fallback colour}");
        }
        // Without "color" the fallback is white. Its alpha is dropped below, since the skins make
        // their fallback materials opaque.
        glm::vec4 colour(1.0f);
        if (j.contains("color") && !readColor(j["color"], colour, r)) return false;
        // Pictures of meshes shown at start decode at once in the background, the others when drawn.
        m.renderer->material =
            parts->skins.get(j["picture"].get<std::string>(), glm::vec3(colour), m.node().activeSelf());
        return true;
      });

  registry
      .add<GuideShape>("GuideShape",
                       [](Node& n) -> GuideShape& {
                         // The renderer has neither mesh nor material yet: "shape" gives the first
                         // and "material" the second, in either order.
                         auto& g = n.addComponent<GuideShape>();
                         g.renderer = &n.addComponent<MeshRenderer>();
                         return g;
                       })
      .property("shape",
                [](GuideShape& g, const json& j, PropertyReader& r) {
                  // "strip": a band from z = 0 to z = 1 (scaled along z to its length); "line":
                  // the same band with an even width of "pixels" on screen however far it
                  // runs; "ring": a circle outline; "disc": a filled circle. Sizes are [width or
                  // outer radius, inner radius].
                  const std::string kind = j.value("kind", "");
                  // Used when the file gives no "size": 0.1 wide, or 0.1 in outer radius with an
                  // inner radius of 0.
                  glm::vec2 size(0.1f, 0.0f);
                  if (j.contains("size") && !readValue(j["size"], size)) return r.fail("size: expected 2 numbers");
                  const float y = j.value("height", 0.0f);
                  if (kind == "strip") {
                    // Half the width goes to each side of the z axis, so the default 0.1 runs from
                    // x = -0.05 to 0.05 and the strip turns about its middle line.
                    const float h = size.x * 0.5f;
                    g.renderer->mesh = shapes::convexPolygon({{-h, 0.0f}, {h, 0.0f}, {h, 1.0f}, {-h, 1.0f}}, y);
                  } else if (kind == "line") {
                    // The "size" has no effect here: the width comes from "pixels", 3 when it
                    // isn't given.
                    g.renderer->mesh = shapes::line(y);
                    g.renderer->pixelWidth = j.value("pixels", 3.0f);
                  } else if (kind == "ring") {
                    // The file lists the outer radius first, but the mesh function takes the inner
                    // one first, hence the swap: a size of [0.5, 0.4] becomes `ring(0.4, 0.5, y)`.
                    g.renderer->mesh = shapes::ring(size.y, size.x, y);
                  } else if (kind == "disc") {
                    g.renderer->mesh = shapes::disc(size.x, y);
                  } else {
                    // A missing "kind" reads as an empty string and ends here too, with the mesh
                    // left unchanged.
                    return r.fail("expected {\"kind\": \"strip\", \"line\", \"ring\" or \"disc\", \"size\": [a, b]}");
                  }
                  return true;
                })
      .property("material", [parts](GuideShape& g, const json& j, PropertyReader& r) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
          return r.fail("expected {\"name\": shared material, \"color\": colour, \"picture\": path}");
        }
        // The material is found by name and may already be in use by other shapes. The picture and
        // colour set below therefore show on all of them, the last one read wins, and a shape that
        // gives only a name takes what the others set.
        g.renderer->material = parts->material(j["name"].get<std::string>());
        // A picture across the shape, tinted by the colour (the line's dark outline).
        if (j.contains("picture") && j["picture"].is_string()) {
          g.renderer->material->mainTexture =
              Texture::fromResource(parts->engine.resources, j["picture"].get<std::string>());
        }
        // Reads straight into the shared material's colour; without "color" the colour it already
        // has stays.
        if (j.contains("color")) return readColor(j["color"], g.renderer->material->color, r);
        return true;
      });
}

// The controller's operations for interface events; the controller is the one on "cueBall",
// found when an event first runs.
class ControllerOperations : public OperationTable {
 public:
  // Only the scene is kept, so this can be made before the scene has any nodes.
  explicit ControllerOperations(Scene& scene) : scene_(scene) {}

  // Answered from the table of operations, not from the controller, so a name can be checked while
  // the cue ball doesn't exist yet.
  bool hasOperation(std::string_view name) const override { return findOperation(name) != nullptr; }
  // With no controller in the scene the event is dropped without an error.
  void callOperation(std::string_view name, const OperationArgument& argument) override {
    if (mainScript* c = controller()) c->callOperation(name, argument);
  }
  bool hasField(std::string_view name) const override { return findField(name) != nullptr; }
  // Gives an empty value when there is no controller, so a reader must allow for one even if
  // `hasField` said yes.
  FieldValue readField(std::string_view name) const override {
    mainScript* c = controller();
    return c ? c->readField(name) : FieldValue{};
  }

 private:
  // Searched for on each call instead of being remembered, so no pointer is left behind when the
  // scene's nodes are replaced. Null when the node or its component is missing.
  mainScript* controller() const {
    Node* node = scene_.find("cueBall");
    return node ? node->getComponent<mainScript>() : nullptr;
  }
  Scene& scene_;
};

}  // namespace

// `copies` is handed on while it is still empty: `buildGameScene` gives it its source once the
// scene has loaded, through this same shared object.
void registerGameComponents(ComponentRegistry& registry, Engine& engine,
                            const std::shared_ptr<const SceneCopies>& copies) {
  // One set of parts per registry: the table functions copy the shared pointer, which keeps it
  // alive after this function returns.
  auto parts = std::make_shared<SceneParts>(engine);
  registerUiComponents(registry);
  registerMenuComponents(registry);
  registerControlsComponents(registry);
  registerRuleComponents(registry);
  registerPhysics(registry, engine);
  registerViewAndSound(registry, engine);
  registerTableParts(registry, parts);
  registerServicesComponents(registry, copies);
  registerControllerReferences(registry);
}

namespace {

// The screens every game has: each one's file must be there, so a missing one is reported by name
// instead of leaving the game without the screen.
const char* const kScreenFiles[] = {"about",
                                    "console",
                                    "enter_name",
                                    "enter_name_solo",
                                    "game_over",
                                    "game_over_solo",
                                    "help",
                                    "high_scores",
                                    "in_game",
                                    "in_game_controls",
                                    "main_menu",
                                    "main_menu1",
                                    "message_box",
                                    "mode_type_select",
                                    "pause",
                                    "rules",
                                    "select_avatar",
                                    "select_control",
                                    "select_cue",
                                    "settings",
                                    "snooker_red_select",
                                    "stats"};

}  // namespace

// Lists the files in the order they are to be loaded: the world, the canvas and the ads, then the
// screens by path. The required screens are listed without a look at the disk.
std::vector<std::filesystem::path> gameSceneFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files = {folder / "world.json", folder / "canvas.json", folder / "ads.json"};
  std::vector<std::filesystem::path> screens;
  for (const char* name : kScreenFiles) screens.push_back(folder / "screens" / (std::string(name) + ".json"));
  // Screens added beside those come too.
  std::error_code ec;
  // With the error code given, a folder that can't be opened yields no entries instead of an
  // exception, and the required screens remain in the list.
  for (const auto& entry : std::filesystem::directory_iterator(folder / "screens", ec)) {
    // The required screens turn up in the folder as well, and the search keeps them from being
    // listed twice. Paths compare equal because both sides start from the same `folder /
    // "screens"`.
    if (entry.path().extension() == ".json" && std::find(screens.begin(), screens.end(), entry.path()) == screens.end())
      screens.push_back(entry.path());
  }
  // A directory is read in no particular order, so sorting gives the same load order on each
  // machine. The three files above are not sorted and stay in front.
  std::sort(screens.begin(), screens.end());
  files.insert(files.end(), screens.begin(), screens.end());
  return files;
}

// Returns an object on failure too, never null: the caller learns of it from `ok` and `error`.
std::unique_ptr<GameScene> loadGameScene(Engine& engine, const std::filesystem::path& folder) {
  const std::filesystem::path from = folder.empty() ? engine.resources.root() / "scenes" : folder;
  std::string error;
  const auto sources = readSceneFiles(gameSceneFiles(from), error);
  if (!sources) {
    auto game = std::make_unique<GameScene>();
    game->error = error;
    log::error("the game's scene cannot be loaded: " + error);
    return game;
  }
  return buildGameScene(engine, *sources);
}

// The order matters: the registry must know the types and the operations must exist before the
// texts are loaded, and the record and the controller can be taken only afterwards.
std::unique_ptr<GameScene> buildGameScene(Engine& engine, const std::vector<SceneSource>& sources) {
  auto game = std::make_unique<GameScene>();
  // Made before the registry because the services' components take a share of it while
  // registering.
  game->copies = std::make_shared<SceneCopies>();
  registerGameComponents(game->registry, engine, game->copies);
  game->operations = std::make_unique<ControllerOperations>(engine.scene);
  SceneLoadResult loaded = loadSceneTexts(engine.scene, sources, game->registry, game->operations.get());
  if (!loaded.ok) {
    game->error = loaded.error;
    log::error("the game's scene cannot be loaded: " + loaded.error);
    return game;
  }
  game->record = std::move(loaded.record);
  // Comes after the record has been moved into `game`, so that the copies work from the record
  // that stays. They also get the operations as a plain pointer, which `game` owns.
  game->copies->setSource(game->record, game->registry, game->operations.get());
  Node* cueBall = engine.scene.find("cueBall");
  // A missing node and a node without the component both end as null and are reported by the same
  // error.
  game->controller = cueBall ? cueBall->getComponent<mainScript>() : nullptr;
  if (!game->controller) {
    game->error = "the scene has no \"cueBall\" with its mainScript";
    log::error("the game's scene cannot be played: " + game->error);
    return game;
  }
  // Set only here, after the load and the controller check, so each early return above leaves it
  // unset.
  game->ok = true;
  return game;
}

// Does two jobs: it registers how the main scene is to be loaded later, then loads the small
// loading scene now. The main scene's outcome goes into `main`, the loading scene's is returned.
std::unique_ptr<GameScene> loadLoadingScene(Engine& engine, const GameSceneSlot& main,
                                            const std::filesystem::path& folder) {
  const std::filesystem::path from = folder.empty() ? engine.resources.root() / "scenes" : folder;
  // The load is split in two. This outer function only reads files and touches neither engine nor
  // scene; the function it returns builds the nodes with the engine it is given.
  engine.app.registerScene(std::string(Loading1::MAIN_SCENE), [from, main]() -> SceneActivation {
    std::string error;
    auto sources = readSceneFiles(gameSceneFiles(from), error);
    // The texts, the error and the slot are captured by value, because the outer function's
    // variables are gone when this runs.
    return [sources = std::move(sources), error, main](Engine& e) {
      if (!sources) {
        *main = std::make_unique<GameScene>();
        (*main)->error = error;
        log::error("the game's scene cannot be loaded: " + error);
        // The failure is told twice: false goes to whoever activates the scene, and the text stays
        // in the slot's `GameScene`.
        return false;
      }
      *main = buildGameScene(e, *sources);
      return (*main)->ok;
    };
  });
  // The loading scene is interface (with its idle animations) and services only.
  auto loading = std::make_unique<GameScene>();
  // Only these three groups are registered, so the loading scene's files can't use physics, table,
  // rule or controls types.
  registerUiComponents(loading->registry);
  registerMenuComponents(loading->registry);
  registerServicesComponents(loading->registry, nullptr);
  // No operations are passed, as the loading scene has no controller to run them.
  SceneLoadResult loaded =
      loadSceneFiles(engine.scene, {from / "loading.json", from / "ads.json"}, loading->registry, nullptr);
  if (!loaded.ok) {
    loading->error = loaded.error;
    log::error("the loading scene cannot be loaded: " + loaded.error);
    return loading;
  }
  // The record is kept with the returned object, as for the main scene, since `loaded` ends with
  // this function.
  loading->record = std::move(loaded.record);
  loading->ok = true;
  return loading;
}

}  // namespace baize
