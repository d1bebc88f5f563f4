// Watching the computer play itself: the choice reached from the game selection, each side played
// by the computer at its own level, a whole rack to its result, and nothing of it counted or kept
// for the person watching.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/store/store.h"
#include "support/cpu_table.h"
#include "ui/notification_script.h"

namespace baize::testing {
namespace {

constexpr const char* kWatchColumn = "Canvas/AllParent/EnterName/BG/Group/ForWatch/Player";

const char* const kStatistics[] = {"totalTimePlayed",         "totalGamesPlayedVsCPU", "totalGamesWonVsCPU",
                                   "totalGamesPlayedVsHuman", "totalGamesWonVsHuman",  "totalBallsPocketed"};

// The person's own save: their names and avatars, and lifetime figures a watched game must leave.
void personsSave(Store& store) {
  store.setInt("userSelControlDone", 1);
  store.setString("playerNames0", "Ann");
  store.setString("playerNames1", "Bob");
  store.setInt("chosenAvatar0", 1);
  store.setInt("chosenAvatar1", 7);
  int figure = 100;
  for (const char* key : kStatistics) store.setInt(key, figure++);
}

std::vector<int> statistics(Store& store) {
  std::vector<int> values;
  for (const char* key : kStatistics) values.push_back(store.getInt(key, -1));
  return values;
}

// From the main menu to a watched game of `game` (a button of the game selection) between a first
// computer at `level1` and a second at `level2` (0 easy .. 2 hard), by taps; START is pressed
// `startPresses` times, as an impatient finger does while the table comes in.
void openWatchedGame(GameFixture& f, const std::string& game, int level1, int level2, int startPresses = 1) {
  f.runFor(1.0);
  for (const std::string& path : {std::string("MainMenu/Games/PlayBtn"), "MainMenu1/Games/" + game,
                                  std::string("ModeTypeSelect/ButtonsParent/WatchBtn")}) {
    f.tap("Canvas/AllParent/" + path);
    f.runFor(1.0);
  }
  ASSERT_EQ(mainScript::curScreen, "EnterName");
  f.tap(kWatchColumn + std::string("1/Level") + std::to_string(level1));
  f.tap(kWatchColumn + std::string("2/Level") + std::to_string(level2));
  for (int press = 0; press < startPresses; ++press) f.tap("Canvas/AllParent/EnterName/BG/Group/StartBtn");
  f.runFor(1.0);
}

TEST(WatchMode, TheNameScreenOffersTheTwoComputersLevelsInsteadOfThePlayersNames) {
  GameFixture f(GameFixture::Options{.beforeStart = personsSave});
  mainScript& g = f.controller();
  f.runFor(1.0);
  f.tap("Canvas/AllParent/MainMenu/Games/PlayBtn");
  f.runFor(1.0);
  f.tap("Canvas/AllParent/MainMenu1/Games/EightBallBtn");
  f.runFor(1.0);
  f.tap("Canvas/AllParent/ModeTypeSelect/ButtonsParent/WatchBtn");
  f.runFor(1.0);

  EXPECT_EQ(g.modeType, MODE_TYPE::WATCH);
  EXPECT_TRUE(f.find("Canvas/AllParent/EnterName/BG/Group/ForWatch")->activeInHierarchy());
  for (const char* hidden : {"Player1", "Player2", "ForSinglePlayer", "ControlsBtn"}) {
    EXPECT_FALSE(f.find(std::string("Canvas/AllParent/EnterName/BG/Group/") + hidden)->activeInHierarchy()) << hidden;
  }
  f.tap(kWatchColumn + std::string("1/Level2"));
  f.tap(kWatchColumn + std::string("2/Level0"));
  EXPECT_EQ(g.watchLevels[0], AI_DIFFICULTY::HARD);
  EXPECT_EQ(g.watchLevels[1], AI_DIFFICULTY::EASY);
  EXPECT_EQ(f.find(kWatchColumn + std::string("1/Level2/LevelSelected"))->parent()->name(), "Level2");

  // Back to the opponent choice and on to a match of the person's own: their columns are back.
  f.pressBack();
  f.runFor(1.0);
  f.tap("Canvas/AllParent/ModeTypeSelect/ButtonsParent/TwoPlayerBtn");
  f.runFor(1.0);
  EXPECT_FALSE(f.find("Canvas/AllParent/EnterName/BG/Group/ForWatch")->activeInHierarchy());
  EXPECT_TRUE(f.find("Canvas/AllParent/EnterName/BG/Group/Player1")->activeInHierarchy());
  EXPECT_FALSE(g.computerInGame());
}

TEST(WatchMode, AWatchedRackPlaysToItsResultWithEachComputerAtItsLevelAndCountsNothing) {
  GameFixture f(GameFixture::Options{.beforeStart = personsSave});
  mainScript& g = f.controller();
  Store& store = f.engine().store;
  openWatchedGame(f, "NineBallBtn", 2, 0);
  // The time in the menus before the game counts as ever; the game's own counts for nothing.
  const std::vector<int> before = statistics(store);
  ASSERT_EQ(mainScript::curScreen, "InGame");
  EXPECT_EQ(g.playerNames[0], "Greta [ HARD ]");
  EXPECT_EQ(g.playerNames[1], "Walt [ EASY ]");

  // Every stroke is the computer's; the easy one never searches off a cushion.
  std::array<int, 2> strikes{0, 0};
  bool easyRebounded = false;
  bool personsStroke = false;
  int lastStrikes = g.strikeCount;
  const int frames = 1500 * 60;
  for (int frame = 0; frame < frames && mainScript::curScreen != "GameOver"; ++frame) {
    const TURN turn = mainScript::currentTurn;
    const bool computerPlaying = g.aiPlaying;
    f.step();
    if (turn == TURN::PLAYER_2 && g.isInvoking("aiReboundTurningInvoke")) easyRebounded = true;
    if (g.strikeCount != lastStrikes) {
      if (g.strikeCount > lastStrikes) strikes[toInt(turn)] += 1;
      personsStroke = personsStroke || !computerPlaying;
      lastStrikes = g.strikeCount;
    }
  }
  ASSERT_EQ(mainScript::curScreen, "GameOver");
  std::printf("%d strokes by the hard computer, %d by the easy one, %.0f s\n", strikes[0], strikes[1],
              f.engine().time.time);
  EXPECT_GT(strikes[0] + strikes[1], 0);
  EXPECT_FALSE(personsStroke);
  EXPECT_FALSE(easyRebounded);
  EXPECT_EQ(statistics(store), before);

  // The back key leaves for the menu; the person's own names and avatars are back, unsaved over.
  f.pressBack();
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_EQ(g.playerNames[0], "Ann");
  EXPECT_EQ(g.playerNames[1], "Bob");
  EXPECT_EQ(mainScript::chosenAvatar[0], 1);
  EXPECT_EQ(mainScript::chosenAvatar[1], 7);
  EXPECT_EQ(store.getString("playerNames1", ""), "Bob");
  EXPECT_EQ(statistics(store), before);
}

TEST(WatchMode, TheBackKeyLeavesAWatchedGameAtOnceAndTheTableTakesNoTouch) {
  GameFixture f(GameFixture::Options{.beforeStart = personsSave});
  mainScript& g = f.controller();
  openWatchedGame(f, "EightBallBtn", 1, 1, 2);
  ASSERT_TRUE(runUntil(
      f, [&] { return g.bTossDone && g.strikeCount >= 1 && g.ballIsStanding; }, 60));
  EXPECT_FALSE(f.find("Canvas/AllParent/InGame/LeftSideBtns/CameraBtn")->activeInHierarchy());
  EXPECT_FALSE(f.find("Canvas/AllParent/Pause/CueBtn")->activeSelf());

  // A drag across the table turns neither the aim nor the view.
  const float aim = g.inputToRotTarget.x;
  const float distance = g.camDistance;
  f.drag({300, 300}, {900, 420}, 20);
  EXPECT_FLOAT_EQ(g.inputToRotTarget.x, aim);
  EXPECT_FLOAT_EQ(g.camDistance, distance);

  // The pause button pauses; resumed, the back key leaves for the menu without a question.
  f.tap("Canvas/AllParent/InGame/LeftSideBtns/PauseBtn");
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Pause");
  EXPECT_TRUE(g.bGamePaused);
  f.pressBack();
  f.runFor(1.0);
  EXPECT_FALSE(g.bGamePaused);
  f.pressBack();
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(g.aiPlaying);
  EXPECT_EQ(g.playerNames[0], "Ann");
  EXPECT_EQ(mainScript::chosenAvatar[1], 7);
  EXPECT_TRUE(f.find("Canvas/AllParent/InGame/LeftSideBtns/CameraBtn")->activeSelf());
  EXPECT_TRUE(f.find("Canvas/AllParent/Pause/CueBtn")->activeSelf());
}

TEST(WatchMode, EachSideIsPlayedAtItsOwnLevelFromItsOwnGroup) {
  // Ball 1 walled off by stripes: with nothing clear the easy level hits its ball, the others
  // search off a cushion.
  const std::vector<PlacedBall> walled{{0, {0, 8}}, {8, {-1.2f, 4}}, {9, {0, 4}}, {10, {1.2f, 4}}};
  for (const TURN side : {TURN::PLAYER_1, TURN::PLAYER_2}) {
    for (const AI_DIFFICULTY level : {AI_DIFFICULTY::EASY, AI_DIFFICULTY::HARD}) {
      SCOPED_TRACE(toInt(side) * 10 + toInt(level));
      GameFixture f;
      mainScript& g = f.controller();
      arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, walled, {0, 0});
      g.modeType = MODE_TYPE::WATCH;
      g.watchLevels = {AI_DIFFICULTY::MEDIUM, AI_DIFFICULTY::MEDIUM};
      g.watchLevels[toInt(side)] = level;
      mainScript::currentTurn = side;
      g.ballsAssigned = true;
      g.ballsAssignment[toInt(side)] = BALLS::SOLID;
      g.ballsAssignment[1 - toInt(side)] = BALLS::STRIPES;

      g.aiStepEightBall();

      EXPECT_EQ(g.aiBallNum, 0);
      EXPECT_EQ(g.isInvoking("aiReboundTurningInvoke"), level != AI_DIFFICULTY::EASY);
    }
  }
  // The side whose group is cleared goes for the eight-ball, whichever side it is.
  GameFixture f;
  mainScript& g = f.controller();
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, {{7, {6.6f, 12.4f}}, {9, {-5, -5}}}, {0, 0});
  g.modeType = MODE_TYPE::WATCH;
  mainScript::currentTurn = TURN::PLAYER_1;
  g.ballsAssigned = true;
  g.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
  g.ballsPottedArray[toInt(BALLS::SOLID)] = 7;
  g.aiStepEightBall();
  EXPECT_EQ(g.aiBallNum, 7);
  EXPECT_TRUE(g.isInvoking("aiSetAngle"));
}

