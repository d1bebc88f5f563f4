/*
 * Turns JSON scene descriptions into live nodes and components, builds further copies of described
 * objects, and checks a loaded scene against what a game needs. The load functions and
 * instantiateFromFile each create a one-use Loader, which works in stages: gather layers and
 * defaults, build nodes and components, read properties, switch the top objects on. The stages
 * share the lists of built roots and pending components, and an error at any stage destroys the
 * roots built so far. What the load learned ends up in a SceneRecord, which later copies and the
 * contract check read.
 */
#include "platform/scene/scene_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/net/json_text.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene.h"

namespace baize {

namespace {

using nlohmann::json;

// A component that exists but whose properties are still unread. `source` points into a parsed
// document, or into the temporary description in copy(), so that JSON must outlive readAll().
struct PendingComponent {
  Node* node;
  const json* source;
  Component* component;
  const ComponentType* type;
  // The name of the file that described the component. Properties are read after every file is
  // built, when the loader's own source_ has moved on to the last one.
  std::string_view file;
};

class Loader {
 public:
  Loader(Scene& scene, const ComponentRegistry& registry, OperationTable* operations, std::string_view source)
      : scene_(scene), registry_(registry), reader_(scene, operations), source_(source) {
    // The map is still empty here; readLayers() or copy() fills it later. The reader holds its
    // address, so record_ may be moved away only after the last property is read.
    reader_.setLayers(&record_.layers);
  }

  // The first loop only parses and checks, so a malformed file is reported before any node exists,
  // and an object in the first file can use a layer name declared in the last.
  SceneLoadResult run(const std::vector<SceneSource>& sources) {
    std::vector<const json*> docs;
    for (const SceneSource& src : sources) {
      source_ = src.name;
      std::string why;
      std::optional<json> parsed = parseJsonText(src.text, why, JsonComments::Allowed);
      if (!parsed) return failed(why);
      auto owned = std::make_shared<json>(std::move(*parsed));
      // The record shares ownership because record_.objects, defaults_ and pending_ hold plain
      // pointers into the document. They stay valid when the record is moved to the caller, as the
      // JSON itself does not move.
      record_.documents.push_back(owned);
      const json& doc = *owned;
      if (!doc.is_object()) return failed("expected an object with \"objects\"");
      // Unknown top-level fields are errors, so a misspelt "defaults" is reported instead of
      // silently having no effect.
      for (const auto& [key, value] : doc.items()) {
        if (key != "objects" && key != "layers" && key != "parent" && key != "defaults") {
          return failed("unknown field '" + key + "'");
        }
      }
      if (doc.contains("parent") && !doc["parent"].is_string()) return failed("\"parent\" must be an object path");
      if (doc.contains("layers") && !readLayers(doc["layers"])) return failed(error_);
      if (doc.contains("defaults") && !readDefaults(doc["defaults"])) return failed(error_);
      if (!doc.contains("objects") || !doc["objects"].is_array()) return failed("expected a list \"objects\"");
      docs.push_back(&doc);
    }
    for (std::size_t i = 0; i < docs.size(); ++i) {
      source_ = sources[i].name;
      // A file may place its objects under an object of an earlier file (the screens under the
      // interface root).
      Node* parent = nullptr;
      std::string parentPath;
      if (docs[i]->contains("parent")) {
        parentPath = (*docs[i])["parent"].get<std::string>();
        // Files are built in order, so this finds only what already stands in the scene: an object
        // of a later file fails here.
        parent = scene_.find(parentPath);
        if (!parent) return failed("\"parent\": no object at '" + parentPath + "'");
      }
      // Objects are recorded by their full path: with "parent" set to "UI", an object "Menu"
      // becomes "UI/Menu".
      for (const auto& obj : (*docs[i])["objects"]) {
        if (!build(obj, parent, parentPath, true)) return failed(error_);
      }
    }
    // Runs once for all files together, since a property may refer to an object of any of them.
    if (!readAll()) return failed(error_);
    // Everything is in place: switching the objects on wakes their components.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->setActive(rootsActive_[i]);
    SceneLoadResult result;
    record_.roots = roots_;
    result.ok = true;
    result.record = std::move(record_);
    return result;
  }

