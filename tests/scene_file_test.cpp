// Scene files: a menu and a controller read from a file, its bindings calling game operations by
// name, each kind of mistake rejected with a message naming the object and field, and the contract.
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/scene/component_registry.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_components.h"
#include "support/ui_fixture.h"

namespace baize {
namespace {

// A controller holding references the scene hands it; it notes what it saw when it woke.
class TestController : public Behaviour {
 public:
  std::string_view typeName() const override { return "TestController"; }
  // These pointers refer to objects the scene owns, so nothing here frees them. The registrations
  // in SceneFileFixture say how a file fills them, and the initial values are what a property
  // keeps when nothing sets it.
  Label* title = nullptr;
  std::vector<Button*> buttons;
  Node* menu = nullptr;
  int ballsLayerMask = 0;
  std::string titleSeenAtAwake;

 protected:
  // The pointer is tested before use, so waking before the references are set records "(none)"
  // instead of reading through null. The first test would then find that text in place of the
  // title.
  void awake() override { titleSeenAtAwake = title ? title->text : "(none)"; }
};

// The game's operations as a test sees them: every call recorded.
class RecordingOperations : public OperationTable {
 public:
  // Compares by content against a fixed list. The names "startGam", "clik" and "onClickSpinBtn"
  // used in the tests below must stay out of it, because those tests need a false answer for them.
  bool hasOperation(std::string_view name) const override {
    for (const char* known : {"switchScreen", "askCloseGame", "setVolume", "onSoundEnabledToggle",
                              "onMusicSliderValueChange", "onClickStartGameBtn"}) {
      if (name == known) return true;
    }
    return false;
  }
  // The name arrives as a view, so it is copied into a string that can outlive the call. Appending
  // keeps the calls in order, which the check of Quit's two operations relies on.
  void callOperation(std::string_view name, const OperationArgument& argument) override {
    calls.emplace_back(std::string(name), argument);
  }
  bool hasField(std::string_view) const override { return false; }
  FieldValue readField(std::string_view) const override { return {}; }
  std::vector<std::pair<std::string, OperationArgument>> calls;
};

struct SceneFileFixture : testing::UiFixture {
  SceneFileFixture() {
    // The fixture's own canvas is not wanted: the file brings one.
    app.scene().destroyImmediate(*canvasNode);
    registerUiComponents(registry);
    // The strings are the property names a file uses, and the member pointers or the setter say
    // where each value goes. The buttons arrive as a vector by value and are moved in. A new
    // member needs a line here before a file can set it.
    registry.add<TestController>("TestController")
        .reference<Label>("title", &TestController::title)
        .references<Button>("buttons", [](TestController& c, std::vector<Button*> b) { c.buttons = std::move(b); })
        .reference<Node>("menu", &TestController::menu)
        .field<int>("ballsLayerMask", &TestController::ballsLayerMask);
  }
  // The data folder is worked out from the path of this source as the compiler was given it. An
  // absolute path works from any directory; a relative one is resolved against the directory the
  // tests run in.
  SceneLoadResult loadFixture() {
    return loadSceneFile(app.scene(), std::filesystem::path(__FILE__).parent_path() / "data" / "ui_test_scene.json",
                         registry, &ops);
  }
  ComponentRegistry registry;
  // The loader receives the address of this table and taps made after loading still record into
  // it, so it lives in the fixture and not inside loadFixture.
  RecordingOperations ops;
};

TEST(SceneFile, BuildsObjectsWithTheirComponentsAndReferences) {
  SceneFileFixture f;
  const SceneLoadResult r = f.loadFixture();
  // Stops the test on a failed load, since the lines below look objects up and read through the
  // results.
  ASSERT_TRUE(r.ok) << r.error;

  Node* ball = f.app.scene().find("cueBall");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->tag(), "ballTag");
  EXPECT_EQ(ball->layer(), 8);
  EXPECT_FLOAT_EQ(ball->position().y, 13.95f);
  auto* controller = ball->getComponent<TestController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->menu, f.app.scene().find("Canvas/Menu"));
  ASSERT_EQ(controller->buttons.size(), 2u);
  // Comparing node addresses at index 1 checks the order of the list as well as its contents: Quit
  // must be the second button.
  EXPECT_EQ(&controller->buttons[1]->node(), f.app.scene().find("Canvas/Menu/Quit"));
  // 256 is 1 << 8, a mask with only the bit of layer 8 set, the same layer the ball is on.
  EXPECT_EQ(controller->ballsLayerMask, 256);
  // Components wake only once the whole file is read, so references are already set.
  EXPECT_EQ(controller->titleSeenAtAwake, "<color=#F2B233>BAIZE</color>");

