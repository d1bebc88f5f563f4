// Screen navigation: the screen table at start, the two-phase transition and its timing, the
// operation queued for the swap, the back key's rule on every screen, and the transition animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"
#include "support/menu_canvas.h"
#include "support/recording_behaviour.h"
#include "ui/message_box_script.h"
#include "ui/ui_animator.h"

namespace baize::testing {
namespace {

// Drives the controller's screen changes frame by frame and checks which screen is current, which
// nodes are active and where one shared animation value stands. That value runs from 0 to 1 while
// a screen leaves, the swap happens near 1, and it runs back to 0 while the next screen enters.
// The first fixtures work on a bare canvas and call the controller directly; MenuWalk loads the
// whole game and uses taps and the back key. Since the swap comes some frames after the request,
// tests settle before checking the new screen, and those that check at once are testing what the
// request itself does.
class Navigation : public ::testing::Test {
 protected:
  Navigation() {
    // The scene shows "About" and "HighScores" and hides "Stats"; they keep that when the table is built.
    ui.screen("Stats").setActive(false);
    ui.game->menuSystemInit();
  }

  mainScript& game() const { return *ui.game; }
  bool shown(const std::string& name) { return ui.screen(name).activeSelf(); }

  // Outlives the game, whose teardown still records into it.
  std::vector<std::string> journal;
  MenuCanvas ui;
};

TEST_F(Navigation, OnlyTheMainMenuIsShownAtStartBesidesTheScreensThatKeepTheirOwnVisibility) {
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_EQ(game().prevScreen, "MainMenu");
  for (const std::string& name : game().screensNameStringsArray) {
    const bool expected = name == "MainMenu" || name == "About" || name == "HighScores";
    EXPECT_EQ(shown(name), expected) << name;
  }
  // Two spot checks pin the table's order: the name lookup yields an index, and the object array
  // holds a screen's node at its index.
  EXPECT_EQ(game().screensNameArray.at("MainMenu1"), 20);
  EXPECT_EQ(game().screensObjArray[10], &ui.screen("InGame"));
}

TEST_F(Navigation, AScreenChangeAskedForRightAfterTheSceneLoadsWaitsUntilHalfASecondHasPassed) {
  game().switchScreen("Stats");
  // 0.45 s ends just short of the half second, so the request must still be pending and the value
  // untouched.
  ui.app.runFor(0.45);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 0.0f);  // nothing moved yet

  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "Stats");
  EXPECT_TRUE(shown("Stats"));
  EXPECT_FALSE(shown("MainMenu"));
  EXPECT_GE(ui.app.time().time, 0.5);
}

TEST_F(Navigation, AScreenGoesOutSwapsAndTheNextComesInOnTheSharedValue) {
  ui.settle();  // the main menu's entrance
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 0.0f);

  game().switchScreen("MainMenu1");
  float last = mainScript::btnAnimValue;
  int framesOut = 0;
  // The limit of 120 frames makes a transition that never swaps fail the checks below instead of
  // hanging the test.
  while (mainScript::curScreen == "MainMenu" && framesOut < 120) {
    ui.app.step();
    ++framesOut;
    // Asked again after the step, because that step may have made the swap, which clears
    // bAnimateGui and sets the value by itself.
    if (mainScript::curScreen == "MainMenu") {
      EXPECT_GE(mainScript::btnAnimValue, last);
      EXPECT_TRUE(mainScript::bAnimateGui);
    }
    last = mainScript::btnAnimValue;
  }
  // The swap snaps the value to 1 and turns the in-phase round.
  EXPECT_EQ(mainScript::curScreen, "MainMenu1");
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 1.0f);
  EXPECT_FLOAT_EQ(game().btnAnimTarget, 0.0f);
  EXPECT_FALSE(mainScript::bAnimateGui);
  EXPECT_TRUE(shown("MainMenu1"));
  EXPECT_FALSE(shown("MainMenu"));
  // A 0.15 s spring comes within 0.05 of the end in well under half a second.
  EXPECT_LT(framesOut, 30);

  ui.settle();
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 0.0f);
  EXPECT_EQ(game().prevScreen, "MainMenu");
}

TEST_F(Navigation, TwoSwitchesInOneFrameGoToTheSecondAndRememberTheScreenBeforeBoth) {
  ui.settle();
  game().switchScreen("Rules");
  // curScreen changes only at the swap, so this call replaces the pending "Rules" and still
  // records "MainMenu" as the previous screen.
  game().switchScreen("Stats");
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "Stats");
  EXPECT_FALSE(shown("Rules"));
  // The second switch saw "MainMenu" still current.
  EXPECT_EQ(game().prevScreen, "MainMenu");
}