  // Builds `obj` again under `parent` as `name`, with the layer names of `record`.
  Node* copy(const json& obj, const SceneRecord& record, Node& parent, const std::string& name, std::string& error) {
    // Assigned into the same map the reader was given in the constructor, so layer names resolve
    // as they did in the first load.
    record_.layers = record.layers;
    for (const auto& doc : record.documents) {
      if (doc->contains("defaults") && !readDefaults((*doc)["defaults"])) {
        error = error_;
        return nullptr;
      }
    }
    // A private copy, because the record's description must keep its name. The pending components
    // point into it, so readAll() has to finish before this function returns.
    json renamed = obj;
    renamed["name"] = name;
    // Built as a top object, so the copy stays off until its properties are read, and with `keep`
    // false, so no pointer to the temporary is recorded.
    const bool built = build(renamed, &parent, parent.path(), true, false) && readAll();
    if (!built) {
      scene_.destroyImmediate(roots_);
      error = error_;
      return nullptr;
    }
    // One top object was built, so index 0 is the copy; its children are not in roots_.
    roots_[0]->setActive(rootsActive_[0]);
    return roots_[0];
  }

 private:
  SceneLoadResult failed(const std::string& why) {
    // The roots of later files may sit under those of earlier ones: they go together.
    scene_.destroyImmediate(std::move(roots_));
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly and no pointer
    // to a destroyed node remains.
    roots_.clear();
    SceneLoadResult r;
    r.error = std::string(source_) + ": " + why;
    return r;
  }

  // Components are read in the order they were built, parents before children. source_ is set back
  // to each one's file so that failed() names the right one.
  bool readAll() {
    for (const PendingComponent& p : pending_) {
      source_ = p.file;
      if (!readProperties(p)) return false;
    }
    return true;
  }

  // Returns false so that a caller can store the reason and give up in one statement; run() adds
  // the file name through failed(), while copy() passes the reason on as it is.
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  bool readLayers(const json& layers) {
    if (!layers.is_object()) return fail("\"layers\" must map names to layer numbers");
    for (const auto& [name, number] : layers.items()) {
      if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() > 31) {
        return fail("layer '" + name + "' must be a number from 0 to 31");
      }
      // emplace() keeps an existing entry. If one file says "Balls" is 8 and another 9, `added` is
      // false and it->second is 8, so the load fails; a second 8 is accepted.
      const auto [it, added] = record_.layers.emplace(name, number.get<int>());
      if (!added && it->second != number.get<int>()) {
        return fail("layer '" + name + "' is " + std::to_string(it->second) + " in another file");
      }
    }
    return true;
  }

  // Properties every component of a type gets, before its own ("Button": every button's click
  // sound); a component opts out with "defaults": false.
  bool readDefaults(const json& defaults) {
    if (!defaults.is_object()) return fail("\"defaults\" must map component types to their properties");
    for (const auto& [type, properties] : defaults.items()) {
      if (!registry_.find(type)) return fail("\"defaults\": unknown component type '" + type + "'");
      if (!properties.is_object()) return fail("\"defaults\": '" + type + "' must map properties to values");
      // A type may have defaults in one file only, even if a second file would give the same
      // values; there is no merging.
      if (!defaults_.emplace(type, &properties).second) return fail("\"defaults\" for '" + type + "' given twice");
    }
    return true;
  }

