// Playing from the keyboard: a visible focus moved through a screen's buttons by Tab and the
// arrows and pressed by Enter, and at the table the arrows, Up and Down, Space, S, V and P.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

using testing::GameFixture;

// Puts key events into a running game's input, steps frames, and checks the controller's fields,
// the UI nodes and the current screen. The fixture's press and hold wrap the events and the frames
// they need, while focused and ringShown tell where the keys are. Menu tests begin on the main
// menu, which the constructor waits for. Tests at the table call openMatch first, and those that
// aim or strike then put the cue ball down with Space or Enter, after which the power meter is
// active.
constexpr const char* kOk = "Canvas/AllParent/InGame/OkBtnParent/OkBtn";

struct KeyboardPlay : ::testing::Test {
  // Long enough for the main menu to have come in.
  KeyboardPlay() { f.runFor(2.0); }

  // Presses and releases `key`, a frame each, with `held` down around it.
  void press(Key key, std::optional<Key> held = std::nullopt) {
    // The held key goes down before the other and comes up after it, so it is down in the frame
    // that sees the press. The second step gives the release a frame of its own, so two presses in
    // a row stay two presses.
    if (held) f.engine().input.key(*held, true);
    f.engine().input.key(key, true);
    f.step();
    f.engine().input.key(key, false);
    if (held) f.engine().input.key(*held, false);
    f.step();
  }
  // Holds `key` down for `seconds`.
  void hold(Key key, double seconds, std::optional<Key> with = std::nullopt) {
    if (with) f.engine().input.key(*with, true);
    f.engine().input.key(key, true);
    // The key stays down through many frames here, which makes it a sweep; press keeps it down for
    // one frame, which makes it a tap.
    f.runFor(seconds);
    f.engine().input.key(key, false);
    if (with) f.engine().input.key(*with, false);
    f.step();
  }
  // A focus can be set while it is hidden, so both are asked: a hidden one counts as none.
  std::string focused() const { return g.keyFocus && g.keyFocusShown ? g.keyFocus->node().name() : "none"; }
  bool ringShown() const { return g.keyFocusRingObj && g.keyFocusRingObj->activeInHierarchy(); }

  // A two-player eight-ball match with the breaker's ball in hand.
  void openMatch() {
    g.userSelControlDone = true;
    g.playingFirstMatch = false;
    g.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
    g.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
    g.playerNames = {"Ann", "Bob"};
    g.startNewGame();
    // The notice needs time to come up before the tap can meet it, and the second after the tap
    // lets it go. The cue ball is still in hand when this returns.
    f.runFor(2.6);
    f.app.tap({640, 360});  // the toss notice
    f.runFor(1.0);
  }

  // Must stay above g: members are initialised in the order they are declared, and g is bound to
  // this fixture's controller.
  GameFixture f;
  mainScript& g = f.controller();
};

TEST_F(KeyboardPlay, TabWalksTheMainMenuInReadingOrderAndBackWithShift) {
  EXPECT_EQ(focused(), "none");
  EXPECT_FALSE(ringShown());
  std::vector<std::string> walked;
  // The menu has ten buttons, so the eleventh Tab shows the walk coming round to CloseBtn. Shift
  // and Tab from there must go round the other way, to the last button.
  for (int i = 0; i < 11; ++i) {
    press(Key::Tab);
    walked.push_back(focused());
  }
  const std::vector<std::string> order = {"CloseBtn",      "PlayBtn",     "TimeTrialBtn", "MatrixBtn",
                                          "PracticeBtn",   "SettingsBtn", "StatsBtn",     "RulesBtn",
                                          "HighScoresBtn", "AboutBtn",    "CloseBtn"};
  EXPECT_EQ(walked, order);
  EXPECT_TRUE(ringShown());
  press(Key::Tab, Key::Shift);
  EXPECT_EQ(focused(), "AboutBtn");
}