  // The lookup has to reach objects that are switched off: Stats is inactive, yet find must return
  // it or this line would read through null.
  EXPECT_FALSE(f.app.scene().find("Canvas/Menu/Stats")->activeSelf());
  auto* toggle = f.app.scene().find("Canvas/Menu/Sound")->getComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  // The toggle is off, so its check mark must already be invisible after loading, without a click
  // to bring the two into step.
  EXPECT_EQ(f.app.scene().find("Canvas/Menu/Sound/Check")->getComponent<Image>()->visibility, 0.0f);
  // The record keeps a layer name even when no object uses that layer. ReportsEverythingMissing
  // depends on this, since there "cushions" is known but has no objects.
  EXPECT_EQ(r.record.layers.at("cushions"), 9);
}

TEST(SceneFile, InterfaceEventsCallGameOperationsByName) {
  SceneFileFixture f;
  ASSERT_TRUE(f.loadFixture().ok);
  f.app.step();

  // Heights count upward. The centre is at 360, so 360 + 60 = 420 hits Play, while Quit at 320
  // lies 40 below the centre.
  f.app.tap({640, 420});  // Play, 60 above the centre
  ASSERT_EQ(f.ops.calls.size(), 1u);
  EXPECT_EQ(f.ops.calls[0].first, "switchScreen");
  // std::get throws if the argument holds another type, so this checks that the file's argument
  // arrived as a string and not only what it says.
  EXPECT_EQ(std::get<std::string>(f.ops.calls[0].second), "ModeTypeSelect");

  // The journal is emptied before each new group of taps, so the counts and indexes that follow
  // refer to that group alone.
  f.ops.calls.clear();
  f.app.tap({640, 320});  // Quit: two operations, in the order bound
  ASSERT_EQ(f.ops.calls.size(), 2u);
  EXPECT_EQ(f.ops.calls[0].first, "askCloseGame");
  EXPECT_FLOAT_EQ(std::get<float>(f.ops.calls[1].second), 0.25f);

  // Value events pass their own value when the file gives no argument.
  f.ops.calls.clear();
  f.app.tap({440, 200});  // Sound
  f.app.tap({640, 200});  // Music, a quarter along
  ASSERT_EQ(f.ops.calls.size(), 2u);
  EXPECT_EQ(f.ops.calls[0].first, "onSoundEnabledToggle");
  // The file loads this toggle switched off, so one tap turns it on and the event must carry true,
  // the value after the change.
  EXPECT_TRUE(std::get<bool>(f.ops.calls[0].second));
  EXPECT_EQ(f.ops.calls[1].first, "onMusicSliderValueChange");
  EXPECT_FLOAT_EQ(std::get<float>(f.ops.calls[1].second), 0.25f);
}

// One row of the table below: a label for failure output, the scene text, and a part of the
// expected message. A part is enough because the source name in front is checked separately.
struct BadScene {
  const char* what;
  const char* text;
  const char* message;  // the message must contain this
};

