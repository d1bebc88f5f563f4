// The name screen's rack and CPU-level choices and the rules screen's tabs, pressed as a player
// would press their buttons.
#include <gtest/gtest.h>

#include <string>

#include "core/main_script.h"
#include "support/headless_app.h"

namespace baize {
namespace {

using testing::HeadlessApp;

struct MenuChoicesFixture : ::testing::Test {
  HeadlessApp app;
  mainScript& game = app.scene().createNode("cueBall").addComponent<mainScript>();

  // Creates the nodes of `path` that do not exist yet and returns the last.
  Node& make(const std::string& path) {
    Node* at = &app.scene().root();
    std::size_t start = 0;
    // Walks the path one name at a time. For "table/diamonds", 14 characters long, the first pass
    // takes 0 to 5 and the second 6 to 14, where min replaces npos with the length; start then
    // becomes 15 and the loop ends.
    while (start <= path.size()) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, end - start);
      Node* next = at->find(name);
      // An existing node is reused, so paths with a common beginning share their parents. A name
      // directly under the root is created with a null parent instead of the root itself.
      at = next ? next : &app.scene().createNode(name, at == &app.scene().root() ? nullptr : at);
      start = end + 1;
    }
    return *at;
  }
};

TEST_F(MenuChoicesFixture, ChoosingRacksAndLevelMovesTheirMarkers) {
  const std::string group = "Canvas/AllParent/EnterName/BG/Group/";
  for (int k = 0; k < 3; ++k) {
    // The Label gives each button a child before the marker arrives, so the later check for
    // sibling index 0 tells a marker put in front from one merely appended.
    make(group + "Rack" + std::to_string(k) + "/Label");
    make(group + "ForSinglePlayer/Ai" + std::to_string(k) + "/Label");
  }
  Node& rackMarker = make(group + "Rack0/Marker");
  rackMarker.setLocalPosition({4, -2, 0});
  game.rackSelectedObjTrans = &rackMarker;
  game.aiLevelSelectedObjTrans = &make(group + "ForSinglePlayer/Ai1/Marker");

  // The argument is an index: choice 2 selects racksToPlay[2], a match of up to 5 racks.
  game.callOperation("onRackSelected", 2);
  EXPECT_EQ(game.racksSelected, 2);
  EXPECT_EQ(game.racksToPlay[game.racksSelected], 5);
  EXPECT_EQ(rackMarker.parent()->name(), "Rack2");
  EXPECT_EQ(rackMarker.siblingIndex(), 0);  // drawn behind the button's caption
  EXPECT_EQ(rackMarker.localPosition(), glm::vec3(4, -2, 0));

  game.callOperation("onAiLevelSelected", 2);
  EXPECT_EQ(game.aiDifficulty, AI_DIFFICULTY::HARD);
  EXPECT_EQ(game.aiLevelSelectedObjTrans->parent()->name(), "Ai2");

  // A button bound to a choice that does not exist changes nothing.
  game.callOperation("onRackSelected", 3);
  // The two refused calls cover both ends of the range: 3 is one past the last rack choice and -1
  // lies before the first level.
  game.callOperation("onAiLevelSelected", -1);
  EXPECT_EQ(game.racksSelected, 2);
  EXPECT_EQ(game.aiDifficulty, AI_DIFFICULTY::HARD);
  EXPECT_EQ(rackMarker.parent()->name(), "Rack2");
}

TEST_F(MenuChoicesFixture, ARulesTabShowsItsPageAlone) {
  for (int k = 0; k < 6; ++k) {
    game.rulesGroupsArray[k] = &make("Canvas/AllParent/Rules/BG/Page" + std::to_string(k));
    game.rulesTabBtnsTransArray[k] = &make("Canvas/AllParent/Rules/BG/TabGroup/TabBtn" + std::to_string(k) + "/Text");
    // make returns the Text node, so the entry is replaced by its parent, the tab button. The Text
    // stays as a child that the arrow has to be placed before.
    game.rulesTabBtnsTransArray[k] = game.rulesTabBtnsTransArray[k]->parent();
  }
  Node& arrow = make("Canvas/AllParent/Rules/BG/TabGroup/TabBtn0/SelectedArrow");
  game.rulesSelectedTabArrowTrans = &arrow;

  game.callOperation("switchRulesGroup", 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(game.rulesGroupsArray[k]->activeSelf(), k == 3) << "page " << k;
  EXPECT_EQ(arrow.parent(), game.rulesTabBtnsTransArray[3]);
  EXPECT_EQ(arrow.siblingIndex(), 0);
  EXPECT_TRUE(arrow.activeSelf());

  // Pages run from 0 to 5, so 6 is one past the end, and the page chosen before must stay visible.
  game.callOperation("switchRulesGroup", 6);
  EXPECT_TRUE(game.rulesGroupsArray[3]->activeSelf());
}

TEST_F(MenuChoicesFixture, SettingsSwitchesWriteWhatTheirTogglesReadBack) {
  Node& diamonds = make("table/diamonds");
  // The diamonds switch also shows or hides this node, so it is assigned before any switch is
  // pressed.
  game.tableDiamondsObj = &diamonds;
  const struct {
    const char* operation;
    const char* field;
  } switches[] = {
      {"onSoundEnabledToggle", "soundEnabled"},
      {"onDiamondsEnabledToggle", "diamondsEnabled"},
      {"onRedGuideEnabledToggle", "redGuideEnabled"},
      {"onPinchZoomEnabledToggle", "pinchZoomEnabled"},
      {"onDontGoToTopBallInHandToggle", "dontGoToTopBallInHand"},
      {"onTapToAimToggle", "tapToAimEnabled"},
      {"onAutoAimToggle", "autoAimEnabled"},
  };
  // Some of these settings start on and others off. Going through both values makes each switch
  // change at least once whatever its default, and the last pass shows that it can be turned off
  // again.
  for (bool on : {false, true, false}) {
    for (const auto& s : switches) {
      game.callOperation(s.operation, on);
      EXPECT_EQ(std::get<bool>(game.readField(s.field)), on) << s.operation;
    }
    EXPECT_EQ(diamonds.activeSelf(), on);
  }
}

TEST_F(MenuChoicesFixture, BallNumbersShowOnlyWhileTheirButtonIsHeld) {
  Node& labels = make("Canvas/AllParent/InGame/MatrixBallNums");
  // The labels start hidden, so the check after the press can pass only if pressing the button
  // shows them.
  labels.setActive(false);
  game.matrixBallNumsParent = &labels;
  game.callOperation("matrixBallNumBtnPointerDown");
  EXPECT_TRUE(game.bShowMatrixBallUiNums);
  EXPECT_TRUE(labels.activeSelf());
  game.callOperation("matrixBallNumBtnPointerUp");
  EXPECT_FALSE(game.bShowMatrixBallUiNums);
  EXPECT_FALSE(labels.activeSelf());
}

}  // namespace
}  // namespace baize
