// The end of a game as the players see it: the notice that ends it, the result screen's title,
// buttons and racks, the statistics each finished rack adds, playing on and going back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/match_table.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::MatchTable;

// A match on the table with both result screens laid out.
struct Result {
  // Puts a rack straight into play: nodes are made by path and handed to the game's fields, then
  // the match state is written by hand, so no menu or toss has to run. racksChoice 0 is one rack,
  // 1 best of three and 2 best of five.
  explicit Result(MODE_TYPE mode, int racksChoice = 0) {
    table.app.step();  // start-up
    const std::string over = "Canvas/AllParent/GameOver/";
    game.gmOverTitleText = &label(over + "Title");
    for (int p = 0; p < 2; ++p) {
      const std::string n = std::to_string(p);
      game.gmOverAvatarObjs[p] = &table.make(over + "Avatar" + n);
      game.gmOverAvatarObjs[p]->addComponent<Image>();
      game.gmOverNameTexts[p] = &label(over + "Name" + n);
      game.gmOverBtnsText[p] = &label(over + "Btn" + n + "/Text");
      // Both pictures sit under the first button: index 0 goes with PLAY AGAIN, index 1 with NEXT
      // RACK.
      game.gmOverNextAndAgainBtnImgs[p] = &table.make(over + "Btn0/Picture" + n).addComponent<Image>();
    }
    game.gmOverWinnerParentTrans = &table.make(over + "Winner");
    // An offset other than zero, so that a test can tell whether the marker keeps its local
    // position when it moves under another parent.
    game.gmOverWinnerParentTrans->setLocalPosition({0, 40, 0});
    game.gmOverParticleStarLoopObj = &table.make(over + "Stars");
    // Starts hidden, so finding it active later means the result screen turned it on.
    game.gmOverParticleStarLoopObj->setActive(false);
    game.gmOverRackText = &label(over + "Racks");
    const std::string solo = "Canvas/AllParent/GameOverSolo/";
    game.gmOverSoloTitleText = &label(solo + "Title");
    game.gmOverSoloScoreText = &label(solo + "Score");
    game.gmOverSoloScoreBestText = &label(solo + "Best");

    game.modeType = mode;
    game.racksSelected = racksChoice;
    game.playerNames = {"Ann", mode == MODE_TYPE::SINGLE_PLAYER ? "Bob [ CPU ]" : "Bob"};
    mainScript::curScreen = "InGame";
    game.bTossDone = true;
  }

  Label& label(const std::string& path) { return table.make(path).addComponent<Label>(); }

  // A rack won by `winner`, counted, announced and shown once its notice has gone.
  void winRack(TURN winner) {
    // The winner reaches the game through this field alone, so it has to be set before the rack is
    // counted.
    game.gameWinner = winner;
    game.calculateRacks();
    game.scheduleGameOverWithNotif("8 Ball Pocketed");
    // Reports the notice as finished by hand instead of letting its timeout run down, then steps
    // one frame before the caller reads the labels.
    game.onNotificationComplete();
    table.app.step();
  }

  std::string title() const { return game.gmOverTitleText->text; }
  std::string racks() const { return game.gmOverRackText->text; }
  std::string firstButton() const { return game.gmOverBtnsText[0]->text; }
  std::string secondButton() const { return game.gmOverBtnsText[1]->text; }
  // Reads the picture's own flag, so the answer doesn't depend on whether its parents are shown.
  bool againPicture() const { return game.gmOverNextAndAgainBtnImgs[0]->node().activeSelf(); }
  bool nextPicture() const { return game.gmOverNextAndAgainBtnImgs[1]->node().activeSelf(); }
  // The default of -1 tells a key that was never stored from a stored zero.
  int stored(const char* key) { return table.app.engine().store.getInt(key, -1); }

  // Must stay declared before game: members are initialised in declaration order, and the
  // reference is bound through table.
  MatchTable table;
  mainScript& game = *table.game;
};

