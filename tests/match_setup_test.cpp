// Starting matches and racks: the name checks on the start button, every game's balls on their
// spots with the right meshes, the CPU's name, the toss and the start of play, and ball in hand's
// allowed area.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/store/store.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"
#include "support/match_table.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::MatchTable;

// Neighbouring balls stand 1.002 apart, and 0.8660254 is the height of an equilateral triangle of
// side 1, so rows lie about 0.868 apart. The 8 or 9 ball two rows behind the apex is therefore
// expected at z = 12.4 + 1.736 = 14.136.
constexpr float kRow = 1.002f * 0.8660254f;  // distance between the triangle's rows

// Members are initialised in declaration order, so table must stay above game, which is bound to
// an object the table holds.
struct MatchSetupTest : ::testing::Test {
  MatchTable table;
  mainScript& game = *table.game;

  // Picks a game in the menus as its buttons do and presses start with names typed.
  void chooseAndStart(GAME_MODE mode, MODE_TYPE type, int reds = 3, const std::string& name1 = "Ann",
                      const std::string& name2 = "Bob") {
    // The operations are called by name with plain integers, so a renamed operation or a
    // renumbered enum value has to be followed here too. The reds count is sent for every game,
    // not just snooker.
    game.callOperation("setGameMode", toInt(mode));
    game.callOperation("setModeType", toInt(type));
    game.callOperation("setSnookerRedsCount", reds);
    // Solo games have a screen and a name field of their own. The current screen is set directly
    // instead of walking the menus, because the start button's name check goes by the screen it is
    // pressed on.
    if (type == MODE_TYPE::SOLO) {
      mainScript::curScreen = "EnterNameSolo";
      game.enterSoloNamePlayerText->setText(name1);
    } else {
      mainScript::curScreen = "EnterName";
      game.enterNamePlayerTexts[0]->setText(name1);
      game.enterNamePlayerTexts[1]->setText(name2);
    }
    game.callOperation("onClickStartGameBtn");
  }

  // Returns ball numbers, not array indexes: balls[0] is ball 1 and balls[20] is ball 21.
  // Comparing the whole set catches a ball left over as well as one missing.
  std::set<int> ballsOnTable() const {
    std::set<int> on;
    for (int i = 0; i < 21; ++i) {
      if (table.balls[i]->activeSelf()) on.insert(i + 1);
    }
    return on;
  }

  // Takes a ball number from 1 to 21. It also works for a ball that is switched off, which the
  // nine-ball test relies on.
  glm::vec3 ballAt(int number) const { return table.balls[number - 1]->position(); }
};

// Both ends are included, so numbers(1, 9) holds nine balls; a range with from above to gives an
// empty set.
std::set<int> numbers(int from, int to) {
  std::set<int> out;
  for (int n = from; n <= to; ++n) out.insert(n);
  return out;
}

