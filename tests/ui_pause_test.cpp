// Pausing a game as a player does: the table, the clocks and the timers stand still while the
// pause screen comes in on real time, resuming carries on from the same instant, quitting asks
// first, the pause screen says where the game stands, the statistics screen shows the stored
// figures through texts bound to the game's fields, and the game view is blurred behind the menus
// only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <string>

#include "controls/ui_animator_power_meter.h"
#include "platform/app/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_file.h"
#include "platform/store/store.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "support/game_fixture.h"
#include "support/match_table.h"
#include "ui/menu_components.h"
#include "ui/message_box_script.h"

namespace baize {
namespace {

using testing::GameFixture;
using testing::MatchTable;

// Scene paths, looked up by name from the canvas down. The tests act on the game through these
// nodes as a player would, so a node renamed or moved in the scene has to be changed here too.
constexpr const char* kPauseBtn = "Canvas/AllParent/InGame/LeftSideBtns/PauseBtn";
constexpr const char* kOk = "Canvas/AllParent/InGame/OkBtnParent/OkBtn";
constexpr const char* kStatus = "Canvas/AllParent/Pause/BG/Status";
// Btn2 is the button that carries out what the message box asks about; the back key gives the
// other answer.
constexpr const char* kYes = "Canvas/AllParent/MessageBox/BG/Buttons/Btn2";

// A missing node or label gives a marker holding the path instead of a null dereference, so a
// wrong path appears in the failed comparison and the rest of the test still runs.
std::string labelText(GameFixture& f, const std::string& path) {
  Node* node = f.find(path);
  if (!node || !node->getComponent<Label>()) return "<no label at " + path + ">";
  return node->getComponent<Label>()->text;
}

// False covers both a camera without a Blur component and one whose blur is switched off. An
// expectation of false therefore proves something only beside one of true in the same scene.
bool blurOn(GameFixture& f) {
  Component* blur = f.controller().cameraObjTransform->getComponent("Blur");
  return blur && blur->enabled();
}

// A two-player eight-ball match between Ann and Bob, the break placed and open to play.
struct PausedTable : ::testing::Test {
  // The order matters: mode, type and names are in place before startNewGame reads them, and the
  // waits let a notice or screen arrive before the tap meant for it. On return the balls stand
  // still, no shot has been played and the screen is "InGame".
  PausedTable() {
    g.userSelControlDone = true;
    g.playingFirstMatch = false;
    g.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
    g.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
    g.playerNames = {"Ann", "Bob"};
    f.runFor(1.0);
    g.startNewGame();
    f.runFor(2.6);
    f.app.tap({640, 360});  // the toss notice
    f.runFor(1.0);
    f.tap(kOk);
    f.runFor(1.0);
  }

  // Breaks and lets the balls run for a moment.
  void breakAndRoll() {
    // The shot goes straight to hitTheBall, past the power panel. The 0.4 seconds are short enough
    // that the balls are still rolling on return, which the callers rely on to have motion to
    // freeze.
    g.hitTheBall(1.0f);
    f.runFor(0.4);
  }

  // Slot 0 is the cue ball and slot i + 1 holds ballsArray[i], so one comparison covers all
  // sixteen balls. That comparison is exact, without a tolerance: the slightest drift during a
  // pause counts as movement.
  std::array<glm::vec3, 16> positions() {
    std::array<glm::vec3, 16> out{};
    out[0] = g.thisTransform->position();
    for (int i = 0; i < 15; ++i) out[i + 1] = g.ballsArray[i]->position();
    return out;
  }

  // Takes the largest speed among the cue ball and the fifteen others. The bodies keep their
  // velocity while the game is paused, so this can be read during the pause and compared after it.
  float fastestBall() {
    float fastest = glm::length(g.thisRigidbody->velocity());
    for (int i = 0; i < 15; ++i) fastest = std::max(fastest, glm::length(g.ballsRigidbodyArray[i]->velocity()));
    return fastest;
  }