TEST_F(Navigation, TransitionsRunAtFullSpeedWhileTheGameIsPaused) {
  ui.settle();
  // Scaled time now stands still, so a transition driven by it would never reach the swap.
  ui.app.time().timeScale = 0;
  game().switchScreen("Pause");
  int frames = 0;
  while (mainScript::curScreen != "Pause" && frames++ < 120) ui.app.step();
  EXPECT_EQ(mainScript::curScreen, "Pause");
  EXPECT_LT(frames, 30);
  // The transition's own frame time stays positive although the scaled clock is stopped.
  EXPECT_GT(mainScript::deltaTimeCustom, 0.0f);
}

TEST_F(Navigation, AnOperationQueuedForTheSwapRunsByNameAndLeavesTheScreenOut) {
  Node& hint = ui.app.scene().createNode("Hint");
  game().bottomBlinkingTextObj = &hint;
  ui.settle();
  ui.app.time().timeScale = 0;  // calls with no delay still run while paused

  // Runs the out-phase as a switch does, but calls the named operation at its end instead of
  // bringing in a screen.
  game().doThisAfterAnim("hideBottomBlinkingText");
  ui.settle();
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  // No in-phase follows, so the value rests at 1: the menu is still current but animated out.
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 1.0f);

  // The next switch starts a fresh out-phase from 0.
  game().switchScreen("About");
  // Checked before any frame runs, so the reset from 1 to 0 is made by switchScreen itself.
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 0.0f);
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "About");
}

TEST_F(Navigation, SwitchingToTheCurrentScreenShowsItAgain) {
  ui.screen("MainMenu").addComponent<RecordingBehaviour>(journal, "menu");
  ui.settle();
  // Drops what was recorded while the menu first came up, so that only the switch below is left in
  // the journal.
  journal.clear();
  ui.goTo("MainMenu");
  // The node is really switched off and on again, so components on the screen get their disable
  // and enable calls even though the name does not change.
  EXPECT_EQ(journal, (std::vector<std::string>{"menu:disable", "menu:enable"}));
  EXPECT_TRUE(shown("MainMenu"));
}

TEST_F(Navigation, ANameOutsideTheTableLeavesTheCurrentScreenUp) {
  ui.settle();
  // "Shop" is not a screen of the table; the request must not hide the menu or change the current
  // name.
  game().switchScreen("Shop");
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_TRUE(shown("MainMenu"));
}

// The back key's rule, screen by screen.
struct BackCase {
  std::string from;
  std::string expected;
  // The fields from here on have defaults, so a row names only what it needs; as they are filled
  // in order, a row that sets fromNameScreen must also spell out mode, opponent and paused.
  GAME_MODE mode = GAME_MODE::EIGHT_BALL;
  MODE_TYPE opponent = MODE_TYPE::SINGLE_PLAYER;
  bool paused = false;
  // Set when the settings were opened from the name screen, which is then where the back key
  // should lead.
  bool fromNameScreen = false;
};

class BackRule : public Navigation, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackRule, GoesWhereTheScreensRuleSays) {
  const BackCase& c = GetParam();
  // The rule reads this state when the key is pressed, so it is in place before the screen is
  // opened.
  game().gameMode = c.mode;
  game().modeType = c.opponent;
  game().bGamePaused = c.paused;
  game().cameFromEnterNameToSettings = c.fromNameScreen;
  ui.settle();
  ui.goTo(c.from);
  // Stops here if the starting screen was not reached, as the back key would then be judged by
  // another screen's rule.
  ASSERT_EQ(mainScript::curScreen, c.from);

  game().backButtonFunctions();
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, c.expected);
  EXPECT_TRUE(shown(c.expected));
}