// Positions come from float sums, so they are compared by distance with a tolerance of a
// thousandth. The check does not end the test, so one run reports every ball that is out of place.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-3f)
      << what << " at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(MatchSetupTest, EveryGameLaysItsBallsOnTheirSpotsWithTheirMeshes) {
  // The height 13.95 is shared by every expected position on the bed, so a ball laid too high or
  // too low fails the distance check as surely as one moved sideways.
  const glm::vec3 apex{0, 13.95f, 12.4f};
  // One row for each game. The fields from onTable down are expectations, while mode, type and
  // reds are what is fed to the start.
  const struct {
    GAME_MODE mode;
    MODE_TYPE type;
    int reds;
    std::set<int> onTable;
    int meshVariant;
    bool ukMarking;
    glm::vec3 cueBallStart;
    // A few balls whose places a player would recognise.
    std::vector<std::pair<int, glm::vec3>> landmarks;
  } cases[] = {
      {GAME_MODE::EIGHT_BALL,
       MODE_TYPE::SINGLE_PLAYER,
       3,
       numbers(1, 15),
       0,
       false,
       {0, 13.95f, -13.25f},
       {{1, apex}, {8, apex + glm::vec3(0, 0, 2 * kRow)}}},
      {GAME_MODE::NINE_BALL,
       MODE_TYPE::TWO_PLAYER,
       3,
       numbers(1, 9),
       0,
       false,
       {0, 13.95f, -13.25f},
       {{1, apex}, {9, apex + glm::vec3(0, 0, 2 * kRow)}}},
      {GAME_MODE::UK_EIGHT_BALL,
       MODE_TYPE::SINGLE_PLAYER,
       3,
       numbers(1, 15),
       1,
       true,
       {0, 13.95f, -13.25f},
       {{1, apex}, {8, apex + glm::vec3(0, 0, 2 * kRow)}}},
      {GAME_MODE::SNOOKER,
       MODE_TYPE::TWO_PLAYER,
       6,
       [] {
         // With six reds, balls 1 to 6 are the reds and 16 to 21 are on the table too; 7 to 15
         // must stay off it.
         auto s = numbers(1, 6);
         for (int n = 16; n <= 21; ++n) s.insert(n);
         return s;
       }(),
       2,
       true,
       {3.45f, 13.95f, -12.78f},
       {{1, apex}, {16, {4.47f, 13.95f, -12.78f}}, {19, {0, 13.95f, 0}}, {21, {0, 13.95f, 20.3f}}}},
      {GAME_MODE::TIME_TRIAL, MODE_TYPE::SOLO, 3, numbers(1, 15), 0, false, {0, 13.95f, -13.25f}, {{1, apex}}},
      {GAME_MODE::MATRIX, MODE_TYPE::SOLO, 3, numbers(1, 15), 0, false, {0, 13.95f, -13.25f}, {{1, apex}}},
      {GAME_MODE::PRACTICE, MODE_TYPE::SOLO, 3, numbers(1, 15), 0, false, {0, 13.95f, -13.25f}, {{1, apex}}},
  };
  // All seven games run on the same table, one after the other, so each start must also undo what
  // the game before it set: meshes, markings and the cue ball's place.
  for (const auto& c : cases) {
    SCOPED_TRACE("game " + std::to_string(toInt(c.mode)));
    // Another game's leftovers must not survive into this one.
    for (Node* ball : table.balls) ball->setActive(true);
    chooseAndStart(c.mode, c.type, c.reds);

    EXPECT_EQ(ballsOnTable(), c.onTable);
    for (const auto& [number, place] : c.landmarks) expectNear(ballAt(number), place, "ball " + std::to_string(number));
    for (int n : c.onTable) {
      // The arrays are indexed from 0 and the balls numbered from 1, hence n - 1 here and below.
      const RigidBody& body = *game.ballsRigidbodyArray[n - 1];
      EXPECT_EQ(body.velocity(), glm::vec3(0.0f)) << "ball " << n;
      // The constraints are bit flags, so this passes whenever the vertical freeze is among them,
      // whatever else is frozen.
      EXPECT_TRUE(body.constraints() & constraint::kFreezePositionY) << "ball " << n;
      if (n > 15) continue;
      for (int k = 0; k < 3; ++k) {
        // Exactly one of the three meshes may be showing. For the UK game, variant 1, the expected
        // states are off, on, off.
        EXPECT_EQ(game.ballsTypesArray[n - 1][k]->activeSelf(), k == c.meshVariant) << "ball " << n << " mesh " << k;
      }
    }
    expectNear(table.cueBall->position(), c.cueBallStart, "cue ball");
    // The cue turns about its parent, so the pivot has to be moved together with the cue ball or
    // the cue would aim from the old place.
    expectNear(game.cueParentObjTransform->position(), c.cueBallStart, "cue pivot");
    EXPECT_EQ(game.cueBallTypesArray[1]->activeSelf(), c.mode == GAME_MODE::SNOOKER);
    EXPECT_EQ(game.cueBallTypesArray[0]->activeSelf(), c.mode != GAME_MODE::SNOOKER);
    EXPECT_EQ(game.ukBallLimit->activeSelf(), c.ukMarking);
    // The printed baulk line and D lie across the cue ball's start, where ball in hand is held.
    if (c.ukMarking) {
      for (const auto& line : game.ukBallLimit->children()) {
        // Only z is compared, since the pieces differ in x. The expected line is -13.25 in the UK
        // game and -12.78 in snooker, so the marking has to move when the game changes.
        EXPECT_NEAR(line->position().z, c.cueBallStart.z, 1e-4f) << line->name();
      }
    }
    // Solo games and snooker count the break as legal from the start; eight-ball, nine-ball and
    // the UK game begin with it still to be made.
    EXPECT_EQ(game.legalBreakDone, c.type == MODE_TYPE::SOLO || c.mode == GAME_MODE::SNOOKER);
    EXPECT_EQ(game.currentTurn, TURN::PLAYER_1);
    // Starting lays the balls but does not complete the toss, so play must not be open yet.
    EXPECT_FALSE(game.bTossDone);
  }
}