  // Must stay declared before g: members are initialised in the order of declaration, and g is
  // bound by calling f.controller().
  GameFixture f;
  mainScript& g = f.controller();
};

// Works by comparing two moments: state is recorded just after the pause takes hold, 1.5 seconds
// of frames are run, and the same state is read again. Menu values must have moved on while table
// and clock values must be identical.
TEST_F(PausedTable, ThePauseButtonFreezesTheRollingTableWhileThePauseScreenComesIn) {
  ASSERT_EQ(mainScript::curScreen, "InGame");
  ASSERT_TRUE(g.ballIsStanding);
  breakAndRoll();
  ASSERT_FALSE(g.ballIsStanding);
  // A timed call due in half a second. The 1.5 seconds run below would have fired it if timers
  // still counted, so finding it pending afterwards shows that they stopped with the game clock.
  g.invoke("hideBottomBlinkingText", 0.5f);

  f.tap(kPauseBtn);
  ASSERT_TRUE(g.bGamePaused);
  // Recorded only once bGamePaused is set, because the balls go on rolling until then.
  const auto before = positions();
  const double gameTime = f.engine().time.time;
  f.runFor(1.5);

  // The menu transition ran to its end on real time.
  EXPECT_EQ(mainScript::curScreen, "Pause");
  // Zero is the value of a finished transition, so the screen has fully arrived and is not caught
  // halfway.
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 0.0f);
  EXPECT_TRUE(f.find("Canvas/AllParent/Pause")->activeInHierarchy());
  EXPECT_FALSE(f.find("Canvas/AllParent/InGame")->activeInHierarchy());
  // Nothing on the table or on the game's clock moved.
  EXPECT_TRUE(g.bGamePaused);
  EXPECT_EQ(f.engine().time.timeScale, 0.0f);
  // Equality is exact here as well: at a time scale of zero a frame adds nothing to the game's
  // clock, not even a rounding error.
  EXPECT_EQ(f.engine().time.time, gameTime);
  EXPECT_EQ(positions(), before);
  EXPECT_TRUE(g.isInvoking("hideBottomBlinkingText"));
  EXPECT_FALSE(g.powerMeterActive);
  // The break is still rolling, so no group has been given out and Ann, who played it, is still
  // the one named.
  EXPECT_EQ(labelText(f, kStatus), "Player:  Ann\nTarget Ball:  Table is Open");
}

// Both ways of resuming run on the same table, one after the other, so the second pass also shows
// that a game can be paused again after a resume.
TEST_F(PausedTable, ResumingCarriesOnFromTheInstantOfThePause) {
  for (const bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "resume button");
    // Balls still rolling from the first pass are used as they are. Only if they have come to rest
    // is another shot played, as the checks below need motion.
    if (g.ballIsStanding) breakAndRoll();
    ASSERT_FALSE(g.ballIsStanding);
    f.tap(kPauseBtn);
    f.runFor(1.0);
    const auto frozen = positions();
    const float speed = fastestBall();
    // Keeps the later checks meaningful: with the balls almost at rest, unchanged positions would
    // not show a freeze, and changed ones could not be expected after three frames.
    ASSERT_GT(speed, 1.0f);

    if (byBackKey) {
      f.pressBack();
    } else {
      f.tap("Canvas/AllParent/Pause/BG/ResumeBtn");
    }
    // Steps one frame at a time and stops at the first one where the pause is lifted, as any
    // further frame would move the balls before they are compared. After 120 frames without a
    // resume the loop gives up and the assertion below fails.
    int frames = 0;
    while (g.bGamePaused && frames++ < 120) f.step();
    ASSERT_FALSE(g.bGamePaused);
    // The game picks up exactly where it stood: same places, same speeds, time running again.
    EXPECT_EQ(positions(), frozen);
    EXPECT_FLOAT_EQ(fastestBall(), speed);
    EXPECT_EQ(f.engine().time.timeScale, 1.0f);
    // Three frames of play are enough for balls this fast to leave their frozen places.
    f.step(3);
    EXPECT_NE(positions(), frozen);
    EXPECT_EQ(mainScript::curScreen, "InGame");
    // The balls still roll: no power panel yet, and no drag left over turns the aim.
    EXPECT_FALSE(g.powerMeterActive);
    EXPECT_EQ(g.inputValues, glm::vec2(0.0f));
    f.runFor(0.5);
  }
}

