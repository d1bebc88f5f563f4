// The avatar and cue choices reached from the name screens: what each choice shows there, the
// second player's name following their avatar, the refusal of the opponent's avatar, the cue kept
// for the next launch and used in the match, and the name fields' error markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "support/game_fixture.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::GameFixture;

// kGroup is built from kAll while the program starts. This works because strings in one file are
// initialised from top to bottom, so the two must keep their order.
const std::string kAll = "Canvas/AllParent/";
const std::string kGroup = kAll + "EnterName/BG/Group/";

// Starts each test on the main menu with the first-run control choice already stored, then moves
// through the screens by taps. The flag has to be in the store before the game starts, which is
// why it is written in beforeStart.
struct Selection : ::testing::Test {
  Selection() {
    GameFixture::Options options;
    options.beforeStart = [](Store& store) { store.setInt("userSelControlDone", 1); };
    f = std::make_unique<GameFixture>(options);
    f->runFor(1);
  }
  mainScript& g() const { return f->controller(); }
  // The second after the tap lets the change of screen finish, so the next path is tapped where it
  // comes to rest.
  void tap(const std::string& path) const {
    f->tap(path);
    f->runFor(1);
  }
  void openTwoPlayerNames() const {
    tap(kAll + "MainMenu/Games/PlayBtn");
    tap(kAll + "MainMenu1/Games/EightBallBtn");
    tap(kAll + "ModeTypeSelect/ButtonsParent/TwoPlayerBtn");
    ASSERT_EQ(mainScript::curScreen, "EnterName");
  }
  // Players count from zero here but from one in the scene, so player 1 is the node "Player2";
  // avatars use the same number in both. Where the tap leads is left to the caller, as a refused
  // avatar opens the message box instead of returning.
  void chooseAvatar(int player, int avatar) const {
    tap(kGroup + "Player" + std::to_string(player + 1) + "/Avatar/Img");
    ASSERT_EQ(mainScript::curScreen, "SelectAvatar");
    tap(kAll + "SelectAvatar/Avatars/" + std::to_string(avatar));
  }
  // Null for a missing image or sprite, which then differs from the avatar's texture. Textures are
  // compared by identity, not by their pixels.
  std::shared_ptr<Texture> shown(Image* image) { return image && image->sprite ? image->sprite->texture : nullptr; }
  std::string label(const std::string& path) const { return f->find(path)->getComponent<Label>()->text; }

  std::unique_ptr<GameFixture> f;
};

// The name follows the avatar only as long as it is an avatar's name. Once "Zed" is typed, a
// change from avatar 3 to 5 leaves both the field and the stored player name alone.
TEST_F(Selection, TheSecondPlayerTakesTheNewAvatarsNameUntilTheyTypeTheirOwn) {
  openTwoPlayerNames();
  // The second player starts with avatar 7; the refusal test further down relies on the same
  // start.
  ASSERT_EQ(g().chosenAvatar[1], 7);
  EXPECT_EQ(g().enterNamePlayerTexts[1]->text(), g().avatarNames[7]);

  chooseAvatar(1, 3);
  EXPECT_EQ(mainScript::curScreen, "EnterName");
  EXPECT_EQ(g().chosenAvatar[1], 3);
  EXPECT_EQ(g().playerNames[1], g().avatarNames[3]);
  EXPECT_EQ(g().enterNamePlayerTexts[1]->text(), g().avatarNames[3]);
  EXPECT_EQ(shown(g().enterNameAvatars[1]), mainScript::avatarTexArray[3]);

  g().enterNamePlayerTexts[1]->setText("Zed");
  chooseAvatar(1, 5);
  EXPECT_EQ(g().chosenAvatar[1], 5);
  EXPECT_EQ(g().enterNamePlayerTexts[1]->text(), "Zed");
  EXPECT_EQ(g().playerNames[1], "Zed");
}

// The title takes the name from the field as it is now, before any match has started, and trims
// it: "  Ann " becomes "Ann".
TEST_F(Selection, TheAvatarScreenIsTitledWithTheNameTyped) {
  openTwoPlayerNames();
  g().enterNamePlayerTexts[0]->setText("  Ann ");
  tap(kGroup + "Player1/Avatar/Img");
  EXPECT_EQ(label(kAll + "SelectAvatar/Title"), "Choose Avatar [ Ann ]");
  f->pressBack();
  f->runFor(1);
  ASSERT_EQ(mainScript::curScreen, "EnterName");
  // No name typed yet: no empty brackets.
  g().enterNamePlayerTexts[0]->setText("");
  tap(kGroup + "Player1/Avatar/Img");
  EXPECT_EQ(label(kAll + "SelectAvatar/Title"), "Choose Avatar");
}