TEST_F(MatchSetupTest, NineBallKeepsTheBallsItDoesNotUseBelowTheTable) {
  chooseAndStart(GAME_MODE::NINE_BALL, MODE_TYPE::TWO_PLAYER);
  for (int n = 10; n <= 15; ++n) {
    EXPECT_FALSE(table.balls[n - 1]->activeSelf()) << n;
    // The unused balls are moved down as well as switched off: y = 2 is far below the bed's 13.95.
    EXPECT_FLOAT_EQ(ballAt(n).y, 2.0f) << n;
  }
}

TEST_F(MatchSetupTest, SnookerRedsFillTheTriangleFromTheApex) {
  chooseAndStart(GAME_MODE::SNOOKER, MODE_TYPE::TWO_PLAYER, 6);
  // Entry red - 1 is the index into ballPositions for that red: red 1 takes spot 0, the apex, and
  // red 2 takes spot 13. The order is not a plain count, so the table is written out.
  const int spots[] = {0, 13, 11, 9, 7, 10};
  for (int red = 1; red <= 6; ++red) expectNear(ballAt(red), game.ballPositions[spots[red - 1]], "red");
  EXPECT_EQ(ballsOnTable().count(7), 0u);
}

TEST_F(MatchSetupTest, AnEmptyOrBlankNameKeepsTheGameFromStarting) {
  // Blank covers more than the space character: the last name is a tab, a space and a no-break
  // space, which is the two bytes C2 A0 in UTF-8.
  for (const std::string blank : {"", "   ", "\t \xC2\xA0"}) {
    SCOPED_TRACE("name \"" + blank + "\"");
    mainScript::curScreen = "EnterName";
    game.enterNamePlayerTexts[0]->setText("Ann");
    game.enterNamePlayerTexts[1]->setText(blank);
    game.callOperation("onClickStartGameBtn");
    EXPECT_EQ(mainScript::curScreen, "EnterName");
    // Just the field at fault is marked; the good name beside it stays unmarked.
    EXPECT_FALSE(game.enterNamePlayerTextErrors[0]->activeSelf());
    EXPECT_TRUE(game.enterNamePlayerTextErrors[1]->activeSelf());
    // The mark is hidden by hand so that the next pass is again a first press; with the mark still
    // showing, the press would bring up the message box as well.
    game.enterNamePlayerTextErrors[1]->setActive(false);
  }

  // A second press with the mark still shown also brings the message.
  game.callOperation("onClickStartGameBtn");
  // The loop left the mark hidden, so the press above only shows it. The next press finds it
  // showing and sets the message.
  EXPECT_TRUE(messageBoxScript::msgText.empty());
  game.callOperation("onClickStartGameBtn");
  EXPECT_EQ(messageBoxScript::msgText, "PLEASE ENTER THE PLAYER NAMES.");
  // The message text is there at once, but the screen change needs some frames to finish.
  table.settle();
  EXPECT_EQ(mainScript::curScreen, "MessageBox");

  mainScript::curScreen = "EnterNameSolo";
  game.enterSoloNamePlayerText->setText("  ");
  game.callOperation("onClickStartGameBtn");
  EXPECT_EQ(mainScript::curScreen, "EnterNameSolo");
  EXPECT_TRUE(game.enterSoloNamePlayerError->activeSelf());
  game.callOperation("onClickStartGameBtn");
  // The message still held the plural wording from the two-name screen, so this also shows that
  // the text was replaced.
  EXPECT_EQ(messageBoxScript::msgText, "PLEASE ENTER THE PLAYER NAME.");
}

TEST_F(MatchSetupTest, NamesTypedAgainAfterAMarkStartTheGameAndClearTheMark) {
  mainScript::curScreen = "EnterName";
  game.enterNamePlayerTexts[0]->setText("");
  game.enterNamePlayerTexts[1]->setText("Bob");
  game.callOperation("onClickStartGameBtn");
  // Without a mark to begin with, the later check that it has gone would prove nothing, so the
  // test stops here if it is absent.
  ASSERT_TRUE(game.enterNamePlayerTextErrors[0]->activeSelf());

  // The spaces around the name are trimmed before it is used and before it is saved; both are
  // checked below.
  game.enterNamePlayerTexts[0]->setText("  Ann ");
  game.callOperation("onClickStartGameBtn");
  EXPECT_FALSE(game.enterNamePlayerTextErrors[0]->activeSelf());
  EXPECT_EQ(game.playerNames[0], "Ann");
  EXPECT_EQ(table.app.engine().store.getString("playerNames0", ""), "Ann");
  table.settle();
  EXPECT_EQ(mainScript::curScreen, "Help");  // the first match shows how to play first
}

