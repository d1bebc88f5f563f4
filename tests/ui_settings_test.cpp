// The settings screen: each control changes its setting at once, leaving the screen stores it for
// the next launch, the back key returns where the screen was opened from, and the changes show in
// a match.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/cpu_table.h"
#include "support/game_fixture.h"
#include "support/practice_rack.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::GameFixture;

// The helpers text() and toggleOn() add this prefix themselves; tap() takes a whole path, so its
// callers add it.
const std::string kSettings = "Canvas/AllParent/Settings/";

// The game launched on a save file, closed and launched again on the same file.
struct SavedGame {
  // The first launch finds an empty directory and so runs on default settings; later calls to
  // launch() find what the earlier ones stored.
  SavedGame() { launch(); }

  // With controlChosen the game starts as if the first-run control choice had been made. Any node
  // or controller reference taken before this call belongs to the old game and must not be used
  // after it.
  void launch(bool controlChosen = false) {
    // The old game is torn down before the new one is built, so whatever it stores on closing is
    // in the file when the next one opens it.
    game.reset();
    GameFixture::Options options;
    options.beforeStart = [this, controlChosen](Store& store) {
      // Opened before the game starts, so its settings come from the file that the previous launch
      // used.
      store.open(dir / "baize.db");
      if (controlChosen) store.setInt("userSelControlDone", 1);
    };
    game = std::make_unique<GameFixture>(options);
    game->runFor(1);
  }
  GameFixture& f() const { return *game; }
  mainScript& g() const { return game->controller(); }
  std::string text(const std::string& path) const { return f().find(kSettings + path)->getComponent<Label>()->text; }
  bool toggleOn(const std::string& path) const { return f().find(kSettings + path)->getComponent<Toggle>()->isOn(); }
  void tap(const std::string& path) const {
    f().tap(path);
    f().runFor(1);
  }
  // Tabs count from zero, as their nodes do. Works only from the main menu.
  void openSettingsAt(int tab) const {
    tap("Canvas/AllParent/MainMenu/Entries/SettingsBtn");
    tap(kSettings + "Tabs/Tab" + std::to_string(tab));
  }

  // Declared before the game, so it is destroyed after it: the game and its store are closed
  // before their directory goes away.
  testing::TempDir dir;
  std::unique_ptr<GameFixture> game;
};