// The counterpart of pausing in mid-shot: the fixture leaves the balls at rest, so here the player
// is due to aim and the power panel has to return on resuming, where with rolling balls it has to
// stay away.
TEST_F(PausedTable, ResumingAtRestBringsBackTheCueTheGuideAndThePowerPanel) {
  f.tap(kPauseBtn);
  f.runFor(1.0);
  ASSERT_FALSE(g.powerMeterActive);
  f.pressBack();
  f.runFor(1.0);
  EXPECT_FALSE(g.bGamePaused);
  EXPECT_TRUE(g.powerMeterActive);
  // A target of 0 goes with the panel being back in play.
  EXPECT_EQ(uiAnimatorPowerMeter::animTarget, 0);

  // With the spin panel open the power panel stays away until the panel is closed.
  g.callOperation("onClickSpinBtn");
  // An open spin panel takes precedence: the balls are at rest as before, yet resuming must not
  // bring up the power panel over it.
  ASSERT_TRUE(g.spinSetOn);
  f.tap(kPauseBtn);
  f.runFor(1.0);
  f.pressBack();
  f.runFor(1.0);
  EXPECT_FALSE(g.bGamePaused);
  EXPECT_FALSE(g.powerMeterActive);
}

// Goes through the message box twice, first declining and then accepting, so declining is shown to
// leave the pause whole and the second request to work after it.
TEST_F(PausedTable, QuittingAsksFirstAndYesLeavesForAnEmptyMainMenu) {
  breakAndRoll();
  f.tap(kPauseBtn);
  f.runFor(1.0);

  f.tap("Canvas/AllParent/Pause/BG/QuitBtn");
  f.runFor(1.0);
  ASSERT_EQ(mainScript::curScreen, "MessageBox");
  EXPECT_EQ(messageBoxScript::msgText, "ARE YOU SURE YOU WANT TO QUIT THE GAME?");
  // The back key answers "NO": back to the pause screen with the game still paused.
  f.pressBack();
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Pause");
  EXPECT_TRUE(g.bGamePaused);
  // The box opens and closes on real time. The game's clock must not start again merely because a
  // screen above the pause screen was left.
  EXPECT_EQ(f.engine().time.timeScale, 0.0f);

  f.tap("Canvas/AllParent/Pause/BG/QuitBtn");
  f.runFor(1.0);
  f.tap(kYes);
  f.runFor(1.5);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(g.bGamePaused);
  // Leaving has to restore the time scale as well as clear the flag: a zero left behind would hold
  // the next game's clock still.
  EXPECT_EQ(f.engine().time.timeScale, 1.0f);
  EXPECT_FALSE(blurOn(f));
  // activeSelf reads a ball's own switch and not its parents', so the balls themselves must be
  // off, and hiding the table around them would not do. The message counts from one: index 0 is
  // ball 1.
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(g.ballsArray[i]->activeSelf()) << "ball " << i + 1;
  EXPECT_FALSE(g.cueBallParentObj->activeSelf());
}