TEST_F(MatchSetupTest, TheCpuMarkIsAddedOnceHoweverManyRacksArePlayed) {
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER, 3, "Ann", "Bob");
  EXPECT_EQ(game.playerNames[1], "Bob [ CPU ]");
  // Every rack goes through startGame again, so a mark appended there without a check would give
  // "Bob [ CPU ] [ CPU ]" on the second rack.
  for (int rack = 0; rack < 3; ++rack) game.callOperation("startGame");
  EXPECT_EQ(game.playerNames[1], "Bob [ CPU ]");
  EXPECT_EQ(table.app.engine().store.getString("playerNames1", ""), "Bob");  // the saved name stays the player's

  // Going from the CPU to a second human must take the mark away too.
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER, 3, "Ann", "Cy");
  EXPECT_EQ(game.playerNames[1], "Cy");
}

TEST_F(MatchSetupTest, TheFirstMatchSinceLaunchAlwaysGoesToPlayerOne) {
  int secondPlayerBreaks = 0;
  constexpr int kMatches = 400;
  for (int match = 0; match < kMatches; ++match) {
    chooseAndStart(GAME_MODE::NINE_BALL, MODE_TYPE::TWO_PLAYER);
    // The toss is called directly, so 400 matches need no waiting for its timer.
    game.callOperation("doToss");
    if (match == 0) {
      EXPECT_EQ(game.currentTurn, TURN::PLAYER_1);
      EXPECT_FALSE(game.playingFirstMatch);
    }
    // The first match is left out of the count because its breaker is fixed, which leaves 399
    // random ones.
    if (match > 0 && game.currentTurn == TURN::PLAYER_2) ++secondPlayerBreaks;
  }
  // Later first racks give player 2 the break about 24 times in 100.
  EXPECT_GT(secondPlayerBreaks, 60);
  // At 24 in 100, 399 tosses give about 96 breaks with a standard deviation of about 8.5. The
  // limits lie more than four deviations to either side, so chance alone should hardly ever fail
  // the test, while an even toss, near 200, would.
  EXPECT_LT(secondPlayerBreaks, 135);
}

TEST_F(MatchSetupTest, LaterRacksAreBrokenByTheLastWinner) {
  game.racksSelected = 1;
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER);
  game.callOperation("doToss");
  // The order matters: the winner is set first, then calculateRacks counts the finished rack, and
  // only then does the next start. With a rack played, the toss hands the break to the winner
  // instead of drawing for it.
  game.gameWinner = TURN::PLAYER_2;
  game.calculateRacks();
  game.callOperation("startGame");
  table.settle();
  EXPECT_EQ(mainScript::curScreen, "InGame");  // no help screen after the first match
  // The toss is only pending here; it is then called by hand rather than waited for.
  EXPECT_TRUE(game.isInvoking("doToss"));
  game.callOperation("doToss");
  EXPECT_EQ(game.currentTurn, TURN::PLAYER_2);
}

TEST_F(MatchSetupTest, APlayerWhoNeverChoseAControlIsAskedBeforeTheFirstMatch) {
  // This flag sends the start to the control question instead of the help screen.
  game.userSelControlDone = false;
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER);
  table.settle();
  EXPECT_EQ(mainScript::curScreen, "SelectControl");
  // The toss must not run down behind the question, so it is not scheduled while that screen is
  // open.
  EXPECT_FALSE(game.isInvoking("doToss"));
}

TEST_F(MatchSetupTest, TheTossNoticeNamesTheBreakerAndTheRack) {
  // A rack heading appears in the match rows when racksSelected is not 0, and shows racksPlayed +
  // 1: two racks played gives "[ Rack: 3 ]". In that row the break is no longer tossed for, so the
  // wording changes to "to Play".
  const struct {
    GAME_MODE mode;
    MODE_TYPE type;
    int racksSelected;
    int racksPlayed;
    const char* notice;
  } cases[] = {
      {GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER, 0, 0, "Ann has won the toss\nand will break first."},
      {GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER, 1, 0, "[ Rack: 1 ]\nAnn has won the toss\nand will break first."},
      {GAME_MODE::SNOOKER, MODE_TYPE::TWO_PLAYER, 2, 2, "[ Rack: 3 ]\nAnn to Play"},
      {GAME_MODE::PRACTICE, MODE_TYPE::SOLO, 0, 0, "Practice (Free Play Mode)\nRack: 1"},
      {GAME_MODE::MATRIX, MODE_TYPE::SOLO, 0, 0, "Matrix Mode Start"},
      {GAME_MODE::TIME_TRIAL, MODE_TYPE::SOLO, 0, 0, "Time Trial Start"},
  };
  for (const auto& c : cases) {
    game.racksSelected = c.racksSelected;
    chooseAndStart(c.mode, c.type);
    // Set after the start, so that nothing the start does to the count can replace the value the
    // toss is to read.
    game.racksPlayed = c.racksPlayed;
    game.gameWinner = TURN::PLAYER_1;
    game.callOperation("doToss");
    EXPECT_EQ(notificationScript::notifText, c.notice);
  }
}

