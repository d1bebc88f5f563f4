// The computer's choice of shot on small arranged tables: the ball and pocket it picks, the
// aimed pots its level allows in a visit, and what it plays when nothing is clear.
#include <gtest/gtest.h>

#include <vector>

#include "ai/shot_planning.h"
#include "support/cpu_table.h"

namespace baize::testing {
namespace {

// The cue ball in the middle of the table; pocket 3 is the far corner on +x, pocket 0 the near
// corner on −x.
constexpr glm::vec2 kCueBall{0, 0};
// Ball 1 a little off the line to pocket 3 (a slight cut), ball 2 dead straight for pocket 0 but
// with ball 10 in its way.
const std::vector<PlacedBall> kOneClearOneBlocked{{0, {6.6f, 12.4f}}, {1, {-6.07f, -12.6f}}, {9, {-3.04f, -6.3f}}};

void assignGroups(mainScript& g, BALLS cpuGroup) {
  g.ballsAssigned = true;
  g.ballsAssignment[toInt(TURN::PLAYER_2)] = cpuGroup;
  g.ballsAssignment[toInt(TURN::PLAYER_1)] = cpuGroup == BALLS::SOLID ? BALLS::STRIPES : BALLS::SOLID;
}

bool aimedPotUnderway(mainScript& g) { return g.isInvoking("aiSetAngle"); }
bool plainHitUnderway(mainScript& g) { return g.isInvoking("aiAnimateCue") && !g.isInvoking("aiSetAngle"); }

TEST(CpuPlanning, PocketAnglesAreTheAngleAtTheBallBetweenCueBallAndPocket) {
  const glm::vec3 ball{0, 0, 0};
  EXPECT_FLOAT_EQ(ai::pocketAngle({0, 0, -5}, ball, {0, 0, 5}), 180);  // dead straight
  EXPECT_NEAR(ai::pocketAngle({0, 0, -5}, ball, {5, 0, 0}), 90, 1e-4);
  EXPECT_NEAR(ai::pocketAngle({0, 0, -5}, ball, {5, 0, 5}), 135, 1e-4);
  const float tie[] = {120, 170, 90, 170};
  EXPECT_EQ(ai::indexOfLargestLast(tie), 3);
  EXPECT_EQ(ai::indexOfLargestFirst(tie), 1);
}

TEST(CpuPlanning, AStraightPotBehindAnotherBallLosesToAClearCut) {
  GameFixture f;
  mainScript& g = f.controller();
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, kOneClearOneBlocked, kCueBall);
  assignGroups(g, BALLS::SOLID);

  g.aiStepForBestBall(15);

  EXPECT_EQ(g.aiBallNum, 0);
  EXPECT_EQ(g.aisaTargetHole, 3);
  EXPECT_TRUE(aimedPotUnderway(g));
  EXPECT_GT(g.aiBestPossibleHoleAnglePerBall[0], 160);
  EXPECT_EQ(g.aiBestPossibleHoleAnglePerBall[1], 0);  // blocked: never a candidate
}

TEST(CpuPlanning, EachLevelAimsOnlySoManyPotsInAVisitThenPlaysPlainHits) {
  const struct {
    GAME_MODE mode;
    AI_DIFFICULTY level;
    int pottedThisVisit;
    bool aims;
  } cases[] = {
      {GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::EASY, 1, true},   {GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::EASY, 2, false},
      {GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, 3, true}, {GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, 4, false},
      {GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, 12, true},  {GAME_MODE::NINE_BALL, AI_DIFFICULTY::EASY, 2, false},
      {GAME_MODE::NINE_BALL, AI_DIFFICULTY::MEDIUM, 2, true},  {GAME_MODE::NINE_BALL, AI_DIFFICULTY::MEDIUM, 3, false},
      {GAME_MODE::NINE_BALL, AI_DIFFICULTY::HARD, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "game " << toInt(c.mode) << " level " << toInt(c.level) << " after "
                                      << c.pottedThisVisit);
    GameFixture f;
    mainScript& g = f.controller();
    arrangeTable(f, c.mode, c.level, {{0, {6.6f, 12.4f}}}, kCueBall);
    assignGroups(g, BALLS::SOLID);
    g.aiBallsPottedInThisTurn = c.pottedThisVisit;

    g.nineBallNextTarget = 0;
    if (c.mode == GAME_MODE::NINE_BALL) {
      g.aiStepNineBall();
    } else {
      g.aiStepEightBall();
    }

    EXPECT_EQ(g.aiBallNum, 0);
    EXPECT_EQ(aimedPotUnderway(g), c.aims);
    EXPECT_EQ(plainHitUnderway(g), !c.aims);
  }
}

TEST(CpuPlanning, WithNothingClearTheEasyLevelHitsItsBallAndTheOthersSearchOffACushion) {
  // Ball 1 walled off by stripes: no straight path to any solid.
  const std::vector<PlacedBall> walled{{0, {0, 8}}, {8, {-1.2f, 4}}, {9, {0, 4}}, {10, {1.2f, 4}}};
  for (AI_DIFFICULTY level : {AI_DIFFICULTY::EASY, AI_DIFFICULTY::MEDIUM, AI_DIFFICULTY::HARD}) {
    SCOPED_TRACE(toInt(level));
    GameFixture f;
    mainScript& g = f.controller();
    arrangeTable(f, GAME_MODE::EIGHT_BALL, level, walled, kCueBall);
    assignGroups(g, BALLS::SOLID);
    g.aiBallNum = 5;  // its last choice, long gone from the table

    g.aiStepForBestBall(15);

    EXPECT_EQ(g.aiBallNum, 0);  // the first of its group still on the table
    EXPECT_EQ(plainHitUnderway(g), level == AI_DIFFICULTY::EASY);
    EXPECT_EQ(g.isInvoking("aiReboundTurningInvoke"), level != AI_DIFFICULTY::EASY);
  }
}

TEST(CpuPlanning, WithItsGroupClearedTheComputerAimsAtTheEightBallWhateverItPotted) {
  GameFixture f;
  mainScript& g = f.controller();
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::EASY, {{7, {6.6f, 12.4f}}, {9, {-5, -5}}}, kCueBall);
  assignGroups(g, BALLS::SOLID);
  g.ballsPottedArray[toInt(BALLS::SOLID)] = 7;
  g.aiBallsPottedInThisTurn = 6;

  g.aiStepEightBall();

  EXPECT_EQ(g.aiBallNum, 7);
  EXPECT_EQ(g.aisaTargetHole, 3);
  EXPECT_TRUE(aimedPotUnderway(g));
}

TEST(CpuPlanning, TheBreakGoesForTheGamesBreakBallWithItsOwnForce) {
  const struct {
    GAME_MODE mode;
    int target;
    float force;
    float draw;
  } cases[] = {
      {GAME_MODE::EIGHT_BALL, 0, 0.8f, 0},
      {GAME_MODE::NINE_BALL, 0, 0.8f, 0},
      {GAME_MODE::SNOOKER, 13, 0.4f, 0.5f},  // the red numbered 14, also with fewer reds in play
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toInt(c.mode));
    GameFixture f;
    mainScript& g = f.controller();
    openCpuGame(f, c.mode, AI_DIFFICULTY::MEDIUM, true);
    ASSERT_TRUE(runUntil(
        f, [&] { return g.isInvoking("aiAnimateCue"); }, 10));
    EXPECT_EQ(g.aiBallNum, c.target);
    EXPECT_FLOAT_EQ(g.aiHitForce, c.force);
    EXPECT_FLOAT_EQ(g.spinValues.y, c.draw);
  }
}

}  // namespace
}  // namespace baize::testing