TEST(Completion, TheNoticeEndsTheGameAtOnceAndTheResultFollowsIt) {
  Result result(MODE_TYPE::TWO_PLAYER);
  result.game.gameWinner = TURN::PLAYER_1;
  result.game.calculateRacks();
  result.game.scheduleGameOverWithNotif("8 Ball Pocketed");
  EXPECT_TRUE(result.game.bGameOver);
  EXPECT_EQ(notificationScript::notifText, "8 Ball Pocketed");
  EXPECT_FLOAT_EQ(notificationScript::timeout, 3);
  // While the notice is up the game is already over, but the result screen has not been filled in.
  EXPECT_EQ(result.title(), "");

  result.game.onNotificationComplete();
  result.table.app.step();
  EXPECT_EQ(result.title(), "Game Complete");
  EXPECT_EQ(result.game.screenToGoAfterMenuAnim, "GameOver");
  EXPECT_TRUE(result.game.gmOverParticleStarLoopObj->activeSelf());
}

TEST(Completion, AOneRackMatchLostToTheCpu) {
  Result result(MODE_TYPE::SINGLE_PLAYER);
  result.winRack(TURN::PLAYER_2);

  EXPECT_EQ(result.title(), "Game Complete");
  EXPECT_EQ(result.racks(), "");
  EXPECT_EQ(result.firstButton(), "PLAY AGAIN");
  EXPECT_EQ(result.secondButton(), "MAIN MENU");
  EXPECT_TRUE(result.againPicture());
  EXPECT_FALSE(result.nextPicture());
  EXPECT_EQ(result.game.gmOverNameTexts[1]->text, "Bob [ CPU ]");
  // The winner's marker moves under the winner's avatar, keeping its place there.
  EXPECT_EQ(result.game.gmOverWinnerParentTrans->parent(), result.game.gmOverAvatarObjs[1]);
  EXPECT_EQ(result.game.gmOverWinnerParentTrans->localPosition(), glm::vec3(0, 40, 0));
  // A loss to the CPU schedules no winning jingle, unlike a match between two people, where either
  // winner gets it.
  EXPECT_FALSE(result.game.isInvoking("playGameWinSoundInvoke"));
  // The totals are static members, so exact counts like this one rely on every new table starting
  // them from zero.
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU, 1);
  EXPECT_EQ(result.stored("totalGamesPlayedVsCPU"), 1);
  EXPECT_EQ(mainScript::totalGamesWonVsCPU, 0);
}

// Two wins out of three decide the match, so 1 - 0 offers another rack and 2 - 0 ends it without a
// third. The statistics count racks rather than matches: this single match adds two played and two
// won.
TEST(Completion, ABestOfThreeWonInTwoRacks) {
  Result result(MODE_TYPE::SINGLE_PLAYER, 1);
  result.winRack(TURN::PLAYER_1);
  EXPECT_EQ(result.title(), "Rack 1 Complete");
  EXPECT_EQ(result.racks(), "1 - 0");
  EXPECT_EQ(result.firstButton(), "NEXT RACK");
  EXPECT_EQ(result.secondButton(), "QUIT GAME");
  EXPECT_FALSE(result.againPicture());
  EXPECT_TRUE(result.nextPicture());
  EXPECT_TRUE(result.game.isInvoking("playGameWinSoundInvoke"));
  EXPECT_EQ(mainScript::totalGamesWonVsCPU, 1);

  // The next rack of the same match.
  result.game.onClickPlayAgainBtn();
  // The same handler serves both captions of the button. After an undecided rack it keeps the rack
  // count and the score; after the deciding one it clears them.
  EXPECT_FALSE(result.game.bGameOver);
  EXPECT_FALSE(result.game.gmOverParticleStarLoopObj->activeSelf());
  EXPECT_EQ(result.game.racksPlayed, 1);

  result.winRack(TURN::PLAYER_1);
  EXPECT_EQ(result.title(), "Game Complete");
  EXPECT_EQ(result.racks(), "2 - 0");
  EXPECT_EQ(result.firstButton(), "PLAY AGAIN");
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU, 2);
  EXPECT_EQ(mainScript::totalGamesWonVsCPU, 2);
  EXPECT_EQ(result.stored("totalGamesWonVsCPU"), 2);

  // A new match starts from nothing.
  result.game.onClickPlayAgainBtn();
  EXPECT_EQ(result.game.racksPlayed, 0);
  EXPECT_EQ(result.game.playersRackWonArray, (std::array<int, 2>{0, 0}));
}