TEST_F(MatchSetupTest, ASecondStartCancelsTheFirstStartsRepeatingDisplaysAndToss) {
  // Skips the help screen, so the start goes straight to the game and schedules the toss.
  game.playingFirstMatch = false;
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER);
  EXPECT_TRUE(game.isInvoking("guiBallDisplay8BallInvoke"));
  EXPECT_TRUE(game.isInvoking("doToss"));

  // The game is changed without stopping the first start, whose repeating display and pending toss
  // are both still active when startGame runs again.
  game.callOperation("setGameMode", toInt(GAME_MODE::UK_EIGHT_BALL));
  game.callOperation("startGame");
  EXPECT_FALSE(game.isInvoking("guiBallDisplay8BallInvoke"));
  EXPECT_TRUE(game.isInvoking("guiBallDisplayUk8BallInvoke"));
  EXPECT_TRUE(game.isInvoking("doToss"));

  // The toss comes 2 s after the in-game screen, once.
  table.app.runFor(1.9);
  // At 1.9 s the toss is still to come; 0.2 s more makes 2.1 s, just past its 2 s delay.
  EXPECT_TRUE(notificationScript::notifText.empty());
  table.app.runFor(0.2);
  EXPECT_FALSE(notificationScript::notifText.empty());
  EXPECT_FALSE(game.isInvoking("doToss"));
}

TEST_F(MatchSetupTest, AFirstMatchGoesFromTheHelpScreenToTheTossAndTheBreakersBallInHand) {
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER);
  table.settle();
  ASSERT_EQ(mainScript::curScreen, "Help");
  table.app.tap({640, 360});  // any release on the help screen leaves it
  table.settle();
  ASSERT_EQ(mainScript::curScreen, "InGame");
  EXPECT_EQ(notificationScript::notifText, "Ann has won the toss\nand will break first.");
  EXPECT_TRUE(game.notificationObj->activeSelf());
  // The notice being up is not the end of the toss: bTossDone turns true after the notice has
  // gone.
  EXPECT_FALSE(game.bTossDone);

  table.app.runFor(6);  // the notice stays 5 s, then slides away
  EXPECT_FALSE(game.notificationObj->activeSelf());
  EXPECT_TRUE(game.bTossDone);
  EXPECT_TRUE(game.bBallInHand);
  EXPECT_TRUE(game.ballInHandIndicatorObj->activeSelf());
  EXPECT_TRUE(game.bottomBlinkingTextObj->activeSelf());
  EXPECT_EQ(game.bottomBlinkingTextText->text, "Place the Cue Ball");
}

TEST_F(MatchSetupTest, AHumanBreakerTakesTheCueBallInHandAndTheCpuBreaksWithoutTheMarker) {
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::SINGLE_PLAYER);
  // Calling the toss and its follow-up directly skips the notice and its waiting time.
  game.callOperation("doToss");
  game.callOperation("gameStartAfterToss");
  EXPECT_TRUE(game.bTossDone);
  EXPECT_TRUE(game.bBallInHand);
  EXPECT_TRUE(game.ballInHandIndicatorObj->activeSelf());
  EXPECT_TRUE(game.okBtnObj->activeSelf());
  EXPECT_EQ(game.cameraMode, CAMERA_MODE::NORMAL);  // the setting keeps the view by default

  game.callOperation("startGame");
  // Set after startGame, so that whatever turn the start leaves cannot replace it. In a
  // single-player match player 2 is the CPU.
  mainScript::currentTurn = TURN::PLAYER_2;
  game.callOperation("gameStartAfterToss");
  // The CPU has the ball in hand as well; what it does not get are the marker and the OK button,
  // which are there for a human's input.
  EXPECT_TRUE(game.bBallInHand);
  EXPECT_FALSE(game.ballInHandIndicatorObj->activeSelf());
  EXPECT_FALSE(game.okBtnObj->activeSelf());
  EXPECT_TRUE(game.guiBallDisplayObj->activeSelf());
}

