// The controller on the cue ball: a new game starts from the stated values, operations and
// fields are reached by name, and a broken binding runs nothing and is logged once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_script.h"
#include "core/operations.h"
#include "platform/app/log.h"
#include "support/headless_app.h"

namespace baize {
namespace {

using testing::HeadlessApp;

// Collects the log while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  // The sink handed back by setSink is kept so the destructor can put it back. The lambda captures
  // this and appends to lines, so lines is declared first and the capture must stay at one address
  // while it lives.
  log::Sink previous = log::setSink([this](log::Level, std::string_view text) { lines.emplace_back(text); });
  ~LogCapture() { log::setSink(previous); }
  // Counts matching lines, not occurrences: a line that holds part twice adds one, because each
  // comparison contributes 0 or 1.
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
};

// Member order matters: app must exist before the node is made in its scene, and the node before
// the controller is added to it. GoogleTest builds a fresh fixture for each test, so instance
// fields start anew.
struct ControllerFixture : ::testing::Test {
  HeadlessApp app;
  Node& cueBall = app.scene().createNode("cueBall");
  mainScript& game = cueBall.addComponent<mainScript>();
};

TEST_F(ControllerFixture, ANewGameStartsAtTheMenusWithNothingInPlay) {
  EXPECT_EQ(game.typeName(), "mainScript");
  EXPECT_EQ(app.scene().find("cueBall")->getComponent("mainScript"), &game);
  // The choices a first-time player finds in the menus.
  EXPECT_EQ(game.gameMode, GAME_MODE::EIGHT_BALL);
  EXPECT_EQ(game.modeType, MODE_TYPE::SINGLE_PLAYER);
  EXPECT_EQ(game.aiDifficulty, AI_DIFFICULTY::MEDIUM);
  // racksSelected is an index into racksToPlay, not a number of racks; the default entry gives a
  // match of one rack.
  EXPECT_EQ(game.racksToPlay[game.racksSelected], 1);
  EXPECT_EQ(game.snookerRedsSelected, 3);
  EXPECT_EQ(mainScript::currentTurn, TURN::PLAYER_1);
  EXPECT_TRUE(game.playingFirstMatch);
  // No phase of play has begun.
  EXPECT_FALSE(game.bTossDone || game.ballIsStanding || game.bBallInHand || game.bGameOver || game.bGamePaused ||
               game.aiPlaying || game.spinSetOn || game.powerMeterActive);
  EXPECT_TRUE(game.ballsReplaced);
  // The cue ball's starts and the settings before anything is read from the store.
  EXPECT_EQ(mainScript::CUEBALL_START_POS, glm::vec3(0, 13.95f, -13.25f));
  EXPECT_EQ(mainScript::CUEBALL_START_SNOOKER_POS, glm::vec3(0, 13.95f, -12.78f));
  EXPECT_TRUE(mainScript::soundEnabled && mainScript::autoAimEnabled && mainScript::tapToAimEnabled);
  EXPECT_FALSE(mainScript::roomEnabled || mainScript::diamondsEnabled);
  EXPECT_FLOAT_EQ(mainScript::musicVolVal, 0.75f);
  EXPECT_FLOAT_EQ(mainScript::btnAnimValue, 1.0f);
}

// Uses no fixture because it needs two apps in turn. The inner scope destroys the first app before
// the second is built, and since static members outlive both, the checks pass only if the values
// written in the scope have been put back by then.
TEST(ControllerStatics, NothingLeaksFromOneGameIntoTheNext) {
  {
    HeadlessApp app;
    auto& game = app.scene().createNode("cueBall").addComponent<mainScript>();
    mainScript::currentTurn = TURN::PLAYER_2;
    mainScript::soundEnabled = false;
    mainScript::curScreen = "InGame";
    mainScript::railHitBallArray[4] = 1;
    mainScript::totalBallsPocketed = 42;
    mainScript::chosenAvatar = {3, 9};
    mainScript::CUEBALL_START_POS.x = 5;
    game.snookerRedsSelected = 10;
  }
  HeadlessApp app;
  auto& game = app.scene().createNode("cueBall").addComponent<mainScript>();
  EXPECT_EQ(mainScript::currentTurn, TURN::PLAYER_1);
  EXPECT_TRUE(mainScript::soundEnabled);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_EQ(mainScript::railHitBallArray[4], 0);
  EXPECT_EQ(mainScript::totalBallsPocketed, 0);
  EXPECT_EQ(mainScript::chosenAvatar, (std::array<int, 2>{0, 0}));
  EXPECT_EQ(mainScript::CUEBALL_START_POS.x, 0);
  EXPECT_EQ(game.snookerRedsSelected, 3);
}

TEST_F(ControllerFixture, InterfaceEventsReachOperationsByNameWithTheirArgument) {
  ASSERT_TRUE(game.hasOperation("setSnookerRedsCount"));
  game.callOperation("setSnookerRedsCount", 10);
  EXPECT_EQ(game.snookerRedsSelected, 10);

  // The name screen shows the CPU level only against the CPU, the control button otherwise.
  Node& skill = app.scene().createNode("Skill");
  Node& controlBtn = app.scene().createNode("ControlBtn");
  game.enterNameSkillGroup = &skill;
  game.indivisualControlBtnObj = &controlBtn;
  // The default is SINGLE_PLAYER, so choosing TWO_PLAYER first makes both calls real changes. The
  // two nodes are assigned beforehand because the operation switches them on and off.
  game.callOperation("setModeType", toInt(MODE_TYPE::TWO_PLAYER));
  EXPECT_EQ(game.modeType, MODE_TYPE::TWO_PLAYER);
  EXPECT_FALSE(skill.activeSelf());
  EXPECT_TRUE(controlBtn.activeSelf());
  game.callOperation("setModeType", toInt(MODE_TYPE::SINGLE_PLAYER));
  EXPECT_TRUE(skill.activeSelf());
  EXPECT_FALSE(controlBtn.activeSelf());
}

TEST_F(ControllerFixture, AScheduledCallRunsTheOperationOfThatName) {
  game.gameWinner = TURN::PLAYER_2;
  game.invoke("calculateRacks", 0.5f);
  // The delay is 0.5 s: after 0.4 s nothing may have run, and after 0.4 + 0.2 = 0.6 s the call
  // must have run once. PLAYER_2's win is counted at index 1.
  app.runFor(0.4);
  EXPECT_EQ(game.racksPlayed, 0);
  app.runFor(0.2);
  EXPECT_EQ(game.racksPlayed, 1);
  EXPECT_EQ(game.playersRackWonArray[1], 1);
}

TEST_F(ControllerFixture, AnUnknownNameRunsNothingAndIsLoggedOnce) {
  LogCapture log;
  EXPECT_FALSE(game.hasOperation("noSuchOperation"));
  game.callOperation("noSuchOperation");
  // Even with a zero delay the scheduled call gets two frames to come due before the log is
  // counted. The query, the direct call and the scheduled one together leave a single line for the
  // name.
  game.invoke("noSuchOperation", 0);
  app.step(2);
  EXPECT_EQ(log.count("noSuchOperation"), 1);

  // A binding with the wrong kind of argument runs nothing either.
  game.callOperation("setSnookerRedsCount", std::string("six"));
  // A missing argument is refused like one of the wrong type. Both failures share one log line, so
  // the limit is per operation name, not per kind of failure.
  game.callOperation("setSnookerRedsCount");
  EXPECT_EQ(game.snookerRedsSelected, 3);
  EXPECT_EQ(log.count("setSnookerRedsCount"), 1);

  EXPECT_FALSE(game.hasField("noSuchField"));
  // An unknown field reads as std::monostate, the empty alternative of the variant, rather than
  // throwing. The repeated read below shows that the second miss adds no log line.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(game.readField("noSuchField")));
  game.readField("noSuchField");
  EXPECT_EQ(log.count("noSuchField"), 1);
}

TEST_F(ControllerFixture, BindingsReadTheFieldsTheyShowAsTheyAreNow) {
  // std::get throws if the variant holds another type, so each of these reads checks the field's
  // type as well as its value.
  EXPECT_EQ(std::get<bool>(game.readField("soundEnabled")), true);
  mainScript::soundEnabled = false;
  EXPECT_EQ(std::get<bool>(game.readField("soundEnabled")), false);

  // 3725 seconds is 1 × 3600 + 2 × 60 + 5, hence the text read back below.
  mainScript::totalTimeFormated = mainScript::formatTime(3725);
  EXPECT_EQ(std::get<std::string>(game.readField("totalTimeFormated")), "1h 2m 5s");
  mainScript::ttBestScore = 1200;
  EXPECT_EQ(std::get<int>(game.readField("ttBestScore")), 1200);
  game.sensitivityValue = 0.5f;
  EXPECT_FLOAT_EQ(std::get<float>(game.readField("sensitivityValue")), 0.5f);
  mainScript::pauseStatsText = "Player:  Ann";
  EXPECT_EQ(std::get<std::string>(game.readField("pauseStatsText")), "Player:  Ann");
}

TEST_F(ControllerFixture, EveryRegisteredNameIsReachable) {
  for (std::string_view name : operationNames()) EXPECT_TRUE(game.hasOperation(name)) << name;
  for (std::string_view name : fieldNames()) {
    // A name that is listed but cannot be read would come back as std::monostate, so this catches
    // a list and a lookup that disagree.
    EXPECT_FALSE(std::holds_alternative<std::monostate>(game.readField(name))) << name;
  }
}

}  // namespace
}  // namespace baize