TEST(Completion, ABestOfFiveDecidedInTheFifthRack) {
  for (TURN winner : {TURN::PLAYER_1, TURN::PLAYER_2}) {
    Result result(MODE_TYPE::TWO_PLAYER, 2);
    // Starts at 2 - 2 after four racks, so the one rack played here makes it 3 - 2 or 2 - 3. The
    // four preset racks never went through the statistics, which is why the played total below is
    // 1.
    result.game.racksPlayed = 4;
    result.game.playersRackWonArray = {2, 2};
    result.winRack(winner);
    EXPECT_EQ(result.title(), "Game Complete");
    EXPECT_EQ(result.racks(), winner == TURN::PLAYER_1 ? "3 - 2" : "2 - 3");
    // Two people at one table: the jingle plays for either winner; player 1's racks count as won.
    EXPECT_TRUE(result.game.isInvoking("playGameWinSoundInvoke"));
    EXPECT_EQ(mainScript::totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(mainScript::totalGamesWonVsHuman, winner == TURN::PLAYER_1 ? 1 : 0);
    EXPECT_EQ(mainScript::totalGamesPlayedVsCPU, 0);
  }
}

TEST(Completion, ASoloScoreAgainstTheBest) {
  Result first(MODE_TYPE::SOLO);
  first.game.gameMode = GAME_MODE::TIME_TRIAL;
  // The best score to beat: 12000 passes 9000 and is stored as the new best, then 8000 falls short
  // of 12000 and leaves it unchanged.
  mainScript::ttBestScore = 9000;
  first.game.scoreValue = 12000;
  first.game.gameCompleteEvent();
  EXPECT_EQ(first.game.screenToGoAfterMenuAnim, "GameOverSolo");
  EXPECT_EQ(first.game.gmOverSoloTitleText->text, "GAME OVER");
  EXPECT_EQ(first.game.gmOverSoloScoreText->text, "12000");
  // The label's text holds the colour tag as written, so the comparison includes it.
  EXPECT_EQ(first.game.gmOverSoloScoreBestText->text, "<color=#f90>NEW</color> BEST SCORE: 12000");
  EXPECT_EQ(first.stored("ttBestScore"), 12000);
  EXPECT_TRUE(first.game.isInvoking("playGameWinSoundInvoke"));
  // A solo game adds to neither of the played totals.
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU + mainScript::totalGamesPlayedVsHuman, 0);

  first.game.scoreValue = 8000;
  first.game.gameCompleteEvent();
  EXPECT_EQ(first.game.gmOverSoloScoreBestText->text, "BEST SCORE: 12000");
  EXPECT_EQ(first.stored("ttBestScore"), 12000);

  Result practice(MODE_TYPE::SOLO);
  practice.game.gameMode = GAME_MODE::PRACTICE;
  practice.game.scoreValue = 40;
  practice.game.gameCompleteEvent();
  // Practice shows no best score line, even with a score of 40.
  EXPECT_EQ(practice.game.gmOverSoloScoreBestText->text, "");
}

TEST(Completion, QuittingMidRackSavesThePlayTimeButCountsNoGame) {
  Result result(MODE_TYPE::SINGLE_PLAYER);
  Store& store = result.table.app.engine().store;
  // Differs from the "Bob [ CPU ]" in play, so the name check after quitting shows that the stored
  // name has been put back.
  store.setString("playerNames1", "Bob");
  result.game.activateBalls(true);
  // Gives quitting a repeating call to cancel; it is checked again at the end.
  result.game.invokeRepeating("guiBallDisplay8BallInvoke", 1, 0.5f);
  // Play time builds up here, before the time scale drops to zero, and quitting is expected to
  // store these two seconds.
  result.table.app.runFor(2.0);
  result.table.app.engine().time.timeScale = 0;  // quitting from the pause screen
  result.game.bGamePaused = true;

  result.game.quitToMainMenu();

  EXPECT_EQ(result.stored("totalTimePlayed"), 2);
  EXPECT_EQ(mainScript::totalGamesPlayedVsCPU, 0);
  EXPECT_FALSE(result.game.bGamePaused);
  EXPECT_FALSE(result.game.bGameOver);
  // Quitting has to set the clock going again, or the menu would inherit the pause screen's zero
  // time scale.
  EXPECT_FLOAT_EQ(result.table.app.engine().time.timeScale, 1);
  EXPECT_EQ(result.game.playerNames[1], "Bob");
  EXPECT_FALSE(result.table.balls[0]->activeSelf());
  EXPECT_FALSE(result.game.isInvoking("guiBallDisplay8BallInvoke"));
  EXPECT_EQ(result.game.screenToGoAfterMenuAnim, "MainMenu");
}

}  // namespace
}  // namespace baize