TEST(SceneFile, EachKindOfMistakeIsRejectedNamingTheObjectAndField) {
  // Each text holds one mistake, so the message can be tied to it. Objects are named by their path
  // from the root, as in 'a/b', and properties as type and name, as in 'Image.colour'. A default
  // with an unknown operation is blamed on the object that takes it, while a malformed defaults
  // block is reported as "defaults".
  const BadScene cases[] = {
      {"not JSON", R"({"objects": [)", "bad.json: not valid JSON"},
      {"unknown top-level field", R"({"objects": [], "prefabs": []})", "unknown field 'prefabs'"},
      {"object without a name", R"({"objects": [{"tag": "x"}]})", "an object under 'the root' has no name"},
      {"unknown object field", R"({"objects": [{"name": "a", "colour": 1}]})",
       "object 'a' field 'colour': unknown field"},
      {"unknown layer name", R"({"objects": [{"name": "a", "layer": "balls"}]})",
       "object 'a' field 'layer': no layer named 'balls'"},
      {"layer out of range", R"({"objects": [{"name": "a", "layer": 40}]})", "object 'a' field 'layer'"},
      {"unknown component type",
       R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Sprocket"}]}]}]})",
       "object 'a/b' field 'components': unknown component type 'Sprocket'"},
      {"unknown property", R"({"objects": [{"name": "a", "components": [{"type": "Image", "colour": "#fff"}]}]})",
       "object 'a' field 'Image.colour': unknown property"},
      {"wrong value", R"({"objects": [{"name": "a", "components": [{"type": "Label", "fontSize": "big"}]}]})",
       "object 'a' field 'Label.fontSize': expected a whole number"},
      {"bad colour", R"({"objects": [{"name": "a", "components": [{"type": "Image", "color": "#ggg"}]}]})",
       "object 'a' field 'Image.color': expected a colour"},
      {"bad choice", R"({"objects": [{"name": "a", "components": [{"type": "Image", "imageType": "Tiled"}]}]})",
       "expected one of Simple, Sliced, Filled"},
      {"reference to nothing",
       R"({"objects": [{"name": "a", "components": [{"type": "TestController", "menu": "Canvas/Nope"}]}]})",
       "object 'a' field 'TestController.menu': no object at 'Canvas/Nope'"},
      {"reference to the wrong kind",
       R"({"objects": [{"name": "b"}, {"name": "a", "components": [{"type": "TestController", "title": "b"}]}]})",
       "object 'a' field 'TestController.title': the object 'b' has no Label"},
      {"unknown operation",
       R"({"objects": [{"name": "a", "components": [{"type": "Button", "onClick": "startGam"}]}]})",
       "object 'a' field 'Button.onClick': unknown operation 'startGam'"},
      {"bad binding argument",
       R"({"objects": [{"name": "a", "components": [{"type": "Button", "onClick": {"call": "switchScreen", "arg": [1]}}]}]})",
       "the argument of 'switchScreen' must be"},
      {"defaults for an unknown type", R"({"defaults": {"Sprocket": {}}, "objects": []})",
       "\"defaults\": unknown component type 'Sprocket'"},
      {"defaults not a map", R"({"defaults": {"Button": "click"}, "objects": []})",
       "\"defaults\": 'Button' must map properties to values"},
      {"a default naming an unknown operation",
       R"({"defaults": {"Button": {"onClick": "clik"}}, "objects": [{"name": "a", "components": [{"type": "Button"}]}]})",
       "object 'a' field 'Button.onClick': unknown operation 'clik'"},
      {"an opt-out that is not a flag",
       R"({"objects": [{"name": "a", "components": [{"type": "Button", "defaults": "no"}]}]})",
       "object 'a' field 'Button.defaults': expected true or false"},
  };
  for (const BadScene& c : cases) {
    // Every case gets a new scene, so objects left behind by one row cannot affect the child count
    // of the next.
    SceneFileFixture f;
    const SceneLoadResult r = loadSceneText(f.app.scene(), c.text, f.registry, &f.ops, "bad.json");
    // These checks carry on after a failure and print the row's label, so a single run shows all
    // the rows that went wrong.
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    // Searching backward from position 0 can match only at the very start, so this is a
    // starts-with test: the message must open with the source name given to the loader.
    EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << c.what;
    // Nothing of a rejected file stays in the scene.
    EXPECT_EQ(f.app.scene().root().childCount(), 0u) << c.what;
  }
}

TEST(SceneFile, ObjectsCanBeBuiltAgainAsCopies) {
  SceneFileFixture f;
  const SceneLoadResult r = f.loadFixture();
  ASSERT_TRUE(r.ok) << r.error;
  Node* menu = f.app.scene().find("Canvas/Menu");
  std::string error;
  // The copy is made from the load's record and not from the live object, so the result must be
  // kept after loading. Only the top object takes the new name; its child is still called Check.
  Node* copy =
      instantiateFromFile(f.app.scene(), r.record, "Canvas/Menu/Sound", *menu, "Sound2", f.registry, &f.ops, error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(f.app.scene().find("Canvas/Menu/Sound2"), copy);
  EXPECT_NE(copy->getComponent<Toggle>(), f.app.scene().find("Canvas/Menu/Sound")->getComponent<Toggle>());
  ASSERT_NE(f.app.scene().find("Canvas/Menu/Sound2/Check"), nullptr);

  // The copy lies on top of the original and calls the same operation.
  f.app.step();
  f.app.tap({440, 200});
  // Exactly one call shows that the tap went to the topmost toggle alone. Had both toggles
  // reacted, the same operation would appear twice.
  ASSERT_EQ(f.ops.calls.size(), 1u);
  EXPECT_EQ(f.ops.calls[0].first, "onSoundEnabledToggle");
  EXPECT_TRUE(copy->getComponent<Toggle>()->isOn());
  EXPECT_FALSE(f.app.scene().find("Canvas/Menu/Sound")->getComponent<Toggle>()->isOn());

  // The parent is valid and only the path is wrong. Failure comes back as a null pointer with the
  // reason in error, so callers must test the pointer before using it.
  EXPECT_EQ(instantiateFromFile(f.app.scene(), r.record, "Canvas/Nope", *menu, "X", f.registry, &f.ops, error),
            nullptr);
  EXPECT_EQ(error, "the scene file has no object 'Canvas/Nope'");
}

TEST(SceneFile, DefaultsGiveEveryComponentOfATypeItsPropertiesFirstUnlessItOptsOut) {
  SceneFileFixture f;
  // The defaults stand in the first file and reach the buttons of the second.
  const SceneLoadResult r = loadSceneTexts(
      f.app.scene(),
      {{R"({"defaults": {"Button": {"onClick": "askCloseGame"}}, "objects": [{"name": "Canvas"}]})", "root.json"},
       {R"({"parent": "Canvas", "objects": [
            {"name": "Play", "components": [{"type": "Button", "onClick": {"call": "switchScreen", "arg": "Modes"}}]},
            {"name": "Plain", "components": [{"type": "Button"}]},
            {"name": "Own", "components": [{"type": "Button", "defaults": false, "onClick": "onClickStartGameBtn"}]}]})",
        "menu.json"}},
      f.registry, &f.ops);
  ASSERT_TRUE(r.ok) << r.error;
  // Lists the operations bound to one button's click, in binding order. The path must name an
  // existing object with a Button, as neither lookup is tested for null.
  auto bound = [&](const std::string& path) {
    std::vector<std::string> ops;
    for (const auto& b : f.app.scene().find(path)->getComponent<Button>()->onClick.bindings())
      ops.push_back(b.operation);
    return ops;
  };
  // An object's own click binding is added after the default one and does not replace it. Play
  // therefore calls askCloseGame and then switchScreen, while Own, which sets "defaults" to false,
  // keeps just its own.
  EXPECT_EQ(bound("Canvas/Play"), (std::vector<std::string>{"askCloseGame", "switchScreen"}));
  EXPECT_EQ(bound("Canvas/Plain"), std::vector<std::string>{"askCloseGame"});
  EXPECT_EQ(bound("Canvas/Own"), std::vector<std::string>{"onClickStartGameBtn"});

  // A copy built later gets them too.
  std::string error;
  Node* copy = instantiateFromFile(f.app.scene(), r.record, "Canvas/Plain", *f.app.scene().find("Canvas"), "Plain2",
                                   f.registry, &f.ops, error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(bound("Canvas/Plain2"), std::vector<std::string>{"askCloseGame"});
}

