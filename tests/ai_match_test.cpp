// Whole games against the computer played headless on the game's own table: the computer's turns
// start by themselves, strike and hand the table back, until the rack has a result.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "support/game_fixture.h"
#include "ui/notification_script.h"

namespace baize::testing {
namespace {

// Opens a game of `mode` against the computer at `level` and runs until the toss notice shows,
// with the computer to break when `cpuBreaks`.
void openCpuGame(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY level, bool cpuBreaks) {
  mainScript& g = f.controller();
  g.userSelControlDone = true;
  g.setGameMode(toInt(mode));
  g.setModeType(toInt(MODE_TYPE::SINGLE_PLAYER));
  g.aiDifficulty = level;
  f.runFor(1.0);
  g.startNewGame();
  f.runFor(1.0);
  f.pressBack();  // leaves the help screen; the toss follows
  f.runFor(1.6);
  if (cpuBreaks) mainScript::currentTurn = TURN::PLAYER_2;
}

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

TEST(CpuMatch, ARackOfEightBallAgainstTheComputerEndsWithAResult) {
  GameFixture f;
  openCpuGame(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, true);
  const RackPlayed played = playRack(f, 1200);
  EXPECT_TRUE(played.over) << played.personShots << " person shots, " << played.cpuShots << " computer shots";
  EXPECT_GT(played.cpuShots, 0);
}

}  // namespace
}  // namespace baize::testing