  // Builds `obj` and its children under `parent` (the root when null); `top` objects stay off
  // until the whole load is done. `keep` records the description for later copies.
  bool build(const json& obj, Node* parent, const std::string& parentPath, bool top, bool keep = true) {
    if (!obj.is_object()) return fail("an object under '" + parentPath + "' is not a JSON object");
    if (!obj.contains("name") || !obj["name"].is_string() || obj["name"].get<std::string>().empty()) {
      return fail("an object under '" + (parentPath.empty() ? std::string("the root") : parentPath) + "' has no name");
    }
    const std::string name = obj["name"].get<std::string>();
    if (name.find('/') != std::string::npos) return fail("object name '" + name + "' contains '/'");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto where = [&](const std::string& field) { return "object '" + path + "' field '" + field + "': "; };

    // A child a component has already built (a procedural part) is extended, not duplicated.
    Node* built = parent ? componentBuiltChild(*parent, name) : nullptr;
    // Three cases: extend the part a component built, add a child to the parent, or add a
    // top-level node under the scene's root.
    Node& node = built ? *built : parent ? parent->createChild(name) : scene_.createNode(name);
    if (!built) made_.insert(&node);
    // A copy's description is a temporary; only the files' own objects are kept.
    if (keep) record_.objects[path] = &obj;
    bool active = true;
    bool activeGiven = false;
    if (top) {
      // Off until the whole file is read, so nothing wakes half-built.
      node.setActive(false);
      roots_.push_back(&node);
      rootsActive_.push_back(true);
    }
    for (const auto& [key, value] : obj.items()) {
      // The name is already read; components and children wait until after the loop, so they are
      // created on a node whose tag, layer and transform are set.
      if (key == "name" || key == "components" || key == "children") continue;
      if (key == "tag") {
        if (!value.is_string()) return fail(where(key) + "expected a text");
        node.setTag(value.get<std::string>());
      } else if (key == "layer") {
        // Stays -1 for a value that is neither text nor integer, such as true, so the range check
        // below rejects that as well.
        int layer = -1;
        if (value.is_string()) {
          auto it = record_.layers.find(value.get<std::string>());
          if (it == record_.layers.end()) return fail(where(key) + "no layer named '" + value.get<std::string>() + "'");
          layer = it->second;
        } else if (value.is_number_integer()) {
          layer = value.get<int>();
        }
        if (layer < 0 || layer > 31) return fail(where(key) + "expected a layer name or a number from 0 to 31");
        node.setLayer(layer);
      } else if (key == "active") {
        if (!readValue(value, active)) return fail(where(key) + "expected true or false");
        activeGiven = true;
      } else if (key == "position" || key == "rotation" || key == "scale") {
        glm::vec3 v;
        if (!readValue(value, v)) return fail(where(key) + "expected a list of 3 numbers");
        if (key == "position")
          node.setLocalPosition(v);
        else if (key == "rotation")
          node.setLocalEulerAngles(v);
        else
          node.setLocalScale(v);
      } else {
        return fail(where(key) + "unknown field");
      }
    }
    // A top object only notes its wish for later. A part built by a component keeps the activity
    // it has unless the file gives "active"; other nodes get the file's value, or true.
    if (top)
      rootsActive_.back() = active;
    else if (!built || activeGiven)
      node.setActive(active);

    // Components come before children, so a part that a component builds while being created is
    // there for componentBuiltChild() to find.
    if (obj.contains("components")) {
      const json& list = obj["components"];
      if (!list.is_array()) return fail(where("components") + "expected a list");
      for (const auto& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          return fail(where("components") + "each component needs a \"type\"");
        }
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = registry_.find(typeName);
        if (!type) return fail(where("components") + "unknown component type '" + typeName + "'");
        Component& made = type->create(node);
        // Only queued: a property may refer to an object that is not built yet.
        pending_.push_back({&node, &c, &made, type, source_});
      }
    }
    if (obj.contains("children")) {
      const json& list = obj["children"];
      if (!list.is_array()) return fail(where("children") + "expected a list");
      for (const auto& child : list) {
        if (!build(child, &node, path, false, keep)) return false;
      }
    }
    return true;
  }