TEST_F(MatchSetupTest, TheSoloDisplaysStartFresh) {
  chooseAndStart(GAME_MODE::TIME_TRIAL, MODE_TYPE::SOLO);
  EXPECT_EQ(game.guiRightSideTitleText->text, "TIME");
  EXPECT_EQ(game.guiRightSideText->text, "4:00");
  EXPECT_EQ(game.guiScoreMultiplierText->text, "x1");
  EXPECT_TRUE(game.guiScoreMultiplierText->node().activeSelf());

  // Started on the same table straight after the time trial, so the multiplier shown there has to
  // be hidden again and the title and value rewritten.
  chooseAndStart(GAME_MODE::MATRIX, MODE_TYPE::SOLO);
  EXPECT_EQ(game.guiRightSideTitleText->text, "LIVES");
  EXPECT_EQ(game.guiRightSideText->text, "1");
  EXPECT_FALSE(game.guiScoreMultiplierText->node().activeSelf());

  chooseAndStart(GAME_MODE::SNOOKER, MODE_TYPE::TWO_PLAYER, 3, "<b>Ann</b>", "Bob");
  EXPECT_FALSE(game.guiRightSideText->node().activeSelf());
  EXPECT_TRUE(game.igSnookerTextsParent->activeSelf());
  EXPECT_EQ(game.snookerScoresText[1]->text, "0");
  // A name is shown as typed, never read as text markup.
  EXPECT_NE(game.snookerScoresNameText[0]->text, "<b>Ann</b>");
  // Together with the check above, this shows the name was changed so as not to act as markup, yet
  // was not dropped.
  EXPECT_NE(game.snookerScoresNameText[0]->text.find("Ann"), std::string::npos);
}

TEST_F(MatchSetupTest, TheTurnMarkerMovesUnderTheSnookerBreakersScore) {
  game.playingFirstMatch = false;
  chooseAndStart(GAME_MODE::SNOOKER, MODE_TYPE::TWO_PLAYER);
  // One rack played and a recorded winner make the toss give the break to player 2 without chance.
  game.racksPlayed = 1;
  game.gameWinner = TURN::PLAYER_2;
  game.igSnookerTurnIndicator->setLocalPosition({0, -30, 0});
  game.callOperation("doToss");
  // Addresses are compared, so the marker must hang under the very node of player 2's score.
  EXPECT_EQ(game.igSnookerTurnIndicator->parent(), &game.snookerScoresText[1]->node());
  // The local offset must survive the change of parent. Keeping the world position instead would
  // leave the marker under the old score and change this value.
  EXPECT_EQ(game.igSnookerTurnIndicator->localPosition(), glm::vec3(0, -30, 0));
}

TEST_F(MatchSetupTest, ARerackLaysTheBallsAgainAndGivesThePlayerTheTableBack) {
  chooseAndStart(GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER);
  // The break potted the 8 and two more; the rest scattered.
  for (int n : {8, 3, 12}) table.balls[n - 1]->setActive(false);
  // Ball 1 is moved off the apex and the counters below are given values other than their fresh
  // ones, so that each check after the rerack can fail if its reset is missing.
  table.balls[0]->setPosition({5, 13.95f, -2});
  game.strikeCount = 1;
  game.ballsPottedCount = 3;
  game.ballsPottedArray = {1, 1};
  game.ballsReplaced = false;

  game.callOperation("replaceAllBalls");
  EXPECT_EQ(ballsOnTable(), numbers(1, 15));
  expectNear(ballAt(1), {0, 13.95f, 12.4f}, "ball 1");
  EXPECT_EQ(game.strikeCount, 0);
  EXPECT_EQ(game.ballsPottedCount, 0);
  // The extra brackets keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(game.ballsPottedArray, (std::array<int, 2>{0, 0}));
  EXPECT_TRUE(game.ballsReplaced);
  EXPECT_TRUE(game.canRePlaceCueBall);
  EXPECT_TRUE(game.placeCueBtnObj->activeSelf());
  EXPECT_TRUE(game.spinBtnObj->activeSelf());
}