// Avatar 7 already belongs to the second player, so the first player keeps avatar 0. Avatar 10 is
// exempt from the rule and both may hold it.
TEST_F(Selection, TheOpponentsAvatarIsRefusedButTheNeutralOneIsShared) {
  openTwoPlayerNames();
  chooseAvatar(0, 7);
  EXPECT_EQ(mainScript::curScreen, "MessageBox");
  EXPECT_EQ(messageBoxScript::msgText, "THIS AVATAR IS ALREADY CHOSEN BY YOUR OPPONENT. PLEASE CHOOSE ANOTHER ONE.");
  EXPECT_EQ(g().chosenAvatar[0], 0);
  f->pressBack();  // the box closes
  f->runFor(1);
  EXPECT_EQ(mainScript::curScreen, "SelectAvatar");

  // The avatar screen is still open for the first player, so the avatar is tapped directly;
  // chooseAvatar would look for the name screen first.
  tap(kAll + "SelectAvatar/Avatars/10");
  chooseAvatar(1, 10);
  EXPECT_EQ(g().chosenAvatar[0], 10);
  EXPECT_EQ(g().chosenAvatar[1], 10);
  EXPECT_EQ(mainScript::curScreen, "EnterName");
}

// With one player the check against an opponent is skipped, although chosenAvatar[1] still holds
// 7. Both name screens show the first player's choice, so the two images must change together.
TEST_F(Selection, AloneAnyAvatarIsTakenAndShownOnBothNameScreens) {
  tap(kAll + "MainMenu/Games/PracticeBtn");
  ASSERT_EQ(mainScript::curScreen, "EnterNameSolo");
  tap(kAll + "EnterNameSolo/BG/Group/Avatar/Img");
  tap(kAll + "SelectAvatar/Avatars/7");  // the second player's avatar does not matter alone
  EXPECT_EQ(mainScript::curScreen, "EnterNameSolo");
  EXPECT_EQ(g().chosenAvatar[0], 7);
  EXPECT_EQ(shown(g().enterSoloNameAvatarImg), mainScript::avatarTexArray[7]);
  EXPECT_EQ(shown(g().enterNameAvatars[0]), mainScript::avatarTexArray[7]);
}

// Follows one avatar and one cue from the name screen through the labels, the store and the
// opening notice to the table.
TEST_F(Selection, TheAvatarAndCueChosenOnTheNameScreenAreShownStoredAndPlayedWith) {
  tap(kAll + "MainMenu/Games/PracticeBtn");
  g().enterSoloNamePlayerText->setText("Ann");
  tap(kAll + "EnterNameSolo/BG/Group/Avatar/Img");
  tap(kAll + "SelectAvatar/Avatars/2");
  tap(kAll + "EnterNameSolo/BG/Group/CueBtn");
  ASSERT_EQ(mainScript::curScreen, "SelectCue");
  EXPECT_EQ(label(kAll + "SelectCue/Title"), "Select Cue [ Ann ]");
  // The marker waits on the cue the player has, behind its name.
  EXPECT_EQ(g().selectCueSelectedObjTrans->parent(), g().selectCueBtnObjsTrans[g().selectedCue[0]]);
  // First among its siblings means drawn first, so the name comes out on top of it.
  EXPECT_EQ(g().selectCueSelectedObjTrans->siblingIndex(), 0);

  tap(kAll + "SelectCue/Cues/Cue4");
  EXPECT_EQ(mainScript::curScreen, "EnterNameSolo");
  EXPECT_EQ(g().selectedCue[0], 4);
  // Cues count from zero in the code and from one on screen: index 4 reads "CUE 5".
  EXPECT_EQ(label(kAll + "EnterNameSolo/BG/Group/CueBtn/Text"), "CUE 5");
  // The fallback of -1 is no valid cue, so a value that was never stored cannot pass for a stored
  // one.
  EXPECT_EQ(f->engine().store.getInt("selectedCue0", -1), 4);

  tap(kAll + "EnterNameSolo/BG/Group/StartBtn");
  ASSERT_EQ(mainScript::curScreen, "Help");
  f->app.tap({640, 360});
  // Three seconds catch the notice while it is still up; the five further down outlast it.
  f->runFor(3);
  // The opening notice shows the player's avatar.
  ASSERT_TRUE(g().notificationObj->activeInHierarchy());
  EXPECT_EQ(shown(g().notifScriptComp->avatarImages[0]), mainScript::avatarTexArray[2]);
  f->runFor(5);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  ASSERT_TRUE(g().bBallInHand);
  tap(kAll + "InGame/OkBtnParent/OkBtn");  // the cue ball placed, the cue comes out
  // Exactly one cue may be out, the chosen one, so the others are checked to be hidden as well.
  for (int i = 0; i < mainScript::TOTAL_CUE_COUNT; ++i) EXPECT_EQ(g().cuesObjArray[i]->activeSelf(), i == 4) << i;
}