TEST_F(KeyboardPlay, TheRingSurroundsTheFocusedButtonAndTheMousePutsItAway) {
  press(Key::Tab);
  press(Key::Tab);
  ASSERT_EQ(focused(), "PlayBtn");
  const Rect ring = frameOf(*g.keyFocusRingObj).canvasBounds();
  const Rect button = frameOf(*f.find("Canvas/AllParent/MainMenu/Games/PlayBtn")).canvasBounds();
  EXPECT_LT(ring.x, button.x);
  EXPECT_LT(ring.y, button.y);
  EXPECT_GT(ring.xMax(), button.xMax());
  EXPECT_GT(ring.yMax(), button.yMax());
  // A tap in the corner, away from the buttons: it must hide the ring and press nothing, so the
  // screen stays the same.
  f.app.tap({5, 5});
  EXPECT_FALSE(ringShown());
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

TEST_F(KeyboardPlay, ArrowsMoveToTheNearestButtonThatWayAndEnterPressesIt) {
  press(Key::Tab);
  press(Key::Tab);
  ASSERT_EQ(focused(), "PlayBtn");
  // Arrows go by position, not by Tab order: Tab would lead from PlayBtn to TimeTrialBtn, while
  // Down leads to MatrixBtn.
  press(Key::Down);
  EXPECT_EQ(focused(), "MatrixBtn");
  press(Key::Left);
  EXPECT_EQ(focused(), "TimeTrialBtn");
  press(Key::Left);
  EXPECT_EQ(focused(), "TimeTrialBtn") << "nothing further left";
  press(Key::Up);
  EXPECT_EQ(focused(), "PlayBtn");
  press(Key::Return);
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "MainMenu1");
  // The focus comes along to the new screen's first button.
  press(Key::Tab);
  EXPECT_NE(focused(), "none");
  EXPECT_TRUE(g.keyFocus->node().activeInHierarchy());
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // path begins with the new screen. The closing slash keeps out a screen whose name merely starts
  // the same.
  EXPECT_EQ(g.keyFocus->node().path().rfind("Canvas/AllParent/MainMenu1/", 0), 0u) << g.keyFocus->node().path();
}

TEST_F(KeyboardPlay, ACardOverTheWholeScreenTakesTheKeysFromTheMenuUnderIt) {
  Node& overlay = f.scene().createNode("Overlay");
  overlay.addComponent<Canvas>().sortOrder = 100;
  Node& card = overlay.createChild("Card");
  auto& rect = card.addComponent<RectTransform>();
  // Anchors at opposite corners with no extra size stretch the card over its whole canvas, which
  // the sort order puts above the menu.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  card.addComponent<Image>();
  f.step();
  // Without the card, these same keys would focus PlayBtn and open MainMenu1. The card has nothing
  // to focus, so no ring may show either.
  press(Key::Tab);
  press(Key::Tab);
  press(Key::Return);
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(ringShown());
  // With the overlay inactive the keys must reach the menu again.
  overlay.setActive(false);
  f.step();
  press(Key::Tab);
  EXPECT_TRUE(ringShown());
}

TEST_F(KeyboardPlay, AFocusedSliderMovesWithLeftAndRight) {
  g.goToSettings();
  f.runFor(1.0);
  g.switchSettingsGroup(3);
  f.step();
  auto* slider = f.find("Canvas/AllParent/Settings/BG/Group3/SensitivitySlider")->getComponent<Slider>();
  const float before = slider->value();
  // The limit of 20 presses turns a slider that Tab cannot reach into a failed check below instead
  // of an endless loop.
  for (int i = 0; i < 20 && focused() != "SensitivitySlider"; ++i) press(Key::Tab);
  ASSERT_EQ(focused(), "SensitivitySlider");
  press(Key::Right);
  // One press is 5 % of the slider's range, and the controller's own value must follow it.
  EXPECT_NEAR(slider->value(), before + 0.05f * (slider->maxValue - slider->minValue), 1e-4f);
  EXPECT_NEAR(g.sensitivityValue, slider->value(), 1e-4f);
  // The first Left takes back the Right; the second brings the value below where it began.
  press(Key::Left);
  press(Key::Left);
  EXPECT_LT(slider->value(), before);
}

TEST_F(KeyboardPlay, EnterLeavesTheHelpScreen) {
  openMatch();
  ASSERT_EQ(mainScript::curScreen, "InGame");
  g.switchScreen("Help");
  f.runFor(1.0);
  ASSERT_EQ(mainScript::curScreen, "Help");
  press(Key::Return);
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "InGame");
}