TEST(SceneFile, MissingFileIsReported) {
  SceneFileFixture f;
  // A file that cannot be opened is reported through the result like any other mistake, so the
  // caller has one place to look.
  const SceneLoadResult r = loadSceneFile(f.app.scene(), "/nonexistent/scene.json", f.registry, &f.ops);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("cannot be read"), std::string::npos);
}

TEST(SceneContract, LoadedSceneMeetsWhatTheGameNeeds) {
  SceneFileFixture f;
  const SceneLoadResult r = f.loadFixture();
  ASSERT_TRUE(r.ok) << r.error;
  SceneContract contract;
  contract.paths = {"Canvas", "Canvas/Menu/Play", "Canvas/Menu/Stats"};
  contract.tags = {"ballTag"};
  contract.layers = {"balls", "ui"};
  // Each entry names an object, a component type on it and the property that the file must have
  // set.
  contract.references = {{"cueBall", "TestController", "buttons"}, {"cueBall", "TestController", "title"}};
  contract.operations = {"switchScreen", "onMusicSliderValueChange"};
  // The check returns one message per unmet requirement, so an empty list means the contract
  // holds. Stats is among the paths, which shows that an inactive object still counts as present.
  EXPECT_EQ(checkSceneContract(f.app.scene(), r.record, contract, &f.ops), std::vector<std::string>{});
}

TEST(SceneContract, ReportsEverythingMissing) {
  SceneFileFixture f;
  const SceneLoadResult r = f.loadFixture();
  ASSERT_TRUE(r.ok) << r.error;
  SceneContract contract;
  contract.paths = {"Canvas/AllParent/MainMenu"};
  contract.tags = {"colHoleTag"};
  contract.layers = {"cushions", "pockets"};
  contract.references = {{"cueBall", "mainScript", "ballsArray"}};
  contract.operations = {"onClickStartGameBtn", "onClickSpinBtn"};
  // The order matters because whole lists are compared: paths, tags, layers, references, then
  // operations. Seven requirements give eight messages, since onClickSpinBtn fails twice: no event
  // calls it and the table does not know it. onClickStartGameBtn is known to the table, so it
  // fails once.
  const std::vector<std::string> want = {
      "no object at 'Canvas/AllParent/MainMenu'",
      "no object tagged 'colHoleTag'",
      "no object on layer 'cushions'",
      "no layer named 'pockets'",
      "'cueBall' does not set mainScript.ballsArray",
      "no interface event calls 'onClickStartGameBtn'",
      "no interface event calls 'onClickSpinBtn'",
      "the game has no operation 'onClickSpinBtn'",
  };
  EXPECT_EQ(checkSceneContract(f.app.scene(), r.record, contract, &f.ops), want);
}

}  // namespace
}  // namespace baize