// The two choices are kept apart: the second player's label changes while the first player's still
// matches their own cue. Opening the screen again moves the marker to the button of cue 2.
TEST_F(Selection, TheSecondPlayersCueIsTheirsAndTheMarkerFollowsIt) {
  openTwoPlayerNames();
  tap(kGroup + "Player2/CueBtn");
  tap(kAll + "SelectCue/Cues/Cue2");
  EXPECT_EQ(mainScript::curScreen, "EnterName");
  EXPECT_EQ(g().selectedCue[1], 2);
  EXPECT_EQ(label(kGroup + "Player2/CueBtn/Text"), "CUE 3");
  EXPECT_EQ(label(kGroup + "Player1/CueBtn/Text"), "CUE " + std::to_string(g().selectedCue[0] + 1));
  tap(kGroup + "Player2/CueBtn");
  EXPECT_EQ(g().selectCueSelectedObjTrans->parent(), g().selectCueBtnObjsTrans[2]);
}

TEST_F(Selection, TheCueChosenFromThePauseScreenIsTheMoversAndTheScreenReturnsThere) {
  openTwoPlayerNames();
  g().enterNamePlayerTexts[0]->setText("Ann");
  tap(kGroup + "StartBtn");
  f->app.tap({640, 360});  // leaving the help screen
  f->runFor(8);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  f->pressBack();
  f->runFor(1);
  ASSERT_EQ(mainScript::curScreen, "Pause");
  // The toss decides who plays first, so the mover is read from the game and not assumed. The
  // title and the changed cue are both checked against that player.
  const int mover = toInt(mainScript::currentTurn);

  tap(kAll + "Pause/CueBtn");
  ASSERT_EQ(mainScript::curScreen, "SelectCue");
  EXPECT_EQ(label(kAll + "SelectCue/Title"), "Select Cue [ " + g().playerNames[mover] + " ]");
  tap(kAll + "SelectCue/Cues/Cue0");
  EXPECT_EQ(g().selectedCue[mover], 0);
  EXPECT_EQ(mainScript::curScreen, "Pause");
}

TEST_F(Selection, AgainstTheCpuTheCueTitleShowsThePersonsNameAndThePauseChoiceIsTheirs) {
  tap(kAll + "MainMenu/Games/PlayBtn");
  tap(kAll + "MainMenu1/Games/EightBallBtn");
  tap(kAll + "ModeTypeSelect/ButtonsParent/VsCpuBtn");
  ASSERT_EQ(mainScript::curScreen, "EnterName");
  // No name typed yet: no empty brackets.
  g().enterNamePlayerTexts[0]->setText("  ");
  tap(kGroup + "Player1/CueBtn");
  EXPECT_EQ(label(kAll + "SelectCue/Title"), "Select Cue");
  tap(kAll + "SelectCue/Cues/Cue1");
  ASSERT_EQ(mainScript::curScreen, "EnterName");

  g().enterNamePlayerTexts[0]->setText("Ann");
  // Kept from the name field, because the match appends " [ CPU ]" to the name in playerNames.
  const std::string cpuName = g().enterNamePlayerTexts[1]->text();
  tap(kGroup + "StartBtn");
  f->app.tap({640, 360});  // leaving the help screen
  f->runFor(8);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  ASSERT_EQ(g().playerNames[1], cpuName + " [ CPU ]");
  f->pressBack();
  f->runFor(1);
  ASSERT_EQ(mainScript::curScreen, "Pause");

  // Paused during the computer's turn, the cue button still chooses the person's cue.
  mainScript::currentTurn = TURN::PLAYER_2;
  const int cpuCue = g().selectedCue[1];
  tap(kAll + "Pause/CueBtn");
  ASSERT_EQ(mainScript::curScreen, "SelectCue");
  EXPECT_EQ(label(kAll + "SelectCue/Title"), "Select Cue [ Ann ]");
  tap(kAll + "SelectCue/Cues/Cue3");
  EXPECT_EQ(g().selectedCue[0], 3);
  // The computer's cue must stay as it was, although the turn is the computer's.
  EXPECT_EQ(g().selectedCue[1], cpuCue);
  EXPECT_EQ(mainScript::curScreen, "Pause");

  // The computer's own choice names it once, without its mark in a second pair of brackets.
  g().goToSelectCue(1);
  EXPECT_EQ(label(kAll + "SelectCue/Title"), "Select Cue [ " + cpuName + " ]");
}

// A name counts as missing when nothing is left after trimming, and a tab is trimmed like a space.
// The marker follows the text at once, with no frame run in between.
TEST_F(Selection, ANameOfOnlySpacesShowsItsErrorMarker) {
  openTwoPlayerNames();
  struct Case {
    std::string field;
    std::string text;
    bool marked;
  };
  // For each field a rejected text comes before an accepted one, so the marker is seen going on
  // and then off again.
  const Case cases[] = {{"Player1", "   ", true},
                        {"Player1", " Ann ", false},
                        {"Player2", "", true},
                        {"Player2", "\t", true},
                        {"Player2", "Bob", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " '" + c.text + "'");
    const int p = c.field == "Player1" ? 0 : 1;
    g().enterNamePlayerTexts[p]->setText(c.text);
    EXPECT_EQ(g().enterNamePlayerTextErrors[p]->activeSelf(), c.marked);
  }
  g().enterSoloNamePlayerText->setText(" ");
  EXPECT_TRUE(g().enterSoloNamePlayerError->activeSelf());
}

}  // namespace
}  // namespace baize