TEST_F(KeyboardPlay, ABreakPlayedFromTheKeyboard) {
  openMatch();
  ASSERT_TRUE(g.bBallInHand);
  press(Key::Space);  // the cue ball stays where it is
  f.runFor(1.0);
  ASSERT_FALSE(g.bBallInHand);
  ASSERT_TRUE(g.powerMeterActive);

  const float aim = g.inputToRotTarget.x;
  hold(Key::Right, 0.5);
  const float coarse = g.inputToRotTarget.x - aim;
  // Half a second turns the aim by about 20, a mean rate of 40 a second.
  EXPECT_NEAR(coarse, 20.0f, 2.0f);
  hold(Key::Left, 0.5, Key::Shift);
  // The fine rate is 15 % of the coarse one, so the same half second to the left takes back 3 of
  // the 20 and leaves 17.
  EXPECT_NEAR(g.inputToRotTarget.x - aim, coarse * (1 - 0.15f), 1.0f) << "Shift turns at the top strip's fine rate";

  hold(Key::Down, 0.5);
  // Half a second sweeps a third of the range, 0.7 down to about 0.467, so the whole range takes
  // 1.5 seconds. The two seconds of Up that follow are more than enough to reach the top, and the
  // power must stop there.
  EXPECT_NEAR(g.strikePowerVal, 0.7f - 0.7f / 3, 0.03f);
  hold(Key::Up, 2.0);
  EXPECT_FLOAT_EQ(g.strikePowerVal, 0.7f) << "the set-power slider's top";
  hold(Key::Down, 0.75);
  // About half power after 0.75 seconds. It is read before the strike, to compare with the last
  // power the strike leaves behind.
  const float power = g.strikePowerVal;

  const int strikes = g.strikeCount;
  press(Key::Space);
  EXPECT_EQ(g.strikeCount, strikes + 1);
  EXPECT_FALSE(g.ballIsStanding);
  EXPECT_FLOAT_EQ(g.controlSetPowerLastPower, power);
  press(Key::Space);
  EXPECT_EQ(g.strikeCount, strikes + 1) << "no second strike while the balls roll";
}

// A tap of Up or Down moves the power as a key moves a focused slider, 5 % of the range, with
// either control; held, the sweep takes over (above).
TEST_F(KeyboardPlay, ATapOfUpOrDownMovesThePowerAStepOfFivePercent) {
  openMatch();
  press(Key::Space);
  f.runFor(1.0);
  ASSERT_TRUE(g.powerMeterActive);
  // 0.035 on a range of 0.7. Three taps down give 0.595 and one up 0.63; three more would give
  // 0.735, so the last check shows the power held at 0.7.
  const float step = 0.05f * 0.7f;
  ASSERT_FLOAT_EQ(g.strikePowerVal, 0.7f);
  press(Key::Down);
  EXPECT_NEAR(g.strikePowerVal, 0.7f - step, 1e-4f);
  press(Key::Down);
  press(Key::Down);
  EXPECT_NEAR(g.strikePowerVal, 0.7f - 3 * step, 1e-4f);
  press(Key::Up);
  EXPECT_NEAR(g.strikePowerVal, 0.7f - 2 * step, 1e-4f);
  press(Key::Up);
  press(Key::Up);
  press(Key::Up);
  EXPECT_FLOAT_EQ(g.strikePowerVal, 0.7f) << "kept at the slider's top";

  // The control is changed for the player at the table, and switchControls puts it in use. The
  // power is then read from keyStrikePower, which starts at the full 0.7 whatever the slider was
  // left at.
  g.controlMode[toInt(g.currentTurn)] = CONTROLS::POWER_FLICK;
  g.switchControls();
  // Down and up again within one frame, as a quick tap on a slow machine comes.
  f.engine().input.key(Key::Down, true);
  f.engine().input.key(Key::Down, false);
  // The key is already up when this frame runs, so a look at which keys are down would miss the
  // tap; the press itself has to count.
  f.step();
  EXPECT_NEAR(g.keyStrikePower, 0.7f - step, 1e-4f);
  EXPECT_EQ(g.powerValDisplayText->text, "94%");
  EXPECT_TRUE(g.powerValDisplayObj->activeSelf());
  f.step();
  EXPECT_FALSE(g.powerValDisplayObj->activeSelf()) << "the display goes with the key";
  press(Key::Up);
  EXPECT_NEAR(g.keyStrikePower, 0.7f, 1e-4f);
}