TEST_F(MatchSetupTest, TheCueBallInHandStaysInTheAreaTheGameAllows) {
  // The arc cases fit a circle of radius 4.5 around (0, -13.25): (0, -20) is pulled in to z =
  // -13.25 - 4.5 = -17.75. In the last row the offset (10, 0.25) has length 10.003 and is scaled
  // to 4.5, giving (4.4986, 0.1125), so z = -13.1375. Snooker's straight edge is at -12.78, though
  // its arc has the same centre.
  const struct {
    GAME_MODE mode;
    int strikeCount;
    glm::vec3 draggedTo;
    glm::vec3 placed;
  } cases[] = {
      {GAME_MODE::EIGHT_BALL, 0, {3, 13.95f, 0}, {3, 13.95f, -13.25f}},       // the head string
      {GAME_MODE::EIGHT_BALL, 0, {-20, 13.95f, -20}, {-11.5f, 13.95f, -20}},  // the side cushion
      {GAME_MODE::EIGHT_BALL, 4, {5, 13.95f, 30}, {5, 13.95f, 24.3f}},        // the whole bed later
      {GAME_MODE::NINE_BALL, 4, {-2, 13.95f, 10}, {-2, 13.95f, 10}},
      {GAME_MODE::UK_EIGHT_BALL, 4, {0, 13.95f, -20}, {0, 13.95f, -17.75f}},     // the D's arc
      {GAME_MODE::UK_EIGHT_BALL, 4, {1, 13.95f, -10}, {1, 13.95f, -13.25f}},     // the baulk line
      {GAME_MODE::SNOOKER, 0, {0, 13.95f, -12}, {0, 13.95f, -12.78f}},           // snooker's baulk line
      {GAME_MODE::SNOOKER, 0, {10, 13.95f, -13}, {4.4986f, 13.95f, -13.1375f}},  // onto the arc
  };
  for (const auto& c : cases) {
    // No match is started: the allowed area is checked from the game and the strike count alone.
    // Eight-ball opens up the whole bed after the break, while the UK game keeps its D at strike
    // 4.
    game.gameMode = c.mode;
    game.strikeCount = c.strikeCount;
    table.cueBall->setPosition(c.draggedTo);
    // A ball pushed back to the edge but still moving would leave the area again on the next
    // physics step, so its speed must be cleared too.
    game.thisRigidbody->setVelocity({1, 0, 1});
    game.callOperation("limitBallInHand");
    expectNear(table.cueBall->position(), c.placed, "game " + std::to_string(toInt(c.mode)));
    expectNear(game.cueParentObjTransform->position(), c.placed, "cue pivot");
    EXPECT_EQ(game.thisRigidbody->velocity(), glm::vec3(0.0f));
  }
}