  // The child `name` of `parent` that no file object made, or null.
  Node* componentBuiltChild(const Node& parent, const std::string& name) const {
    for (const auto& child : parent.children()) {
      // Without the made_ test, two children named "Row" in a file would collapse into one node.
      // The first is in made_, so the second gets a node of its own.
      if (child->name() == name && !made_.count(child.get())) return child.get();
    }
    return nullptr;
  }

  // Defaults are applied first and the component's own values after them, so a property given in
  // both places ends with its own value. "defaults": true means the same as leaving it out.
  bool readProperties(const PendingComponent& p) {
    const std::string path = p.node->path();
    const auto optOut = p.source->find("defaults");
    if (optOut != p.source->end() && !optOut->is_boolean()) {
      return fail("object '" + path + "' field '" + p.type->name + ".defaults': expected true or false");
    }
    const auto defaults = defaults_.find(p.type->name);
    if (defaults != defaults_.end() && (optOut == p.source->end() || optOut->get<bool>())) {
      if (!readProperties(p, *defaults->second, path, " (defaults)")) return false;
    }
    return readProperties(p, *p.source, path, "");
  }

  // Reads `properties` into the pending component; `origin` marks where bound operations came from.
  bool readProperties(const PendingComponent& p, const json& properties, const std::string& path,
                      const std::string& origin) {
    // The JSON library keeps object keys sorted, so properties are applied in alphabetical order
    // and not as written in the file. A property's reader must not count on file order.
    for (const auto& [key, value] : properties.items()) {
      if (key == "type" || key == "defaults") continue;
      const std::string field = p.type->name + "." + key;
      auto it = p.type->properties.find(key);
      if (it == p.type->properties.end()) return fail("object '" + path + "' field '" + field + "': unknown property");
      // One reader serves every component, so an old message must not turn up in this property's
      // error.
      reader_.clearError();
      if (!it->second(*p.component, value, reader_)) {
        return fail("object '" + path + "' field '" + field + "': " + reader_.error());
      }
      // Recorded only once the value was read, and for defaults too, so a default satisfies a
      // contract reference. An operation bound by onClick of a Button at "Menu/Play" is noted at
      // "Menu/Play.Button.onClick", with " (defaults)" added if it came from there.
      record_.properties.push_back({path, p.type->name, key});
      for (std::string& op : reader_.takeBoundOperations())
        record_.operations.push_back({std::move(op), path + "." + field + origin});
    }
    return true;
  }

  Scene& scene_;
  const ComponentRegistry& registry_;
  PropertyReader reader_;
  // A view of the name that starts error messages; it points into the caller's sources, which must
  // outlive the load.
  std::string_view source_;
  std::string error_;
  std::vector<Node*> roots_;
  // Runs parallel to roots_: entry i is the activity roots_[i] gets at the end, so both must grow
  // together.
  std::vector<bool> rootsActive_;
  std::vector<PendingComponent> pending_;
  // Nodes this loader created itself; a child missing from it counts as built by a component.
  std::set<const Node*> made_;
  std::map<std::string, const json*, std::less<>> defaults_;
  SceneRecord record_;
};

// Walks the whole subtree including `node` itself, and counts inactive nodes as well.
void collectTags(const Node& node, std::set<std::string>& tags, std::set<int>& layers) {
  tags.insert(node.tag());
  layers.insert(node.layer());
  for (const auto& child : node.children()) collectTags(*child, tags, layers);
}

}  // namespace

SceneLoadResult loadSceneText(Scene& scene, std::string_view text, const ComponentRegistry& registry,
                              OperationTable* operations, std::string_view source) {
  return Loader(scene, registry, operations, source).run({{std::string(text), std::string(source)}});
}

// An empty list succeeds with an empty record.
SceneLoadResult loadSceneTexts(Scene& scene, const std::vector<SceneSource>& sources, const ComponentRegistry& registry,
                               OperationTable* operations) {
  return Loader(scene, registry, operations, "scene").run(sources);
}