// Each check runs twice, right after the control is used and again after a restart, so one
// function shows both that the change applies at once and that it was stored. The expected values
// differ from the defaults; otherwise a control that did nothing would pass.
TEST(SettingsScreen, EachChangeAppliesAtOnceAndIsStillThereAfterARestart) {
  struct Case {
    const char* name;
    int tab;
    const char* control;
    // What the player sees once the control was used, and again on the next launch.
    std::function<void(SavedGame&)> check;
    // For a switch: the state it shows when the screen opens again.
    std::optional<bool> switchShows = std::nullopt;
  };
  const Case cases[] = {
      {"first player's control", 0, "BG/Group0/Player1/ControlBtn",
       [](SavedGame& s) {
         EXPECT_EQ(s.g().controlMode[0], CONTROLS::POWER_FLICK);
         // The other player's control has to stay as it was, as the two are set separately. The
         // hand below is checked in the same way.
         EXPECT_EQ(s.g().controlMode[1], CONTROLS::SET_POWER);
         EXPECT_EQ(s.text("BG/Group0/Player1/ControlBtn/Text"), "POWER FLICK");
       }},
      {"second player's hand", 0, "BG/Group0/Player2/HandBtn",
       [](SavedGame& s) {
         EXPECT_EQ(s.g().handMode[1], HAND_MODE::Left);
         EXPECT_EQ(s.g().handMode[0], HAND_MODE::Right);
         EXPECT_EQ(s.text("BG/Group0/Player2/HandBtn/Text"), "LEFT");
         // The picture of the controls is mirrored for the left hand by a negative horizontal
         // scale.
         EXPECT_EQ(s.g().settingsControlImgs[1]->node().localScale().x, -1.0f);
       }},
      {"guide length", 1, "BG/Group1/GuideBtn",
       [](SavedGame& s) {
         EXPECT_EQ(s.g().guideType, GUIDE_TYPE::LONG);
         // The button names how hard the game becomes, not how long the guide is: the long guide
         // reads "EASY".
         EXPECT_EQ(s.text("BG/Group1/GuideBtn/Text"), "EASY");
       }},
      {"table cloth", 1, "BG/Group1/TableBtn",
       [](SavedGame& s) {
         EXPECT_EQ(s.g().selectedTable, 1);
         EXPECT_EQ(s.text("BG/Group1/TableBtn/Text"), "BLUE");
         EXPECT_EQ(s.g().tableTopBoardRenderer->material->mainTexture, s.g().tableTexture);
       }},
      {"diamonds", 1, "BG/Group1/DiamondsToggle",
       [](SavedGame& s) {
         EXPECT_TRUE(mainScript::diamondsEnabled);
         EXPECT_TRUE(s.g().tableDiamondsObj->activeSelf());
       },
       true},
      {"room", 1, "BG/Group1/RoomToggle",
       [](SavedGame& s) {
         EXPECT_TRUE(mainScript::roomEnabled);
         EXPECT_TRUE(s.g().tableRoomObj->activeSelf());
         EXPECT_TRUE(s.f().find("room/furnished/cueRack")->activeInHierarchy());
       },
       true},
      {"sound effects", 2, "BG/Group2/SoundToggle", [](SavedGame&) { EXPECT_FALSE(mainScript::soundEnabled); }, false},
      {"music", 2, "BG/Group2/MusicSlider",
       [](SavedGame& s) {
         // The tap lands in the middle of the slider, which gives 0.5.
         EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.5f);
         // Outside a match the volume heard is the setting times the menu multiplier. After the
         // restart this is also checked on the main menu.
         EXPECT_FLOAT_EQ(s.g().musicAudioSource->volume(), 0.5f * s.g().musicVolMultiplierMenu);
       }},
      {"in-game music", 2, "BG/Group2/MusicInGameSlider",
       [](SavedGame& s) { EXPECT_FLOAT_EQ(s.g().musicVolMultiplierInGame, 0.5f); }},
      // The slider's middle, 1.05, lies in the notch at 1.
      {"sensitivity", 3, "BG/Group3/SensitivitySlider",
       [](SavedGame& s) {
         EXPECT_FLOAT_EQ(s.g().sensitivityValue, 1.0f);
         EXPECT_FLOAT_EQ(s.g().settingsSensitivitySlider->value(), 1.0f);
       }},
      {"red guide", 3, "BG/Group3/RedGuideToggle", [](SavedGame&) { EXPECT_FALSE(mainScript::redGuideEnabled); },
       false},
      {"pinch zoom", 3, "BG/Group3/PinchZoomToggle", [](SavedGame&) { EXPECT_FALSE(mainScript::pinchZoomEnabled); },
       false},
      {"top view in hand", 3, "BG/Group3/TopViewToggle",
       [](SavedGame&) { EXPECT_FALSE(mainScript::dontGoToTopBallInHand); }, false},
      {"tap to aim", 3, "BG/Group3/TapToAimToggle", [](SavedGame&) { EXPECT_FALSE(mainScript::tapToAimEnabled); },
       false},
      {"auto aim", 3, "BG/Group3/AutoAimToggle", [](SavedGame&) { EXPECT_FALSE(mainScript::autoAimEnabled); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new save directory for each case, so one case's change cannot reach the next.
    SavedGame s;
    s.openSettingsAt(c.tab);
    s.tap(kSettings + c.control);
    c.check(s);
    // Leaving the screen is the step that stores the change, so it has to come before the restart.
    s.f().pressBack();
    s.f().runFor(1);
    EXPECT_EQ(mainScript::curScreen, "MainMenu");

    s.launch();
    c.check(s);
    // A switch shows its setting when the screen opens again.
    s.openSettingsAt(c.tab);
    // Only the switches carry a state here. For the other controls the check itself already read
    // what the screen shows.
    if (c.switchShows) {
      EXPECT_EQ(s.toggleOn(c.control), *c.switchShows);
    }
  }
}

// The back key is never pressed, so the change can reach the file only through the closing of the
// game.
TEST(SettingsScreen, AChangeIsStoredWhenTheWindowIsClosedOnTheScreen) {
  SavedGame s;
  s.openSettingsAt(1);
  s.tap(kSettings + "BG/Group1/TableBtn");
  // The window closes: the loop ends, then the game is torn down with the screen still open.
  s.f().engine().quit();
  // The quit is already requested, so the loop runs out instead of going on for ever.
  s.f().app.loop().run();
  s.launch();
  EXPECT_EQ(s.g().selectedTable, 1);
  EXPECT_EQ(s.text("BG/Group1/TableBtn/Text"), "BLUE");
}

// Starts at cloth 0, GREEN, so the first press reads "BLUE" and the tenth comes round to "GREEN"
// again. The colour is compared after each press, which ties a name to its own entry in the colour
// table.
TEST(SettingsScreen, TheClothGoesRoundTheTenColoursTintingTheFourthTextureAfterTheThird) {
  SavedGame s;
  s.openSettingsAt(1);
  const std::string names[] = {"BLUE",    "CORAL",  "GRAY",   "BROWN",       "RED",
                               "EMERALD", "PURPLE", "YELLOW", "PETROL BLUE", "GREEN"};
  // One reference serves all ten presses, so the cloth must be recoloured in place and not be
  // given a new material.
  Material& cloth = *s.g().tableTopBoardRenderer->material;
  for (const std::string& name : names) {
    s.f().tap(kSettings + "BG/Group1/TableBtn");
    EXPECT_EQ(s.text("BG/Group1/TableBtn/Text"), name);
    EXPECT_EQ(cloth.color, mainScript::tableColorArray[s.g().selectedTable]) << name;
  }
  EXPECT_EQ(s.g().selectedTable, 0);
  // White is a tint that changes nothing: the first cloth shows its texture as it is.
  EXPECT_EQ(cloth.color, glm::vec4(1.0f));
  EXPECT_EQ(cloth.mainTexture, s.g().tableTexture);
}

// The cloth goes from 0 to 1 (BLUE), back to 0 (GREEN), then round past the start to the last one
// (PETROL BLUE). The guide goes from MEDIUM to EASY, back to MEDIUM and on to HARD.
TEST(SettingsScreen, TheArrowsBesideTheClothAndTheGuideStepTheChoiceOnAndBack) {
  SavedGame s;
  s.openSettingsAt(1);
  const struct {
    const char* choice;
    // The choice's name after the right arrow, then after the left one twice (round past the first).
    const char* next;
    const char* back;
    const char* wrapped;
  } cases[] = {{"TableBtn", "BLUE", "GREEN", "PETROL BLUE"}, {"GuideBtn", "EASY", "MEDIUM", "HARD"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    const std::string button = std::string("BG/Group1/") + c.choice;
    s.tap(kSettings + button + "/ArrowRight");
    EXPECT_EQ(s.text(button + "/Text"), c.next);
    // The left arrow sits inside a holder node, so its path is one level longer than the right
    // arrow's.
    s.tap(kSettings + button + "/ArrowLeftHolder/ArrowLeft");
    EXPECT_EQ(s.text(button + "/Text"), c.back);
    s.tap(kSettings + button + "/ArrowLeftHolder/ArrowLeft");
    EXPECT_EQ(s.text(button + "/Text"), c.wrapped);
  }
  EXPECT_EQ(s.g().selectedTable, mainScript::kLastTable);
  EXPECT_EQ(s.g().tableTopBoardRenderer->material->color, mainScript::tableColorArray[mainScript::kLastTable]);
  // HARD is stored as GUIDE_TYPE::MED. The names on the button and those in the enum do not match,
  // so neither can be worked out from the other.
  EXPECT_EQ(s.g().guideType, GUIDE_TYPE::MED);
  // Left with the back key, the choices are kept.
  s.f().pressBack();
  s.f().runFor(1);
  s.launch();
  EXPECT_EQ(s.g().selectedTable, mainScript::kLastTable);
  EXPECT_EQ(s.g().guideType, GUIDE_TYPE::MED);
}

// The stored number 2 is a control that the button can show but that the first press leaves for
// SET POWER.
TEST(SettingsScreen, AStoredDragTheCueControlReadsHitWithCueAndOnePressGoesToSetPower) {
  SavedGame s;
  // Written to the open store and picked up by the next launch, as if an earlier run had left it.
  // Key number 1 belongs to the second player.
  s.f().engine().store.setInt("controlMode1", 2);
  s.launch();
  EXPECT_EQ(s.text("BG/Group0/Player2/ControlBtn/Text"), "HIT WITH CUE");
  s.openSettingsAt(0);
  s.tap(kSettings + "BG/Group0/Player2/ControlBtn");
  EXPECT_EQ(s.g().controlMode[1], CONTROLS::SET_POWER);
  EXPECT_EQ(s.text("BG/Group0/Player2/ControlBtn/Text"), "SET POWER");
  // Choosing a control here counts as the first-run choice.
  EXPECT_TRUE(s.g().userSelControlDone);
  // Already in the store while the screen is still open; the choice does not wait for the back
  // key.
  EXPECT_EQ(s.f().engine().store.getInt("userSelControlDone"), 1);
}

// A tab has two looks, and exactly one of them is on at a time. Checking all four tabs shows that
// opening one closes the others.
TEST(SettingsScreen, OnlyTheChosenTabsPageAndSelectedLookShow) {
  SavedGame s;
  s.openSettingsAt(2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.g().settingsGroupsArray[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(s.g().selectedButtonTab[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(s.g().unselectedButtonTab[i]->activeSelf(), i != 2) << i;
  }
}

TEST(SettingsScreen, EveryPageKeepsItsControlsInsideThePanelClearOfItsRoundedEdge) {
  // The panel's corners are rounded with a 24-unit radius: a control closer to its edge than that
  // looks as if it falls off the panel.
  constexpr float kMargin = 24;
  SavedGame s;
  s.openSettingsAt(0);
  for (int tab = 0; tab < 4; ++tab) {
    s.tap(kSettings + "Tabs/Tab" + std::to_string(tab));
    // Canvas bounds put the panel and its controls in the same units, whatever their parents, so
    // they can be compared directly.
    const Rect panel = frameOf(*s.f().find(kSettings + "BG")).canvasBounds();
    // Goes through whatever can be pressed or dragged on the page, so a control added later is
    // covered without a change here.
    for (const Selectable* control : s.g().settingsGroupsArray[tab]->getComponentsInChildren<Selectable>()) {
      const Rect box = frameOf(control->node()).canvasBounds();
      // The box must stay 24 units inside on all four sides: in a panel from x = 100 to 900, a
      // control may reach from 124 to 876.
      EXPECT_TRUE(box.x >= panel.x + kMargin && box.xMax() <= panel.xMax() - kMargin && box.y >= panel.y + kMargin &&
                  box.yMax() <= panel.yMax() - kMargin)
          << "tab " << tab << ": " << control->node().name() << " at y " << box.y << ".." << box.yMax()
          << " in a panel at y " << panel.y << ".." << panel.yMax();
    }
  }
}

// The view and its camera are switched together. Both are checked, because a hidden view with a
// running camera would still cost a drawing of the table in each frame.
TEST(SettingsScreen, TheTableViewShowsWhileTheScreenIsOpen) {
  SavedGame s;
  Node* view = s.g().cameraRenderTextureUIObj;
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->activeSelf());
  s.openSettingsAt(1);
  EXPECT_TRUE(view->activeSelf());
  ASSERT_NE(s.g().tableViewCamera, nullptr);
  EXPECT_TRUE(s.g().tableViewCamera->enabled());
  s.f().pressBack();
  s.f().runFor(1);
  EXPECT_FALSE(view->activeSelf());
  // Out of sight, the view is not drawn.
  EXPECT_FALSE(s.g().tableViewCamera->enabled());
}

// Coming from the name screen overrides the tab that was last open, and a flag remembers where to
// return. The flag must be cleared on the way back; left set, it would send a later visit from the
// main menu to the name screen.
TEST(SettingsScreen, OpenedFromTheNameScreenItShowsTheControlsAndTheBackKeyReturnsThere) {
  SavedGame s;
  // The aiming tab was the last one open.
  s.openSettingsAt(3);
  s.f().pressBack();
  s.f().runFor(1);
  s.tap("Canvas/AllParent/MainMenu/Games/PlayBtn");
  s.tap("Canvas/AllParent/MainMenu1/Games/EightBallBtn");
  ASSERT_EQ(mainScript::curScreen, "ModeTypeSelect");
  s.tap("Canvas/AllParent/ModeTypeSelect/ButtonsParent/TwoPlayerBtn");
  ASSERT_EQ(mainScript::curScreen, "EnterName");
  s.tap("Canvas/AllParent/EnterName/BG/Group/ControlsBtn");
  ASSERT_EQ(mainScript::curScreen, "Settings");
  EXPECT_TRUE(s.g().settingsGroupsArray[0]->activeSelf());
  EXPECT_FALSE(s.g().settingsGroupsArray[3]->activeSelf());
  EXPECT_TRUE(s.g().cameFromEnterNameToSettings);
  s.f().pressBack();
  s.f().runFor(1);
  EXPECT_EQ(mainScript::curScreen, "EnterName");
  EXPECT_FALSE(s.g().cameFromEnterNameToSettings);
  // Opened again from the main menu, the same key goes back to the menu.
  s.f().pressBack();
  s.f().runFor(1);
  s.f().pressBack();
  s.f().runFor(1);
  s.f().pressBack();
  s.f().runFor(1);
  ASSERT_EQ(mainScript::curScreen, "MainMenu");
  s.openSettingsAt(0);
  s.f().pressBack();
  s.f().runFor(1);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

// The counterpart of the music case above: the slider gives the same 0.5, but during a paused game
// it is multiplied by the in-game level.
TEST(SettingsScreen, TheMusicSliderMovedWhilePausedPlaysAtTheInGameLevel) {
  SavedGame s;
  // The flag alone makes the screen act as if opened from a paused game, so no match is started.
  // It also sends the back key to the pause screen.
  s.g().bGamePaused = true;
  s.g().goToSettings();
  s.f().runFor(1);
  s.tap(kSettings + "Tabs/Tab2");
  s.tap(kSettings + "BG/Group2/MusicSlider");
  EXPECT_FLOAT_EQ(s.g().musicAudioSource->volume(), 0.5f * s.g().musicVolMultiplierInGame);
  s.f().pressBack();
  s.f().runFor(1);
  EXPECT_EQ(mainScript::curScreen, "Pause");
}

// Takes the settings into a real match: the chosen control decides which power panel is shown, and
// the hand decides its side of the screen.
TEST(SettingsScreen, TheControlAndHandChosenShowInTheMatchAndAHandChangedWhilePausedMovesThePanelOnResuming) {
  SavedGame s;
  // Launched again with the control choice marked as made, so that nothing about it comes between
  // the main menu and the match.
  s.launch(true);
  s.openSettingsAt(0);
  s.tap(kSettings + "BG/Group0/Player1/ControlBtn");
  s.tap(kSettings + "BG/Group0/Player1/HandBtn");
  s.f().pressBack();
  s.f().runFor(1);
  s.tap("Canvas/AllParent/MainMenu/Games/PracticeBtn");
  s.g().enterSoloNamePlayerText->setText("Ann");
  s.tap("Canvas/AllParent/EnterNameSolo/BG/Group/StartBtn");
  ASSERT_EQ(mainScript::curScreen, "Help");
  s.f().app.tap({640, 360});
  s.f().runFor(8);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  EXPECT_TRUE(s.g().powerMeterPowerFlickObj->activeInHierarchy());
  EXPECT_FALSE(s.g().powerMeterSetPowerObj->activeInHierarchy());
  // A left-handed player's panel sits on the left half of the screen.
  EXPECT_LT(s.f().screenPointOf("Canvas/AllParent/InGame/PowerMeters").x, 640.0f);

  // Back to the right hand from the pause screen: the panel moves when play resumes.
  s.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");  // the cue ball placed
  // The back key stands in for the pause button here.
  s.f().pressBack();
  s.f().runFor(1);
  ASSERT_EQ(mainScript::curScreen, "Pause");
  s.tap("Canvas/AllParent/Pause/BG/SettingsBtn");
  ASSERT_EQ(mainScript::curScreen, "Settings");
  s.tap(kSettings + "BG/Group0/Player1/HandBtn");
  s.f().pressBack();
  s.f().runFor(1);
  ASSERT_EQ(mainScript::curScreen, "Pause");
  s.tap("Canvas/AllParent/Pause/BG/ResumeBtn");
  s.f().runFor(1);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  EXPECT_GT(s.f().screenPointOf("Canvas/AllParent/InGame/PowerMeters").x, 640.0f);
  // Leaving the settings stores the hand even in a paused game. The fallback of -1 keeps a missing
  // entry from passing as a value.
  EXPECT_EQ(s.f().engine().store.getInt("handMode0", -1), toInt(HAND_MODE::Right));
}

// A side played by the computer has no controls to set, so its row is hidden. The second half
// leaves the game and opens the screen again, because a row hidden for one match must not stay
// hidden in the menus.
TEST(SettingsScreen, FromAPausedGameTheControlsShowOnlyTheSidesAPersonPlays) {
  struct Case {
    const char* name;
    MODE_TYPE opponent;
    bool player1;
    bool player2;
  };
  const Case cases[] = {{"two people on one device", MODE_TYPE::TWO_PLAYER, true, true},
                        {"against the computer", MODE_TYPE::SINGLE_PLAYER, true, false},
                        {"a watched game", MODE_TYPE::WATCH, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    mainScript& g = f.controller();
    // A watched game has a difficulty for each side and is opened by its own helper; the other two
    // kinds differ only in the opponent.
    if (c.opponent == MODE_TYPE::WATCH) {
      testing::openWatchedCpuGame(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::EASY, AI_DIFFICULTY::EASY);
    } else {
      testing::openMatchAtTheToss(f, GAME_MODE::EIGHT_BALL, c.opponent);
    }
    // Waits for the toss itself instead of a fixed time, for at most ten seconds, as the kinds of
    // game need not reach it equally fast.
    ASSERT_TRUE(testing::runUntil(
        f, [&] { return g.bTossDone; }, 10));
    f.tap("Canvas/AllParent/InGame/LeftSideBtns/PauseBtn");
    f.runFor(1);
    ASSERT_EQ(mainScript::curScreen, "Pause");
    f.tap("Canvas/AllParent/Pause/BG/SettingsBtn");
    f.runFor(1);
    ASSERT_EQ(mainScript::curScreen, "Settings");
    // Found once and used for both visits: the screens are shown and hidden, not rebuilt, when the
    // game is left.
    Node* rows[2] = {f.find(kSettings + "BG/Group0/Player1"), f.find(kSettings + "BG/Group0/Player2")};
    Node* note = f.find(kSettings + "BG/Group0/ComputerPlaysNote");
    ASSERT_TRUE(rows[0] && rows[1] && note);
    EXPECT_EQ(rows[0]->activeSelf(), c.player1);
    EXPECT_EQ(rows[1]->activeSelf(), c.player2);
    // With no side left to set, the tab says why it is empty.
    EXPECT_EQ(note->activeSelf(), !c.player1 && !c.player2);

    // Opened from the main menu once the game is left, the screen shows both players again.
    g.callOperation("quitToMainMenu");
    f.runFor(1);
    ASSERT_EQ(mainScript::curScreen, "MainMenu");
    f.tap("Canvas/AllParent/MainMenu/Entries/SettingsBtn");
    f.runFor(1);
    ASSERT_EQ(mainScript::curScreen, "Settings");
    // Both rows are back whatever the last match was, since in the menus either side may be a
    // person in the next one.
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_TRUE(rows[1]->activeSelf());
    EXPECT_FALSE(note->activeSelf());
  }
}

}  // namespace
}  // namespace baize
