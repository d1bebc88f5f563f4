// The result screen of a two-sided match in the game's own scene: who won, the racks, and its two
// buttons, played on or left as a player would tap them.
#include <gtest/gtest.h>

#include <string>

#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

const std::string kOver = "Canvas/AllParent/GameOver/";

// A two-player eight-ball match between Ann and Bob of `racksChoice` (0: one rack, 1: best of
// three), started from the menus and past its toss.
struct Match {
  explicit Match(int racksChoice = 0) : fixture(options()) {
    fixture.runFor(1);
    for (const char* path :
         {"MainMenu/Games/PlayBtn", "MainMenu1/Games/EightBallBtn", "ModeTypeSelect/ButtonsParent/TwoPlayerBtn"}) {
      tapAndWait(std::string("Canvas/AllParent/") + path);
    }
    game.enterNamePlayerTexts[0]->setText("Ann");
    game.enterNamePlayerTexts[1]->setText("Bob");
    tapAndWait("Canvas/AllParent/EnterName/BG/Group/Rack" + std::to_string(racksChoice));
    tapAndWait("Canvas/AllParent/EnterName/BG/Group/StartBtn");
    fixture.app.tap({640, 360});  // leaving the help screen
    fixture.runFor(8);
  }

  static testing::GameFixture::Options options() {
    testing::GameFixture::Options o;
    o.beforeStart = [](Store& store) { store.setInt("userSelControlDone", 1); };
    return o;
  }

  void tapAndWait(const std::string& path) {
    fixture.tap(path);
    fixture.runFor(1);
  }

  // The rack won by `winner`, its notice run out and the result screen brought in.
  void winRack(TURN winner) {
    game.gameWinner = winner;
    game.calculateRacks();
    game.scheduleGameOverWithNotif("8 Ball Pocketed");
    fixture.runFor(5);
  }

  bool shown(const std::string& path) { return fixture.find(kOver + path)->activeInHierarchy(); }
  std::string text(const std::string& path) {
    const Node* node = fixture.find(kOver + path);
    const Label* label = node ? node->getComponent<Label>() : nullptr;
    return label ? label->text : "(no label at " + path + ")";
  }

  testing::GameFixture fixture;
  mainScript& game = fixture.controller();
};

TEST(ResultScreen, ShowsTheWinnerAndPlaysAgainFromItsFirstButton) {
  Match match;
  ASSERT_EQ(mainScript::curScreen, "InGame");
  match.winRack(TURN::PLAYER_2);
  ASSERT_EQ(mainScript::curScreen, "GameOver");
  EXPECT_EQ(match.text("Title"), "Game Complete");
  EXPECT_EQ(match.text("BG/Avatar0/Name"), "Ann");
  EXPECT_EQ(match.text("BG/Avatar1/Name"), "Bob");
  EXPECT_EQ(match.text("BG/Verdict"), "Bob wins");
  EXPECT_EQ(match.text("BG/Reason"), "8 Ball Pocketed") << "the notice that ended the rack";
  EXPECT_EQ(match.text("BG/Racks"), "") << "a one-rack match counts no racks";
  EXPECT_FALSE(match.shown("BG/RacksCaption"));
  EXPECT_EQ(match.text("BG/NextBtn/Text"), "PLAY AGAIN");
  EXPECT_EQ(match.text("BG/MenuBtn/Text"), "MAIN MENU");
  EXPECT_EQ(match.game.gmOverWinnerParentTrans->parent(), match.fixture.find(kOver + "BG/Avatar1"));
  EXPECT_TRUE(match.fixture.find(kOver + "BG/Stars")->activeInHierarchy());
  EXPECT_TRUE(match.fixture.find(kOver + "BG/NextBtn/Again")->activeInHierarchy());
  EXPECT_FALSE(match.fixture.find(kOver + "BG/NextBtn/Next")->activeInHierarchy());

  match.tapAndWait(kOver + "BG/NextBtn");
  EXPECT_EQ(mainScript::curScreen, "InGame");
  EXPECT_FALSE(match.game.bGameOver);
  EXPECT_EQ(match.game.racksPlayed, 0);
}

// Best of three: each rack's result says who took it and the racks won so far, and the deciding
// rack who took the match.
TEST(ResultScreen, ALongerMatchSaysWhoTookEachRackAndTheMatch) {
  Match match(1);
  match.winRack(TURN::PLAYER_1);
  ASSERT_EQ(mainScript::curScreen, "GameOver");
  EXPECT_EQ(match.text("Title"), "Rack 1 Complete");
  EXPECT_EQ(match.text("BG/Verdict"), "Ann wins the rack");
  EXPECT_EQ(match.text("BG/Reason"), "8 Ball Pocketed");
  EXPECT_EQ(match.text("BG/Racks"), "1 - 0");
  EXPECT_TRUE(match.shown("BG/RacksCaption"));
  EXPECT_EQ(match.text("BG/NextBtn/Text"), "NEXT RACK");

  match.tapAndWait(kOver + "BG/NextBtn");
  match.fixture.runFor(8);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  match.winRack(TURN::PLAYER_1);
  EXPECT_EQ(match.text("Title"), "Game Complete");
  EXPECT_EQ(match.text("BG/Verdict"), "Ann wins the match");
  EXPECT_EQ(match.text("BG/Racks"), "2 - 0");
  EXPECT_TRUE(match.shown("BG/RacksCaption"));
}

TEST(ResultScreen, ASecondButtonLeavesForTheMainMenu) {
  Match match;
  match.winRack(TURN::PLAYER_1);
  ASSERT_EQ(mainScript::curScreen, "GameOver");
  EXPECT_EQ(match.game.gmOverWinnerParentTrans->parent(), match.fixture.find(kOver + "BG/Avatar0"));
  match.tapAndWait(kOver + "BG/MenuBtn");
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(match.game.bGameOver);
}

}  // namespace
}  // namespace baize