namespace {

// Reads the bytes unchanged. Messages later show only the file name without its folder, whereas
// unreadable() gives the whole path.
bool readFile(const std::filesystem::path& file, SceneSource& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = {text.str(), file.filename().string()};
  return true;
}

SceneLoadResult unreadable(const std::filesystem::path& file) {
  SceneLoadResult r;
  r.error = file.string() + ": cannot be read";
  return r;
}

}  // namespace

SceneLoadResult loadSceneFile(Scene& scene, const std::filesystem::path& file, const ComponentRegistry& registry,
                              OperationTable* operations) {
  return loadSceneFiles(scene, {file}, registry, operations);
}

// Every file is read before loading starts, so one that cannot be opened leaves the scene
// untouched.
SceneLoadResult loadSceneFiles(Scene& scene, const std::vector<std::filesystem::path>& files,
                               const ComponentRegistry& registry, OperationTable* operations) {
  std::vector<SceneSource> sources(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!readFile(files[i], sources[i])) return unreadable(files[i]);
  }
  return loadSceneTexts(scene, sources, registry, operations);
}

// `path` is looked up among the recorded descriptions, not in the live scene, so it works even
// after the original node is gone. The copy's own record is dropped: its path, properties and
// operations are not added to `record`.
Node* instantiateFromFile(Scene& scene, const SceneRecord& record, std::string_view path, Node& parent,
                          const std::string& name, const ComponentRegistry& registry, OperationTable* operations,
                          std::string& error) {
  auto it = record.objects.find(path);
  if (it == record.objects.end()) {
    error = "the scene file has no object '" + std::string(path) + "'";
    return nullptr;
  }
  return Loader(scene, registry, operations, "copy").copy(*it->second, record, parent, name, error);
}

// Paths, tags and layer use are checked on the scene as it is now; layer names, set properties and
// bound operations come from the record of the load. It collects every lack and does not stop at
// the first.
std::vector<std::string> checkSceneContract(Scene& scene, const SceneRecord& record, const SceneContract& contract,
                                            const OperationTable* table) {
  std::vector<std::string> missing;
  for (const std::string& path : contract.paths) {
    if (!scene.find(path)) missing.push_back("no object at '" + path + "'");
  }
  std::set<std::string> tags;
  std::set<int> layers;
  collectTags(scene.root(), tags, layers);
  for (const std::string& tag : contract.tags) {
    if (!tags.count(tag)) missing.push_back("no object tagged '" + tag + "'");
  }
  // A layer must be both declared and used: if "Balls" is 8 in the record but no node is on layer
  // 8, the second message is given.
  for (const std::string& layer : contract.layers) {
    auto it = record.layers.find(layer);
    if (it == record.layers.end())
      missing.push_back("no layer named '" + layer + "'");
    else if (!layers.count(it->second))
      missing.push_back("no object on layer '" + layer + "'");
  }
  for (const auto& ref : contract.references) {
    bool set = false;
    for (const auto& p : record.properties) {
      set = set || (p.path == ref.path && p.component == ref.component && p.property == ref.property);
    }
    if (!set) missing.push_back("'" + ref.path + "' does not set " + ref.component + "." + ref.property);
  }
  for (const std::string& op : contract.operations) {
    bool bound = false;
    for (const auto& b : record.operations) bound = bound || b.operation == op;
    if (!bound) missing.push_back("no interface event calls '" + op + "'");
    if (table && !table->hasOperation(op)) missing.push_back("the game has no operation '" + op + "'");
  }
  // The reverse check: every bound operation must exist, even one the contract does not mention.
  // One that is bound in two places gives two lines, each naming its place.
  if (table) {
    for (const auto& b : record.operations) {
      if (!table->hasOperation(b.operation))
        missing.push_back(b.where + " calls unknown operation '" + b.operation + "'");
    }
  }
  return missing;
}

}  // namespace baize
