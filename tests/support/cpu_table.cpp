/*
 * Brings a game fixture to a match with computer players, either through the game's own screens or
 * by laying out a chosen position. The position builder first opens a normal match and steps
 * frames until the toss is done, then overwrites turn, strike count and balls.
 */
#include "support/cpu_table.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "support/practice_rack.h"

namespace baize::testing {

namespace {

constexpr float kClothHeight = 13.95f;
// The levels a computer plays at; the name screen's second row of a watched game counts on from them.
constexpr int kLevelCount = 3;

}  // namespace

void openCpuGame(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY level, bool cpuBreaks) {
  f.controller().aiDifficulty = level;
  openMatchAtTheToss(f, mode, MODE_TYPE::SINGLE_PLAYER);
  if (cpuBreaks) mainScript::currentTurn = TURN::PLAYER_2;
}

void openWatchedCpuGame(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY first, AI_DIFFICULTY second) {
  mainScript& g = f.controller();
  f.runFor(1.0);
  g.callOperation("setGameMode", toInt(mode));
  g.callOperation("setModeType", toInt(MODE_TYPE::WATCH));
  g.switchScreen("EnterName");
  f.runFor(1.0);
  g.callOperation("onWatchLevelSelected", toInt(first));
  // With toInt(second) equal to 1 this passes 3 + 1 = 4, a choice in the second row.
  g.callOperation("onWatchLevelSelected", kLevelCount + toInt(second));
  g.callOperation("onClickStartGameBtn");
  f.runFor(1.0);
}

void arrangeTable(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY level, const std::vector<PlacedBall>& balls,
                  glm::vec2 cueBall) {
  mainScript& g = f.controller();
  openCpuGame(f, mode, level, false);
  runUntil(
      f, [&] { return g.bTossDone; }, 10);
  // Calls still scheduled by the opening could otherwise fire in later frames and disturb the
  // state set below.
  g.cancelInvoke();
  g.bBallInHand = false;
  g.legalBreakDone = true;
  g.strikeCount = 2;
  mainScript::currentTurn = TURN::PLAYER_2;
  // Clearing every ball first leaves only the listed ones in play.
  for (int i = 0; i < mainScript::TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    if (g.ballsArray[i]) g.ballsArray[i]->setActive(false);
  }
  for (const PlacedBall& ball : balls) {
    g.ballsArray[ball.index]->setActive(true);
    // The y of a table position is the world's z; height is fixed.
    g.ballsArray[ball.index]->setPosition({ball.at.x, kClothHeight, ball.at.y});
    if (RigidBody* body = g.ballsRigidbodyArray[ball.index]) body->setVelocity(glm::vec3(0.0f));
  }
  g.setAllBallKinematic(false, 99);
  g.thisTransform->setPosition({cueBall.x, kClothHeight, cueBall.y});
  g.thisRigidbody->setVelocity(glm::vec3(0.0f));
  g.cueParentObjTransform->setPosition(g.thisTransform->position());
  g.aiPlaying = true;
  f.step();  // the physics and the guide see the new table
}

bool runUntil(GameFixture& f, const std::function<bool()>& done, double seconds) {
  // At 60 frames a second, 10 seconds allow 600 steps; a fraction of a frame is dropped.
  const int frames = static_cast<int>(seconds * 60);
  for (int frame = 0; frame < frames; ++frame) {
    if (done()) return true;
    f.step();
  }
  // Checks once more, so a condition met by the last step still counts.
  return done();
}

}  // namespace baize::testing
