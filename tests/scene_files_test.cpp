// Several scene files read as one scene: references and layer names across files, files placed
// under another file's objects, procedural parts the files extend, and mistakes that undo it all.
#include <gtest/gtest.h>

#include "platform/scene/behaviour.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_file.h"
#include "support/headless_app.h"

namespace baize {
namespace {

// A controller in one file that points at objects of another and reads a layer mask.
class Pointer : public Behaviour {
 public:
  std::string_view typeName() const override { return "Pointer"; }
  Node* target = nullptr;
  int mask = 0;
  bool targetSetAtAwake = false;

 protected:
  // Notes whether the target was set at the moment of waking. Looking at the pointer after loading
  // could not tell a reference set in time from one set too late.
  void awake() override { targetSetAtAwake = target != nullptr; }
};

// A procedural part: it builds the children "pocket0" and "pocket1" as soon as it is created.
class Builder : public Component {
 public:
  std::string_view typeName() const override { return "Builder"; }
};

// A behaviour a file puts on a procedural child.
class Marker : public Component {
 public:
  std::string_view typeName() const override { return "Marker"; }
  int value = 0;
};

struct SceneFilesFixture {
  SceneFilesFixture() {
    // The mask goes through a property with its own reader, because the file gives a list of layer
    // names that must be turned into bits. The reader writes the result straight into the
    // component and reports names it does not know.
    registry.add<Pointer>("Pointer")
        .reference<Node>("target", &Pointer::target)
        .property("mask",
                  [](Pointer& p, const nlohmann::json& j, PropertyReader& r) { return r.layerMask(j, p.mask); });
    // This factory replaces plain construction: it makes the two children first and then adds the
    // component. They therefore exist on the node by the time the file's own children are matched
    // against them.
    registry.add<Builder>("Builder", [](Node& n) -> Builder& {
      n.createChild("pocket0");
      n.createChild("pocket1");
      return n.addComponent<Builder>();
    });
    registry.add<Marker>("Marker").field<int>("value", &Marker::value);
  }
  SceneLoadResult load(const std::vector<SceneSource>& sources) {
    // No operation table is passed, as the scenes in these tests bind no interface events.
    return loadSceneTexts(app.scene(), sources, registry, nullptr);
  }
  testing::HeadlessApp app;
  ComponentRegistry registry;
};

// The target lies in kScreen, which is read two files later, so it cannot be found while this file
// is being read. References have to wait until all the objects exist.
constexpr const char* kWorld = R"({
  "layers": {"balls": 8, "cushions": 9},
  "objects": [
    {"name": "cueBall", "layer": "balls",
     "components": [{"type": "Pointer", "target": "Canvas/AllParent/MainMenu/Play", "mask": ["balls", "cushions"]}]}
  ]})";
constexpr const char* kCanvas = R"({"objects": [{"name": "Canvas", "children": [{"name": "AllParent"}]}]})";
constexpr const char* kScreen = R"({
  "parent": "Canvas/AllParent",
  "objects": [{"name": "MainMenu", "active": false, "layer": "cushions", "children": [{"name": "Play"}]}]})";

TEST(SceneFiles, ReferencesReachObjectsOfLaterFilesAndScreensGoUnderTheirParent) {
  SceneFilesFixture f;
  // The order of the sources counts for parents: kScreen goes under Canvas/AllParent, so kCanvas
  // must come before it. References have no such limit.
  const SceneLoadResult r = f.load({{kWorld, "world.json"}, {kCanvas, "canvas.json"}, {kScreen, "main_menu.json"}});
  ASSERT_TRUE(r.ok) << r.error;

  Node* play = f.app.scene().find("Canvas/AllParent/MainMenu/Play");
  ASSERT_NE(play, nullptr);
  auto* pointer = f.app.scene().find("cueBall")->getComponent<Pointer>();
  EXPECT_EQ(pointer->target, play);
  EXPECT_TRUE(pointer->targetSetAtAwake);
  // Layers 8 and 9 give 256 + 512 = 768, so both names in the list must have added their bit.
  EXPECT_EQ(pointer->mask, (1 << 8) | (1 << 9));
  // A layer declared in the first file names the layer of an object in the third.
  EXPECT_EQ(play->parent()->layer(), 9);
  // The screen keeps its own "active": false under its parent.
  EXPECT_FALSE(play->parent()->activeSelf());
  EXPECT_TRUE(f.app.scene().find("Canvas/AllParent")->activeInHierarchy());
  // The record covers every file.
  EXPECT_EQ(r.record.roots.size(), 3u);
  EXPECT_TRUE(r.record.objects.count("Canvas/AllParent/MainMenu/Play"));
}

