// Whole games against the computer played headless on the game's own table: the computer's turns
// start by themselves, strike and hand the table back, until the rack has a result.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "support/cpu_table.h"
#include "ui/notification_script.h"

namespace baize::testing {
namespace {

// Whether the person is to play now: the balls stand, no notice is up and the computer is idle.
bool personToPlay(mainScript& g) {
  return mainScript::currentTurn == TURN::PLAYER_1 && g.bTossDone && g.ballIsStanding && !g.bGameOver && !g.aiPlaying &&
         notificationScript::notifText.empty();
}

// The person's shot as the controls play it: the cue ball left where it lies when in hand, auto aim
// at the ball the rules want, a firm strike.
void playPersonShot(mainScript& g) {
  if (g.bBallInHand) {
    g.bBallInHand = false;
    g.setAllBallKinematic(false, 99);
  }
  g.doAutoTarget();
  g.hitTheBall(0.6f);
}

struct RackPlayed {
  bool over = false;
  int personShots = 0;
  int cpuShots = 0;
};

// Plays the rack from the toss for at most `seconds` of game time.
RackPlayed playRack(GameFixture& f, double seconds) {
  mainScript& g = f.controller();
  RackPlayed played;
  const int frames = static_cast<int>(seconds * 60);
  int strikes = g.strikeCount;
  for (int frame = 0; frame < frames && !g.bGameOver; ++frame) {
    if (personToPlay(g)) {
      playPersonShot(g);
      ++played.personShots;
      strikes = g.strikeCount;
    }
    f.step();
    if (g.strikeCount != strikes) {
      ++played.cpuShots;
      strikes = g.strikeCount;
    }
  }
  played.over = g.bGameOver;
  return played;
}

struct CpuTurnCase {
  GAME_MODE mode;
  AI_DIFFICULTY level;
  float breakForce;
};

class CpuTurn : public ::testing::TestWithParam<CpuTurnCase> {};

TEST_P(CpuTurn, TheComputerBreaksThenHandsTheTableBackOrClearsIt) {
  const CpuTurnCase& c = GetParam();
  GameFixture f;
  mainScript& g = f.controller();
  openCpuGame(f, c.mode, c.level, true);

  ASSERT_TRUE(runUntil(
      f, [&] { return g.strikeCount == 1; }, 20));
  EXPECT_TRUE(g.aiPlaying);
  EXPECT_FLOAT_EQ(g.aiHitForce, c.breakForce);
  EXPECT_FALSE(g.isInvoking("aiAnimateCue"));

  // The computer plays on while it pots; then the person gets the table, or the rack is over.
  const bool settled = runUntil(
      f, [&] { return g.bGameOver || (mainScript::currentTurn == TURN::PLAYER_1 && g.ballIsStanding); }, 240);
  EXPECT_TRUE(settled) << g.strikeCount << " strikes";
  if (!g.bGameOver) {
    EXPECT_FALSE(g.aiPlaying);
  }
}

std::vector<CpuTurnCase> everyGameAndLevel() {
  std::vector<CpuTurnCase> cases;
  const std::pair<GAME_MODE, float> games[] = {{GAME_MODE::EIGHT_BALL, 0.8f},
                                               {GAME_MODE::UK_EIGHT_BALL, 0.8f},
                                               {GAME_MODE::NINE_BALL, 0.8f},
                                               {GAME_MODE::SNOOKER, 0.4f}};
  for (const auto& [mode, force] : games) {
    for (AI_DIFFICULTY level : {AI_DIFFICULTY::EASY, AI_DIFFICULTY::MEDIUM, AI_DIFFICULTY::HARD}) {
      cases.push_back({mode, level, force});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryGameAndLevel, CpuTurn, ::testing::ValuesIn(everyGameAndLevel()));

class CpuRack : public ::testing::TestWithParam<std::tuple<AI_DIFFICULTY, bool>> {};

TEST_P(CpuRack, ARackOfEightBallAgainstTheComputerEndsWithAResult) {
  const auto [level, cpuBreaks] = GetParam();
  GameFixture f;
  openCpuGame(f, GAME_MODE::EIGHT_BALL, level, cpuBreaks);
  const RackPlayed played = playRack(f, 1200);
  EXPECT_TRUE(played.over) << played.personShots << " person shots, " << played.cpuShots << " computer shots";
  EXPECT_GT(played.cpuShots, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndBreaker, CpuRack,
                         ::testing::Combine(::testing::Values(AI_DIFFICULTY::EASY, AI_DIFFICULTY::MEDIUM,
                                                              AI_DIFFICULTY::HARD),
                                            ::testing::Bool()));

TEST(CpuMatch, LeavingForTheMenuInTheMiddleOfTheComputersTurnEndsIt) {
  GameFixture f;
  mainScript& g = f.controller();
  openCpuGame(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, true);
  ASSERT_TRUE(runUntil(
      f, [&] { return g.isInvoking("aiStepEightBall"); }, 10));

  g.quitToMainMenu();
  f.runFor(10);

  EXPECT_EQ(g.strikeCount, 0);
  EXPECT_FALSE(g.isInvoking("aiAnimateCue"));
  EXPECT_FALSE(g.aiPlaying);
}

}  // namespace
}  // namespace baize::testing