// Some screens have several rows because the way back depends on state. Snooker adds the red
// selection before the mode type, solo play returns to its own name screen, and a paused game
// returns to "Pause". The settings row with both flags set shows that the pause wins over the name
// screen.
INSTANTIATE_TEST_SUITE_P(
    EveryScreen, BackRule,
    ::testing::Values(
        BackCase{"ModeTypeSelect", "MainMenu1"}, BackCase{"ModeTypeSelect", "SnookerRedSelect", GAME_MODE::SNOOKER},
        BackCase{"SnookerRedSelect", "MainMenu1"}, BackCase{"EnterName", "ModeTypeSelect"},
        BackCase{"EnterNameSolo", "MainMenu"},
        BackCase{"SelectAvatar", "EnterName", GAME_MODE::NINE_BALL, MODE_TYPE::TWO_PLAYER},
        BackCase{"SelectAvatar", "EnterNameSolo", GAME_MODE::MATRIX, MODE_TYPE::SOLO}, BackCase{"About", "MainMenu"},
        BackCase{"Stats", "MainMenu"}, BackCase{"HighScores", "MainMenu"}, BackCase{"MainMenu1", "MainMenu"},
        BackCase{"Settings", "MainMenu"},
        BackCase{"Settings", "EnterName", GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER, false, true},
        BackCase{"Settings", "Pause", GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER, true, true},
        BackCase{"Pause", "InGame", GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER, true}, BackCase{"Help", "InGame"},
        BackCase{"Help", "Pause", GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER, true}, BackCase{"Rules", "MainMenu"},
        BackCase{"Rules", "Pause", GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER, true},
        BackCase{"SelectCue", "EnterName"},
        BackCase{"SelectCue", "EnterNameSolo", GAME_MODE::PRACTICE, MODE_TYPE::SOLO},
        BackCase{"SelectCue", "Pause", GAME_MODE::PRACTICE, MODE_TYPE::SOLO, true},
        BackCase{"SelectControl", "EnterName"},
        BackCase{"SelectControl", "EnterNameSolo", GAME_MODE::PRACTICE, MODE_TYPE::SOLO},
        BackCase{"MainMenu", "MessageBox"}),
    [](const ::testing::TestParamInfo<BackCase>& info) {
      // The row index keeps names unique even if two rows share both screens; row 11, for example,
      // becomes "SettingsToMainMenu11".
      return info.param.from + "To" + info.param.expected + std::to_string(info.index);
    });

TEST_F(Navigation, BackOnTheMainMenuAsksToCloseTheGame) {
  ui.settle();
  game().backButtonFunctions();
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "MessageBox");
  // The back key's table only shows that a box opens; this pins down which question it holds and
  // what its YES will run.
  EXPECT_EQ(messageBoxScript::msgText, "ARE YOU SURE YOU WANT TO CLOSE THE GAME?");
  EXPECT_EQ(messageBoxScript::msgConfirmCallback2, "callbackCloseGame");
}

TEST_F(Navigation, LeavingTheSettingsForgetsTheNameScreenAndHidesTheTablePreview) {
  Node& preview = ui.app.scene().createNode("Preview");
  game().cameraRenderTextureUIObj = &preview;
  game().cameFromEnterNameToSettings = true;
  ui.settle();
  ui.goTo("Settings");
  game().backButtonFunctions();
  // No settling before these checks: the flag and the preview change within the back call, not at
  // the swap.
  EXPECT_FALSE(game().cameFromEnterNameToSettings);
  EXPECT_FALSE(preview.activeSelf());
}

TEST_F(Navigation, ClosingHelpBeforeTheTossSchedulesTheToss) {
  ui.settle();
  ui.goTo("Help");
  game().backButtonFunctions();
  // No toss has been made yet, so closing the help has to queue one.
  EXPECT_TRUE(game().isInvoking("doToss"));

  // Removes the queued toss, which would otherwise still be pending or have run by the second
  // half, where none may be scheduled.
  game().cancelInvoke("doToss");
  game().bTossDone = true;
  ui.settle();
  ui.goTo("Help");
  game().backButtonFunctions();
  EXPECT_FALSE(game().isInvoking("doToss"));
}

TEST_F(Navigation, BackOnTheMessageBoxReturnsToTheScreenItWasOpenedFrom) {
  ui.settle();
  ui.goTo("Pause");
  // Opened from "Pause" rather than the main menu, so that going back to a fixed screen would be
  // noticed.
  game().messageBoxOk("PAUSED FOR A MOMENT.", "");
  ui.settle();
  ASSERT_EQ(mainScript::curScreen, "MessageBox");
  game().backButtonFunctions();
  ui.settle();
  EXPECT_EQ(mainScript::curScreen, "Pause");
}