// Yes leads straight into a new match of the same kind without passing through the menus. The
// pause, the blur and the count of strokes from the old game must all be gone by then.
TEST_F(PausedTable, RestartingAsksFirstAndYesRacksAFreshGame) {
  breakAndRoll();
  f.tap(kPauseBtn);
  f.runFor(1.0);

  f.tap("Canvas/AllParent/Pause/BG/RestartBtn");
  f.runFor(1.0);
  ASSERT_EQ(mainScript::curScreen, "MessageBox");
  EXPECT_EQ(messageBoxScript::msgText, "ARE YOU SURE YOU WANT TO RESTART THE GAME? GAME PROGRESS WILL BE LOST.");
  f.tap(kYes);
  f.runFor(1.5);
  EXPECT_EQ(mainScript::curScreen, "InGame");
  EXPECT_FALSE(g.bGamePaused);
  EXPECT_EQ(f.engine().time.timeScale, 1.0f);
  EXPECT_FALSE(blurOn(f));
  // The shot played before the pause must not be carried into the new game.
  EXPECT_EQ(g.strikeCount, 0);
  // Includes any ball that dropped on the break, since a fresh rack needs all fifteen.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(g.ballsArray[i]->activeSelf()) << "ball " << i + 1;
}

// Follows the blur through one chain of screens: off in play, on at the pause, still on in the
// rules, off on resuming, on at the result and off for the next rack. The steps depend on one
// another, since each starts on the screen the last one left.
TEST_F(PausedTable, TheBlurIsOnBehindThePauseAndResultScreensOnly) {
  EXPECT_FALSE(blurOn(f));
  f.tap(kPauseBtn);
  f.runFor(1.0);
  EXPECT_TRUE(blurOn(f));
  // The rules opened from the pause screen keep the table blurred and lead back to it.
  f.tap("Canvas/AllParent/Pause/BG/RulesBtn");
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Rules");
  EXPECT_TRUE(blurOn(f));
  f.pressBack();
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Pause");
  // The first back key only left the rules; this one resumes the game.
  f.pressBack();
  f.runFor(1.0);
  EXPECT_FALSE(blurOn(f));

  // The win is set by hand and announced through the ordinary game-over path, so no match has to
  // be played out. The six seconds cover the notice and the change of screen.
  g.gameWinner = TURN::PLAYER_1;
  g.scheduleGameOverWithNotif("Ann Wins!");
  f.runFor(6.0);
  ASSERT_EQ(mainScript::curScreen, "GameOver");
  EXPECT_TRUE(blurOn(f));
  // Playing again clears it for the new rack.
  g.onClickPlayAgainBtn();
  f.runFor(1.0);
  EXPECT_FALSE(blurOn(f));
}

// Compares the clock's text at three moments: as the pause begins, five seconds into it, and after
// a little more play. The text must not change between the first two and must drop by about the
// time played between the last two.
TEST(PausedTimeTrial, TheClockStandsStillWhilePausedAndRunsOnAfter) {
  GameFixture f;
  mainScript& g = f.controller();
  g.userSelControlDone = true;
  g.playingFirstMatch = false;
  g.setGameMode(toInt(GAME_MODE::TIME_TRIAL));
  g.setModeType(toInt(MODE_TYPE::SOLO));
  f.runFor(1.0);
  g.startNewGame();
  f.runFor(2.6);
  f.app.tap({640, 360});  // the opening notice
  f.runFor(1.0);
  // The toss flag is also set in a solo game, once the opening notice is gone; the clock is read
  // only after that.
  ASSERT_TRUE(g.bTossDone);
  f.runFor(2.0);
  const std::string clock = g.guiRightSideText->text;
  // Makes sure the clock is running and is shown as minutes and seconds, the form the conversion
  // further down takes apart.
  ASSERT_EQ(clock.substr(0, 2), "3:") << clock;

  f.tap(kPauseBtn);
  ASSERT_TRUE(g.bGamePaused);
  EXPECT_EQ(mainScript::pauseStatsText, "Playing Time Trial\nBest Score: 0");
  // Read again after the tap, as the clock kept running until the pause took hold.
  const std::string atPause = g.guiRightSideText->text;
  f.runFor(5.0);
  EXPECT_EQ(g.guiRightSideText->text, atPause);

  f.pressBack();
  f.runFor(3.2);
  EXPECT_FALSE(g.bGamePaused);
  // About three seconds of play came off the clock after the pause, none during it.
  const auto seconds = [](const std::string& text) {
    // Turns the shown time into seconds: "3:05" gives 3 * 60 + 5 = 185. The text must contain a
    // colon.
    return std::stoi(text.substr(0, text.find(':'))) * 60 + std::stoi(text.substr(text.find(':') + 1));
  };
  // The clock counts down, so the reading at the pause is the larger one.
  const int used = seconds(atPause) - seconds(g.guiRightSideText->text);
  // The range of 2 to 4 leaves room for the pause screen going away and for whole-second rounding.
  // Had the clock also run through the five paused seconds, about 8 would be used.
  EXPECT_GE(used, 2);
  EXPECT_LE(used, 4);
}