// The whole game from its scene files: each of the seven games is picked from the menus by taps,
// started with the players' names, and reaches its toss notice and the breaker's ball in hand.
TEST(MatchFromTheMenus, EveryGameStartsFromTheMenusAndReachesTheBreak) {
  const glm::vec3 apex{0, 13.95f, 12.4f};
  const struct {
    // Paths below Canvas/AllParent, tapped in order. Snooker has one more step, for the number of
    // reds, and the solo games go from the main menu straight to the name screen.
    std::vector<std::string> taps;
    GAME_MODE mode;
    std::set<int> onTable;
    int meshVariant;
    const char* notice;
    glm::vec3 cueBallStart;
  } cases[] = {
      {{"MainMenu/Games/PlayBtn", "MainMenu1/Games/EightBallBtn", "ModeTypeSelect/ButtonsParent/VsCpuBtn"},
       GAME_MODE::EIGHT_BALL,
       numbers(1, 15),
       0,
       "Ann has won the toss\nand will break first.",
       {0, 13.95f, -13.25f}},
      {{"MainMenu/Games/PlayBtn", "MainMenu1/Games/NineBallBtn", "ModeTypeSelect/ButtonsParent/TwoPlayerBtn"},
       GAME_MODE::NINE_BALL,
       numbers(1, 9),
       0,
       "Ann has won the toss\nand will break first.",
       {0, 13.95f, -13.25f}},
      {{"MainMenu/Games/PlayBtn", "MainMenu1/Games/UkEightBallBtn", "ModeTypeSelect/ButtonsParent/VsCpuBtn"},
       GAME_MODE::UK_EIGHT_BALL,
       numbers(1, 15),
       1,
       "Ann has won the toss\nand will break first.",
       {0, 13.95f, -13.25f}},
      {{"MainMenu/Games/PlayBtn", "MainMenu1/Games/SnookerBtn", "SnookerRedSelect/Group/Reds6",
        "ModeTypeSelect/ButtonsParent/TwoPlayerBtn"},
       GAME_MODE::SNOOKER,
       [] {
         auto s = numbers(1, 6);
         for (int n = 16; n <= 21; ++n) s.insert(n);
         return s;
       }(),
       2,
       "Ann has won the toss\nand will break first.",
       {3.45f, 13.95f, -12.78f}},
      {{"MainMenu/Games/TimeTrialBtn"},
       GAME_MODE::TIME_TRIAL,
       numbers(1, 15),
       0,
       "Time Trial Start",
       {0, 13.95f, -13.25f}},
      {{"MainMenu/Games/MatrixBtn"}, GAME_MODE::MATRIX, numbers(1, 15), 0, "Matrix Mode Start", {0, 13.95f, -13.25f}},
      {{"MainMenu/Games/PracticeBtn"},
       GAME_MODE::PRACTICE,
       numbers(1, 15),
       0,
       "Practice (Free Play Mode)\nRack: 1",
       {0, 13.95f, -13.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("game " + std::to_string(toInt(c.mode)));
    // A player who has chosen a control before; otherwise the first match asks for one first.
    testing::GameFixture::Options options;
    // The choice is written to the store before the game starts, so it is already there when the
    // game first looks for it.
    options.beforeStart = [](Store& store) { store.setInt("userSelControlDone", 1); };
    // A new game for each row makes each match the first since launch. That is why the help screen
    // is expected every time and why Ann is sure to win the toss.
    testing::GameFixture fixture(options);
    mainScript& game = fixture.controller();
    const auto tap = [&](const std::string& path) {
      fixture.tap("Canvas/AllParent/" + path);
      // The second of game time lets the screen change finish, so that the next button is in place
      // to be tapped.
      fixture.runFor(1);
    };
    fixture.runFor(1);
    for (const std::string& path : c.taps) tap(path);
    const bool solo = c.mode == GAME_MODE::TIME_TRIAL || c.mode == GAME_MODE::MATRIX || c.mode == GAME_MODE::PRACTICE;
    if (solo) {
      // Stops the test if the menus led elsewhere, since typing names and tapping start would then
      // only produce misleading failures.
      ASSERT_EQ(mainScript::curScreen, "EnterNameSolo");
      game.enterSoloNamePlayerText->setText("Ann");
      tap("EnterNameSolo/BG/Group/StartBtn");
    } else {
      ASSERT_EQ(mainScript::curScreen, "EnterName");
      game.enterNamePlayerTexts[0]->setText("Ann");
      game.enterNamePlayerTexts[1]->setText("Bob");
      tap("EnterName/BG/Group/StartBtn");
    }
    EXPECT_EQ(game.gameMode, c.mode);
    ASSERT_EQ(mainScript::curScreen, "Help");  // the first match shows how to play

    fixture.app.tap({640, 360});  // leaving the help screen
    fixture.runFor(2);
    EXPECT_EQ(mainScript::curScreen, "InGame");
    EXPECT_EQ(notificationScript::notifText, c.notice);
    std::set<int> onTable;
    for (int i = 0; i < 21; ++i) {
      // Here a ball counts only if its parents are active too, so a whole group left switched off
      // in the scene would show up as missing balls.
      if (game.ballsArray[i]->activeInHierarchy()) onTable.insert(i + 1);
    }
    EXPECT_EQ(onTable, c.onTable);
    expectNear(game.ballsArray[0]->position(), apex, "ball 1");
    // Nothing touched anything while the notice was up: every ball still stands on its spot.
    for (int n : c.onTable) {
      // spotOfBall takes the ball's index from 0, not its number, and returns the index of its
      // spot in ballPositions.
      const glm::vec3 spot = game.ballPositions[rack::spotOfBall(c.mode, n - 1)];
      expectNear(game.ballsArray[n - 1]->position(), spot, "ball " + std::to_string(n));
    }
    // Ball 1 stands for the rest here; the meshes of every ball are checked one by one in the
    // fixture's test of the same layouts.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(game.ballsTypesArray[0][k]->activeSelf(), k == c.meshVariant) << k;
    expectNear(game.thisTransform->position(), c.cueBallStart, "cue ball");

    // Six seconds outlast the notice's five and its slide off the screen.
    fixture.runFor(6);  // the notice closes and play opens
    EXPECT_TRUE(game.bTossDone);
    EXPECT_TRUE(game.bBallInHand);
    EXPECT_EQ(game.currentTurn, TURN::PLAYER_1);
    EXPECT_TRUE(game.ballInHandIndicatorObj->activeInHierarchy());
    EXPECT_EQ(game.bottomBlinkingTextText->text, "Place the Cue Ball");
  }
}

}  // namespace
}  // namespace baize