// The transition animator on an element of the main menu.
class Animator : public Navigation {
 protected:
  // Adds an element at (200, 120) with the chosen effects. The position and flags are set before
  // the first frame, so the animator starts from them, and the canvas group exists only when
  // fading is asked for.
  RectTransform& element(bool x, bool y, bool alpha, bool scale) {
    Node& node = ui.screen("MainMenu").createChild("Element");
    auto& rect = node.addComponent<RectTransform>();
    rect.anchoredPosition = {200, 120};
    if (alpha) node.addComponent<CanvasGroup>();
    auto& animator = node.addComponent<uiAnimator>();
    animator.animX = x;
    animator.animY = y;
    animator.animAlpha = alpha;
    animator.animScaleX = animator.animScaleY = scale;
    return rect;
  }
};

TEST_F(Animator, ASlidingElementFollowsTheValueThroughItsAnchorAndBack) {
  // Both axes are switched on to show that only x moves.
  RectTransform& rect = element(true, true, false, false);
  ui.app.step();
  // At start the screen is out: the element waits 10 % past its anchor; x wins over y.
  EXPECT_NEAR(rect.anchoredPosition.x, -20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 120.0f);

  ui.settle();
  // The element may stop up to 0.003 of the value short of its place: 200 * 1.1 * 0.003 is 0.66
  // units.
  EXPECT_NEAR(rect.anchoredPosition.x, 200.0f, 200 * 1.1f * 0.003f);

  // Switching to the current screen plays a full exit and entrance on the same element.
  game().switchScreen("MainMenu");
  float lowest = rect.anchoredPosition.x;
  // The current name stays "MainMenu" throughout, so it is the pending name going back to "null"
  // that ends the loop.
  while (mainScript::curScreen == "MainMenu" && game().screenToGoAfterMenuAnim != "null") {
    ui.app.step();
    lowest = std::min(lowest, rect.anchoredPosition.x);
    if (mainScript::bAnimateGui) {
      // At value 0 this gives 200, the anchor, and at value 1 it gives -20, which is 10 % of 200
      // on the far side of zero.
      EXPECT_NEAR(rect.anchoredPosition.x, 200 * (1 - 1.1f * mainScript::btnAnimValue), 1e-3f);
    }
  }
  // Out it goes 10 % beyond its anchor, less the last 0.05 the spring did not cover.
  EXPECT_LT(lowest, -20 + 200 * 1.1f * 0.05f + 1e-3f);
  ui.settle();
  EXPECT_NEAR(rect.anchoredPosition.x, 200.0f, 1.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 120.0f);
}

TEST_F(Animator, FadingAndShrinkingFollowTheValueAndRestWhenItStops) {
  RectTransform& rect = element(false, false, true, true);
  auto* group = rect.node().getComponent<CanvasGroup>();
  ui.app.step();
  // The value is 1 at the start, and alpha and scale run against it: 1 means invisible and shrunk
  // to nothing, 0 means fully shown.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(rect.node().localScale().x, 0.0f);

  ui.settle();
  EXPECT_NEAR(group->alpha, 1.0f, 0.003f);
  EXPECT_NEAR(rect.node().localScale().y, 1.0f, 0.003f);
  // Only x and y are scaled; z keeps its 1.
  EXPECT_FLOAT_EQ(rect.node().localScale().z, 1.0f);

  // Idle: the animator leaves the element alone.
  group->alpha = 0.4f;
  // Ten frames with the value at rest must not overwrite the alpha set by hand.
  ui.app.step(10);
  EXPECT_FLOAT_EQ(group->alpha, 0.4f);
}

// The game's own screens, walked with taps and the back key as a player would.
class MenuWalk : public ::testing::Test {
 protected:
  MenuWalk() { settle(); }

  mainScript& game() { return fixture.controller(); }
  // Frames until the screen transition has ended.
  void settle() {
    // Gives up after 600 frames without an error of its own, so a stuck transition shows up in the
    // caller's next check.
    for (int frame = 0; frame < 600; ++frame) {
      fixture.step();
      // Both conditions are needed: the value can sit at its target while a requested screen is
      // still waiting by name.
      if (mainScript::btnAnimValue == game().btnAnimTarget && game().screenToGoAfterMenuAnim == "null") return;
    }
  }
  // Takes a path below "Canvas/AllParent", presses that element and waits until any screen change
  // it caused is over.
  void tap(const std::string& path) {
    // A headless game arranges layout groups only when a touch arrives; a player sees them arranged.
    fixture.engine().ui.layout(*fixture.find("Canvas")->getComponent<Canvas>());
    fixture.tap("Canvas/AllParent/" + path);
    settle();
  }
  void back() {
    fixture.pressBack();
    settle();
  }
  // Lists the active screens in table order and skips empty entries, so comparing it with a single
  // name proves that no other screen of the table was left on.
  std::vector<std::string> shownScreens() {
    std::vector<std::string> shown;
    for (Node* screen : game().screensObjArray) {
      if (screen && screen->activeSelf()) shown.push_back(screen->name());
    }
    return shown;
  }