// The pause text for each kind of game, built on the small match table.
struct StatusCase {
  const char* what;
  GAME_MODE mode;
  MODE_TYPE type;
  // Zero leaves the rack line out. Otherwise the rack shown is racksPlayed + 1: one rack played
  // gives "Rack: 2", three give "Rack: 4".
  int racksSelected = 0;
  int racksPlayed = 0;
  TURN turn = TURN::PLAYER_1;
  // False gives "Table is Open" in eight-ball, whatever the counts below say.
  bool assigned = false;
  // Balls potted by each player. Seven clears a group, so a player with 7 is on the 8 ball while
  // one with 4 is still on their colour.
  std::array<int, 2> potted{0, 0};
  std::string expected;
};

TEST(PauseStatusText, SaysWhoIsToPlayAndWhatTheyAreOn) {
  const StatusCase cases[] = {
      {"eight-ball, open table",
       GAME_MODE::EIGHT_BALL,
       MODE_TYPE::TWO_PLAYER,
       0,
       0,
       TURN::PLAYER_1,
       false,
       {0, 0},
       "Player:  Ann\nTarget Ball:  Table is Open"},
      {"eight-ball, second rack of three",
       GAME_MODE::EIGHT_BALL,
       MODE_TYPE::SINGLE_PLAYER,
       1,
       1,
       TURN::PLAYER_2,
       true,
       {2, 3},
       "Rack: 2\nPlayer:  Bob\nTarget Ball:  Stripes"},
      {"eight-ball, group cleared",
       GAME_MODE::EIGHT_BALL,
       MODE_TYPE::TWO_PLAYER,
       0,
       0,
       TURN::PLAYER_1,
       true,
       {7, 3},
       "Player:  Ann\nTarget Ball:  8 Ball"},
      {"UK eight-ball, reds",
       GAME_MODE::UK_EIGHT_BALL,
       MODE_TYPE::TWO_PLAYER,
       2,
       3,
       TURN::PLAYER_1,
       true,
       {4, 7},
       "Rack: 4\nPlayer:  Ann\nTarget Ball:  Reds"},
      {"UK eight-ball, yellows cleared",
       GAME_MODE::UK_EIGHT_BALL,
       MODE_TYPE::TWO_PLAYER,
       0,
       0,
       TURN::PLAYER_2,
       true,
       {4, 7},
       "Player:  Bob\nTarget Ball:  8 Ball"},
      {"nine-ball",
       GAME_MODE::NINE_BALL,
       MODE_TYPE::TWO_PLAYER,
       0,
       0,
       TURN::PLAYER_1,
       false,
       {0, 0},
       "Player:  Ann\nNext Ball:  4"},
      {"snooker", GAME_MODE::SNOOKER, MODE_TYPE::TWO_PLAYER, 0, 0, TURN::PLAYER_2, false, {0, 0}, "Player:  Bob"},
      {"time trial",
       GAME_MODE::TIME_TRIAL,
       MODE_TYPE::SOLO,
       0,
       0,
       TURN::PLAYER_1,
       false,
       {0, 0},
       "Playing Time Trial\nBest Score: 1250"},
      {"matrix",
       GAME_MODE::MATRIX,
       MODE_TYPE::SOLO,
       0,
       0,
       TURN::PLAYER_1,
       false,
       {0, 0},
       "Playing Matrix Mode\nBest Score: 36"},
      {"practice",
       GAME_MODE::PRACTICE,
       MODE_TYPE::SOLO,
       0,
       0,
       TURN::PLAYER_1,
       false,
       {0, 0},
       "Playing Practice Mode\nRack: 3"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new table, but the turn, the best scores and the pause text are static and
    // outlive it. That is why the turn and the scores are set again on every pass.
    MatchTable table;
    mainScript& g = *table.game;
    g.gameMode = c.mode;
    g.modeType = c.type;
    g.racksSelected = c.racksSelected;
    g.racksPlayed = c.racksPlayed;
    mainScript::currentTurn = c.turn;
    g.playerNames = {"Ann", "Bob"};
    g.ballsAssigned = c.assigned;
    // Ann has the solids (reds), Bob the stripes (yellows).
    g.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
    g.ballsPottedArray = c.potted;
    // Counted from zero: 3 stands for the ball shown as 4. The practice rack below works the same
    // way, 2 being shown as "Rack: 3".
    g.nineBallNextTarget = 3;
    g.practiceCurRackNum = 2;
    mainScript::ttBestScore = 1250;
    mainScript::matrixBestScore = 36;

    // Called directly, without the button or any frames in between: the text is complete as soon
    // as the call returns.
    g.pauseGameFunction();
    EXPECT_EQ(mainScript::pauseStatsText, c.expected);
    EXPECT_TRUE(g.bGamePaused);
  }
}

// The statistics screen opened from the main menu over a store from earlier runs.
struct StatsScreen : ::testing::Test {
  // Fills the store before the game starts, so the controller loads the figures as it would on a
  // later launch. All the values differ, so a text bound to the wrong field cannot pass by chance.
  static void earlierRuns(Store& store) {
    store.setInt("totalTimePlayed", 3725);
    store.setInt("totalGamesPlayedVsCPU", 12);
    store.setInt("totalGamesWonVsCPU", 5);
    store.setInt("totalGamesPlayedVsHuman", 7);
    store.setInt("totalGamesWonVsHuman", 4);
    store.setInt("totalBallsPocketed", 311);
    store.setInt("ttBestScore", 1250);
    store.setInt("matrixBestScore", 36);
  }

  // Expects the main menu to be showing. A failed assertion ends only this helper, after which the
  // calling test carries on with its own checks.
  void open() {
    f.runFor(1.0);
    f.tap("Canvas/AllParent/MainMenu/Entries/StatsBtn");
    f.runFor(1.0);
    ASSERT_EQ(mainScript::curScreen, "Stats");
  }

  std::string figure(const std::string& name) { return labelText(f, "Canvas/AllParent/Stats/BG/" + name + "/Value"); }

  GameFixture f{GameFixture::Options{.beforeStart = earlierRuns}};
};

TEST_F(StatsScreen, ShowsTheStoredFigures) {
  open();
  // 3725 seconds are 1 * 3600 + 2 * 60 + 5.
  EXPECT_EQ(figure("PlayTime"), "1h 2m 5s");
  EXPECT_EQ(figure("PlayedVsCPU"), "12");
  EXPECT_EQ(figure("WonVsCPU"), "5");
  EXPECT_EQ(figure("PlayedVsHuman"), "7");
  EXPECT_EQ(figure("WonVsHuman"), "4");
  EXPECT_EQ(figure("BallsPocketed"), "311");
  EXPECT_EQ(figure("TimeTrialBest"), "1250");
  EXPECT_EQ(figure("MatrixBest"), "36");
}

// A unit that is zero is left out, and hours and minutes bring their own trailing space, hence "1m
// " for 60 but "1m 1s" for 61. Hours do not roll over into days: 90061 seconds read "25h 1m 1s".
// No time at all is shown as dashes.
TEST_F(StatsScreen, ThePlayTimeReadsInHoursMinutesAndSeconds) {
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{0, "- -"},    {59, "59s"},        {60, "1m "},     {120, "2m "},        {61, "1m 1s"},
               {3600, "1h "}, {3725, "1h 2m 5s"}, {3605, "1h 5s"}, {90061, "25h 1m 1s"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    f.engine().store.setInt("totalTimePlayed", c.seconds);
    // The store was changed under a running game, so its values have to be loaded into the
    // controller's fields before the screen, which shows those fields, is opened.
    f.controller().loadSavedStats();
    open();
    EXPECT_EQ(figure("PlayTime"), c.shown);
    // Back to the main menu, where the next pass looks for the statistics button.
    f.pressBack();
    f.runFor(1.0);
  }
}

// The message box replaces the statistics screen, so answering it shows that screen again, and
// this is when its texts read the zeroed fields.
TEST_F(StatsScreen, ResettingShowsTheZeroedFiguresOnReturn) {
  open();
  f.tap("Canvas/AllParent/Stats/BG/ResetBtn");
  f.runFor(1.0);
  ASSERT_EQ(mainScript::curScreen, "MessageBox");
  f.tap(kYes);
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Stats");
  EXPECT_EQ(figure("PlayTime"), "- -");
  for (const char* name :
       {"PlayedVsCPU", "WonVsCPU", "PlayedVsHuman", "WonVsHuman", "BallsPocketed", "TimeTrialBest", "MatrixBest"}) {
    EXPECT_EQ(figure(name), "0") << name;
  }
}

// A label bound to one of the controller's fields, loaded from a scene file as the screens are.
SceneLoadResult loadBoundLabel(MatchTable& table, const std::string& field) {
  // Only the interface and menu components are registered, which covers the three types named in
  // the scene text. The field name is spliced into that text as it stands, so it must not contain
  // quotes or backslashes.
  ComponentRegistry registry;
  registerUiComponents(registry);
  registerMenuComponents(registry);
  const std::string text =
      R"({"objects": [{"name": "Figure", "components": [{"type": "RectTransform"}, {"type": "Label"},
      {"type": "setTextFromVariable", "targetGameObject": "cueBall", "targetScript": "mainScript",
       "targetVariable": ")" +
      field + R"("}]}]})";
  // The last argument is the name that load errors give for the scene; the misspelt-field test
  // looks for it.
  return loadSceneText(table.app.scene(), text, registry, table.game, "figure.json");
}