TEST(SceneFiles, AMistakeInAnyFileLeavesNothingAndNamesThatFile) {
  struct Case {
    const char* what;
    const char* second;
    const char* message;
  };
  // The first file declares layer balls as 8 and makes one object, so each second file fails after
  // something has already been read. The object A must vanish along with it.
  const Case cases[] = {
      {"a layer numbered differently", R"({"layers": {"balls": 3}, "objects": []})",
       "second.json: layer 'balls' is 8 in another file"},
      {"a parent no earlier file has", R"({"parent": "Nowhere", "objects": [{"name": "X"}]})",
       "second.json: \"parent\": no object at 'Nowhere'"},
      {"a reference to nothing",
       R"({"objects": [{"name": "P", "components": [{"type": "Pointer", "target": "No/Such"}]}]})",
       "second.json: object 'P' field 'Pointer.target': no object at 'No/Such'"},
      {"a mask naming an unknown layer",
       R"({"objects": [{"name": "P", "components": [{"type": "Pointer", "mask": ["walls"]}]}]})",
       "second.json: object 'P' field 'Pointer.mask': no layer named 'walls'"},
  };
  for (const Case& c : cases) {
    SceneFilesFixture f;
    const SceneLoadResult r =
        f.load({{R"({"layers": {"balls": 8}, "objects": [{"name": "A"}]})", "first.json"}, {c.second, "second.json"}});
    EXPECT_FALSE(r.ok) << c.what;
    // The whole message is compared, so the file named in front must be the one with the mistake
    // and not the first one read.
    EXPECT_EQ(r.error, c.message) << c.what;
    EXPECT_TRUE(f.app.scene().root().children().empty()) << c.what;
  }
}

TEST(SceneFiles, AMistakeInAScreenUnderAnotherFilesObjectLeavesNothingAndNamesTheScreen) {
  SceneFilesFixture f;
  // The only mistake is a scale of two numbers where three are needed. The object is reported by
  // its full path in the joined scene, including the parent that came from another file.
  const char* broken = R"({"parent": "Canvas/AllParent", "objects": [{"name": "Pause", "scale": [1, 2]}]})";
  const SceneLoadResult r =
      f.load({{kWorld, "world.json"}, {kCanvas, "canvas.json"}, {kScreen, "main_menu.json"}, {broken, "pause.json"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "pause.json: object 'Canvas/AllParent/Pause' field 'scale': expected a list of 3 numbers");
  EXPECT_TRUE(f.app.scene().root().children().empty());
}

TEST(SceneFiles, TooDeepANestingIsRefusedBeforeAnyObjectIsBuilt) {
  SceneFilesFixture f;
  std::string deep = R"({"objects": [)";
  // Each round opens an object and a list, two levels, on top of the outer two. The limit of 64 is
  // passed at the 32nd round, far short of 30000. The closing loop balances every bracket, so
  // depth is the only thing wrong with the text.
  for (int i = 0; i < 30000; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 30000; ++i) deep += "]}";
  deep += "]}";
  const SceneLoadResult r = f.load({{deep, "deep.json"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "deep.json: JSON nests deeper than 64 levels");
  EXPECT_TRUE(f.app.scene().root().children().empty());
}

TEST(SceneFiles, AFileExtendsThePartsAProceduralComponentBuilt) {
  SceneFilesFixture f;
  // The child pocket1 matches a part the Builder made, so the file's position and Marker go onto
  // that part. The two "legs" match no built part and must not be merged with each other.
  const SceneLoadResult r = f.load({{R"({"objects": [{"name": "table", "components": [{"type": "Builder"}],
      "children": [{"name": "pocket1", "position": [1, 2, 3], "components": [{"type": "Marker", "value": 4}]},
                   {"name": "legs"}, {"name": "legs"}]}]})",
                                     "world.json"}});
  ASSERT_TRUE(r.ok) << r.error;
  Node* table = f.app.scene().find("table");
  // pocket0, pocket1 (extended, not doubled) and the file's two "legs", each its own object.
  ASSERT_EQ(table->children().size(), 4u);
  Node* pocket = f.app.scene().find("table/pocket1");
  ASSERT_NE(pocket->getComponent<Marker>(), nullptr);
  EXPECT_EQ(pocket->getComponent<Marker>()->value, 4);
  EXPECT_EQ(pocket->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(pocket->activeInHierarchy());
  // Children new in the file follow the built ones, so the pockets hold places 0 and 1 and the
  // legs 2 and 3.
  EXPECT_EQ(table->children()[2]->name(), "legs");
  EXPECT_EQ(table->children()[3]->name(), "legs");
}

}  // namespace
}  // namespace baize