// A watched game's turn passing from the first computer to the second on an arranged table: the
// first one's shot touched ball 1 and a cushion; `foul` makes it a foul, whose notice went up
// `foulShownFor` seconds before the balls stopped. Returns when the judgement has run.
void passTheTurn(GameFixture& f, bool foul, double foulShownFor) {
  mainScript& g = f.controller();
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, {{0, {0, 10}}, {7, {5, -8}}, {9, {-5, -5}}}, {0, 0});
  g.modeType = MODE_TYPE::WATCH;
  g.playerNames = {"Greta [ MEDIUM ]", "Walt [ MEDIUM ]"};
  mainScript::currentTurn = TURN::PLAYER_1;
  if (foul) {
    g.showNotification("Foul!\nIllegal Ball Hit!", 3);
    f.runFor(foulShownFor);
  }
  g.firstBallTouched = true;
  g.railHitCountInThisShot = 1;
  g.ballPottedInThisTurn = false;
  g.foulInThisTurn = foul;
  g.onBallStand();
}

TEST(WatchMode, TheComputerPlaysWhileItsTurnIsAnnouncedButWaitsForAFoulNoticeStillUp) {
  {
    SCOPED_TRACE("a plain change of turn");
    GameFixture f;
    mainScript& g = f.controller();
    passTheTurn(f, false, 0);
    const int strikes = g.strikeCount;
    const double start = f.engine().time.time;
    EXPECT_EQ(notificationScript::notifText, "Walt [ MEDIUM ] to Play");
    ASSERT_TRUE(runUntil(
        f, [&] { return g.strikeCount > strikes; }, 15));
    EXPECT_EQ(mainScript::currentTurn, TURN::PLAYER_2);
    EXPECT_LT(f.engine().time.time - start, 4);
  }
  {
    SCOPED_TRACE("a foul notice up for a second");
    GameFixture f;
    mainScript& g = f.controller();
    passTheTurn(f, true, 1);
    const double start = f.engine().time.time;
    // The foul stays readable and keeps its time; the turn waits for it, as in a match.
    EXPECT_EQ(notificationScript::notifText, "Foul!\nIllegal Ball Hit!\nWalt [ MEDIUM ] to Play");
    EXPECT_EQ(g.scheduledFunctionAfterNotif, "aiModeBasedCall");
    ASSERT_TRUE(runUntil(
        f, [&] { return notificationScript::notifText.empty(); }, 10));
    EXPECT_LT(f.engine().time.time - start, 2.7);
    EXPECT_TRUE(g.bBallInHand);
    EXPECT_TRUE(g.isInvoking("aiStepEightBall"));
  }
}

}  // namespace
}  // namespace baize::testing