TEST(FieldBoundText, ReadsItsFieldEachTimeItIsShown) {
  MatchTable table;
  // Set before loading, because the text is first read while the scene comes up.
  mainScript::totalBallsPocketed = 42;
  const SceneLoadResult loaded = loadBoundLabel(table, "totalBallsPocketed");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  Node& figure = *table.app.scene().find("Figure");
  const Label& label = *figure.getComponent<Label>();
  EXPECT_EQ(label.text, "42");

  // Not refreshed while it stays up; read afresh when shown again.
  mainScript::totalBallsPocketed = 43;
  // A whole frame passes without the label following the field, so code that changes a figure on a
  // visible screen has to show the screen again.
  table.app.step();
  EXPECT_EQ(label.text, "42");
  figure.setActive(false);
  figure.setActive(true);
  EXPECT_EQ(label.text, "43");
}

// A wrong name is caught when the scene is loaded, not when the text is first shown. The error
// names both the scene and the field, and none of the scene's objects are left behind.
TEST(FieldBoundText, AMisspeltFieldStopsTheSceneLoading) {
  MatchTable table;
  const SceneLoadResult loaded = loadBoundLabel(table, "totalBallsPotted");
  EXPECT_FALSE(loaded.ok);
  EXPECT_NE(loaded.error.find("figure.json"), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find("totalBallsPotted"), std::string::npos) << loaded.error;
  EXPECT_EQ(table.app.scene().find("Figure"), nullptr);
}

}  // namespace
}  // namespace baize