  GameFixture fixture;
};

TEST_F(MenuWalk, TheGameOpensOnTheMainMenuAlone) {
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_EQ(shownScreens(), std::vector<std::string>{"MainMenu"});
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 0.0f);
}

TEST_F(MenuWalk, TheSnookerChainGoesForwardByButtonsAndBackByTheBackKey) {
  tap("MainMenu/Games/PlayBtn");
  EXPECT_EQ(mainScript::curScreen, "MainMenu1");
  tap("MainMenu1/Games/SnookerBtn");
  EXPECT_EQ(mainScript::curScreen, "SnookerRedSelect");
  EXPECT_EQ(game().gameMode, GAME_MODE::SNOOKER);
  // The button picks the number of reds and moves on in one tap; both effects are checked below.
  tap("SnookerRedSelect/Group/Reds10");
  EXPECT_EQ(mainScript::curScreen, "ModeTypeSelect");
  EXPECT_EQ(game().snookerRedsSelected, 10);
  EXPECT_EQ(game().modeTypeTitleText->text, "SNOOKER");
  tap("ModeTypeSelect/ButtonsParent/TwoPlayerBtn");
  EXPECT_EQ(mainScript::curScreen, "EnterName");
  EXPECT_EQ(game().modeType, MODE_TYPE::TWO_PLAYER);
  EXPECT_EQ(shownScreens(), std::vector<std::string>{"EnterName"});

  // The last step starts on the main menu, where the back key has no screen to return to and asks
  // whether to close the game.
  for (const char* expected : {"ModeTypeSelect", "SnookerRedSelect", "MainMenu1", "MainMenu", "MessageBox"}) {
    back();
    EXPECT_EQ(mainScript::curScreen, expected);
  }
  // "NO" keeps the game running and returns to the main menu.
  tap("MessageBox/BG/Buttons/Btn1");
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(fixture.engine().quitRequested());
}

TEST_F(MenuWalk, ASoloChallengeOpensItsOwnNameScreen) {
  // A solo challenge sets game mode and opponent type in one tap, so the mode screens are left
  // out, and one back press leads straight to the main menu.
  tap("MainMenu/Games/TimeTrialBtn");
  EXPECT_EQ(mainScript::curScreen, "EnterNameSolo");
  EXPECT_EQ(game().gameMode, GAME_MODE::TIME_TRIAL);
  EXPECT_EQ(game().modeType, MODE_TYPE::SOLO);
  EXPECT_EQ(game().enterSoloNameTitle->text, "Game Options - Time Trial");
  back();
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

TEST_F(MenuWalk, TheEntriesOfTheMainMenuOpenTheirScreensAndTheBackKeyReturns) {
  for (const char* entry : {"Settings", "Stats", "Rules", "HighScores", "About"}) {
    // Each entry's text serves as button and screen name: "Stats" taps "MainMenu/Entries/StatsBtn"
    // and expects the screen "Stats".
    tap(std::string("MainMenu/Entries/") + entry + "Btn");
    EXPECT_EQ(mainScript::curScreen, entry);
    EXPECT_EQ(shownScreens(), std::vector<std::string>{entry});
    back();
    EXPECT_EQ(mainScript::curScreen, "MainMenu");
  }
}

TEST_F(MenuWalk, TheCloseButtonAsksAndYesQuits) {
  tap("MainMenu/CloseBtn");
  EXPECT_EQ(mainScript::curScreen, "MessageBox");
  auto* message = fixture.find("Canvas/AllParent/MessageBox/BG/Message")->getComponent<Label>();
  EXPECT_EQ(message->text, "ARE YOU SURE YOU WANT TO CLOSE THE GAME?");
  // Btn2 is the YES button; the quit shows as a request on the engine, so the test process itself
  // goes on.
  tap("MessageBox/BG/Buttons/Btn2");
  EXPECT_TRUE(fixture.engine().quitRequested());
}

}  // namespace
}  // namespace baize::testing