TEST_F(KeyboardPlay, TheOtherControlsStrikeAtThePowerTheKeysSet) {
  // Both players get the control before the match starts, so it holds whoever has the break.
  g.controlMode = {CONTROLS::POWER_FLICK, CONTROLS::POWER_FLICK};
  openMatch();
  press(Key::Return);
  f.runFor(1.0);
  ASSERT_TRUE(g.powerMeterActive);
  hold(Key::Down, 0.75);
  // 0.75 seconds is half of the 1.5 second sweep, so 0.7 falls to 0.35. The cue is drawn back by
  // the same amount, which the next check asks for.
  EXPECT_NEAR(g.keyStrikePower, 0.35f, 0.03f);
  EXPECT_NEAR(g.cueDistance, g.keyStrikePower, 1e-5f);
  const int strikes = g.strikeCount;
  press(Key::Return);
  EXPECT_EQ(g.strikeCount, strikes + 1);
}

TEST_F(KeyboardPlay, SOpensAndClosesTheSpinPadVSwitchesTheCameraPPausesAndResumes) {
  openMatch();
  press(Key::Return);
  f.runFor(1.0);
  press(Key::S);
  EXPECT_TRUE(g.spinSetOn);
  // The power meter is off while the pad is open, so the pad and the strike do not share the keys.
  EXPECT_FALSE(g.powerMeterActive);
  press(Key::S);
  EXPECT_FALSE(g.spinSetOn);
  press(Key::S);
  // Enter strikes when the ball is down and the pad is closed; with the pad open it has to close
  // it.
  press(Key::Return);
  EXPECT_FALSE(g.spinSetOn) << "Enter closes the spin pad";
  f.runFor(0.5);

  const CAMERA_MODE before = g.cameraMode;
  press(Key::V);
  EXPECT_NE(g.cameraMode, before);

  press(Key::P);
  f.runFor(1.0);
  EXPECT_TRUE(g.bGamePaused);
  EXPECT_EQ(mainScript::curScreen, "Pause");
  press(Key::P);
  f.runFor(1.0);
  EXPECT_FALSE(g.bGamePaused);
  EXPECT_EQ(mainScript::curScreen, "InGame");
}

TEST_F(KeyboardPlay, KeysTypedIntoANameFieldAreNotPlay) {
  g.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
  g.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
  g.switchScreen("EnterName");
  f.runFor(1.0);
  f.tap("Canvas/AllParent/EnterName/BG/Group/Player1/NameField");
  // ui.focused() is the field being typed into and keyFocus the control the keys are on. The two
  // are separate, and this test follows the change from one to the other.
  ASSERT_NE(f.engine().ui.focused(), nullptr);
  // In a menu Down would move the focus; here the field has the keys.
  press(Key::Down);
  press(Key::Return);
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "EnterName");
  // The edit ended; the focus waits on the next control, the second player's name.
  EXPECT_EQ(f.engine().ui.focused(), nullptr);
  ASSERT_NE(g.keyFocus, nullptr);
  EXPECT_EQ(g.keyFocus->node().path(), "Canvas/AllParent/EnterName/BG/Group/Player2/NameField");
}

TEST_F(KeyboardPlay, EnterAfterTypingANameGoesOnToStartAndNeverBack) {
  f.tap("Canvas/AllParent/MainMenu/Games/PracticeBtn");
  f.runFor(1.0);
  ASSERT_EQ(mainScript::curScreen, "EnterNameSolo");
  f.tap("Canvas/AllParent/EnterNameSolo/BG/Group/NameField");
  f.engine().input.text("Zed");
  f.step();
  // The first Enter ends the typing and moves the focus to StartBtn; it takes a second one to
  // press it.
  press(Key::Return);  // the name is done
  EXPECT_EQ(focused(), "StartBtn");
  EXPECT_TRUE(ringShown());
  press(Key::Return);
  f.runFor(1.0);
  // The screen that follows is left open; it just may not be the name screen or the menu it was
  // reached from.
  EXPECT_NE(mainScript::curScreen, "EnterNameSolo");
  EXPECT_NE(mainScript::curScreen, "MainMenu");
  EXPECT_EQ(g.playerNames[0], "Zed");
}

}  // namespace
}  // namespace baize
