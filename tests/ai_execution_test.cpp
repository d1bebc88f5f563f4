// The computer playing its shot on arranged tables: the aimed pot that drops its ball, the plain
// hit's aim and force, the cue ball placed in hand, and a turn that waits for a notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "support/cpu_table.h"
#include "ui/notification_script.h"

namespace baize::testing {
namespace {

void assignSolidsToCpu(mainScript& g) {
  g.ballsAssigned = true;
  g.ballsAssignment = {BALLS::STRIPES, BALLS::SOLID};
}

bool onTable(const mainScript& g, int index) { return g.ballsArray[index]->activeSelf(); }

// Runs the computer's turn from its start to the strike and on until the balls stand again.
bool playCpuShot(GameFixture& f) {
  mainScript& g = f.controller();
  const int strikes = g.strikeCount;
  g.aiStart();
  return runUntil(
             f, [&] { return g.strikeCount > strikes; }, 30) &&
         runUntil(
             f, [&] { return g.ballIsStanding; }, 30);
}

TEST(CpuExecution, TheComputerTurnsOntoACutAndPotsIt) {
  const struct {
    const char* what;
    std::vector<PlacedBall> balls;
    glm::vec2 cueBall;
    int pocket;
  } cases[] = {
      {"a slight cut into the far corner", {{0, {8.5f, 19}}}, {2, 4}, 3},
      {"a thinner cut into the side pocket", {{0, {8, 0.5f}}}, {0, -4}, 4},
      // Cue ball, ball and pocket in one line: the cue is already on the pot.
      {"dead straight into the side pocket", {{0, {-6, 0}}}, {0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    mainScript& g = f.controller();
    arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, c.balls, c.cueBall);
    assignSolidsToCpu(g);

    ASSERT_TRUE(playCpuShot(f));
    EXPECT_EQ(g.aisaTargetHole, c.pocket);
    EXPECT_TRUE(runUntil(
        f, [&] { return !onTable(g, 0); }, 5))
        << "the ball stays on the table";
    EXPECT_TRUE(g.thisTransform->activeSelf());
  }
}

// Game seconds from the start of the computer's turn to its strike; a negative value when it never struck.
double secondsToStrike(GameFixture& f) {
  mainScript& g = f.controller();
  const int strikes = g.strikeCount;
  const double start = f.engine().time.time;
  g.aiStart();
  if (!runUntil(
          f, [&] { return g.strikeCount > strikes; }, 60)) {
    return -1;
  }
  return f.engine().time.time - start;
}

TEST(CpuExecution, TheSweepIsSearchedAheadSoEvenAThinCutIsStruckWithinFourSeconds) {
  GameFixture f;
  mainScript& g = f.controller();
  // A thin cut into the far corner, ten units away: a sweep of over a hundred steps.
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, {{0, {6, 12}}}, {-4, 10});
  assignSolidsToCpu(g);
  const glm::vec3 ball = g.ballsArray[0]->position();
  const glm::vec3 cueBall = g.thisTransform->position();

  const double seconds = secondsToStrike(f);
  ASSERT_GT(seconds, 0);
  EXPECT_LT(seconds, 4);
  EXPECT_GT(angleBetween(ball - cueBall, g.holesTriggerPos[g.aisaTargetHole] - ball), 45);
  // The heading is the sweep's own: a whole number of steps from the ball's centre, the first to
  // put the line of centres within two degrees of the pocket.
  const float start = glm::degrees(std::atan2(ball.x - cueBall.x, ball.z - cueBall.z));
  const float steps = (g.cueRotValueX - start) / (g.aisaHoleIsOnLeft ? g.aiTurningSpeed : -g.aiTurningSpeed);
  EXPECT_GT(steps, 100);
  EXPECT_NEAR(steps, std::round(steps), 0.05f);
  EXPECT_TRUE(runUntil(
      f, [&] { return !onTable(g, 0); }, 8))
      << "the ball stays on the table";
}

// While the cue is away nothing of the turn is seen but "Thinking...": after the thinking pause
// (and, in hand, the placement's second) the cue comes out on the shot found, and a turn is struck
// within four seconds whatever it plays.
TEST(CpuExecution, TheCueComesOutOnTheShotAsSoonAsTheTurnsPausesAreOver) {
  const struct {
    const char* what;
    std::vector<PlacedBall> balls;
    glm::vec2 cueBall;
    bool inHand;
    double pauses;
  } cases[] = {
      // Ball 1 behind a row of stripes: the rebound sweep turns a long way round to a cushion.
      {"a rebound", {{0, {0, 8}}, {8, {-1.2f, 4}}, {9, {0, 4}}, {10, {1.2f, 4}}, {11, {-2.4f, 4}}}, {0, 0}, false, 1},
      {"a thin cut", {{0, {6, 12}}}, {-4, 10}, false, 1},
      {"ball in hand", {{0, {6, 12}}, {9, {-5, -5}}}, {-4, 10}, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    mainScript& g = f.controller();
    arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, c.balls, c.cueBall);
    assignSolidsToCpu(g);
    if (c.inHand) {
      g.bBallInHand = true;
      g.setAllBallKinematic(true, 99);
    }
    const int strikes = g.strikeCount;
    const double start = f.engine().time.time;
    g.aiStart();
    ASSERT_TRUE(runUntil(
        f, [&] { return g.isInvoking("aiAnimateCue"); }, 10));
    EXPECT_LT(f.engine().time.time - start, c.pauses + 0.1) << "the cue came out late";
    // The cue comes out along the heading the shot is struck on.
    const float heading = g.cueRotValueX;
    ASSERT_TRUE(runUntil(
        f, [&] { return g.strikeCount > strikes; }, 10));
    EXPECT_LT(f.engine().time.time - start, 4);
    EXPECT_FLOAT_EQ(g.cueRotValueX, heading);
  }
}

TEST(CpuExecution, TheAimedPotSweepEndsAtTheFirstBallInLineThatIsNotItsTarget) {
  GameFixture f;
  mainScript& g = f.controller();
  // Ball 2, of the computer's own group, lies beside the line to ball 1 on the side the cut turns
  // to: the sweep meets it long before the pot lines up, and plays a plain hit at ball 1 at once.
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, {{0, {4.5f, 12}}, {1, {1.6f, 8.3f}}}, {-4, 4});
  assignSolidsToCpu(g);
  g.aiBallNum = 0;
  const int strikes = g.strikeCount;
  const double start = f.engine().time.time;
  g.aiShoot(3);
  ASSERT_TRUE(runUntil(
      f, [&] { return g.strikeCount > strikes; }, 60));
  EXPECT_LT(f.engine().time.time - start, 3);
  const glm::vec3 toBall = g.ballsArray[0]->position() - g.thisTransform->position();
  EXPECT_NEAR(angleBetween(g.cueParentObjTransform->forward(), toBall), 0.3f, 1e-3);
}

TEST(CpuExecution, APlainHitWithTheCueBallAgainstItsTargetStillReachesACushion) {
  for (AI_DIFFICULTY level : {AI_DIFFICULTY::EASY, AI_DIFFICULTY::MEDIUM, AI_DIFFICULTY::HARD}) {
    SCOPED_TRACE(toInt(level));
    GameFixture f;
    mainScript& g = f.controller();
    arrangeTable(f, GAME_MODE::EIGHT_BALL, level, {{0, {0, 1.05f}}}, {0, 0});
    assignSolidsToCpu(g);
    g.aiBallNum = 0;
    g.aiJustHitTargetBall(0);
    ASSERT_TRUE(runUntil(
        f, [&] { return g.strikeCount > 2; }, 10));
    ASSERT_TRUE(runUntil(
        f, [&] { return g.ballIsStanding; }, 30));
    // Else the shot is a foul for missing the cushions.
    EXPECT_TRUE(g.railHitCountInThisShot > 0 || g.cueRailHit) << "power " << g.aiHitForce;
  }
}

TEST(CpuExecution, APlainHitAimsJustOffTheBallsCentreWithForceForTheRoomBehindTheCue) {
  const struct {
    AI_DIFFICULTY level;
    float forcePerUnit;  // × distance / 65
  } cases[] = {{AI_DIFFICULTY::EASY, 1.5f}, {AI_DIFFICULTY::MEDIUM, 3.5f}, {AI_DIFFICULTY::HARD, 3.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(toInt(c.level));
    GameFixture f;
    mainScript& g = f.controller();
    // The cue ball mid-table: far more room behind the cue than the 10 units to the ball.
    arrangeTable(f, GAME_MODE::EIGHT_BALL, c.level, {{0, {0, 10}}}, {0, 0});
    g.aiBallNum = 0;

    g.aiJustHitTargetBall(0);

    const glm::vec3 toBall = g.ballsArray[0]->position() - g.thisTransform->position();
    EXPECT_NEAR(angleBetween(g.cueParentObjTransform->forward(), toBall), 0.3f, 1e-3);
    EXPECT_NEAR(g.aiHitForce, c.forcePerUnit * 10 / 65, 1e-4);
    EXPECT_TRUE(g.isInvoking("aiAnimateCue"));
  }
}

TEST(CpuExecution, TheCueDrawsBackThenComesThroughAndStrikesWithThePowerWorkedOut) {
  GameFixture f;
  mainScript& g = f.controller();
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD, {{0, {0, 10}}}, {0, 0});
  g.aiHitForce = 0.3f;
  g.aiCueAnimStart();

  float farthest = 0;
  ASSERT_TRUE(runUntil(
      f,
      [&] {
        farthest = std::max(farthest, g.cueDistance);
        return g.strikeCount == 3;
      },
      10));
  EXPECT_GT(farthest, 1);
  EXPECT_LT(farthest, 1.1f);
  EXPECT_LE(g.cueDistance, 0);
  EXPECT_FALSE(g.isInvoking("aiAnimateCue"));
  EXPECT_FALSE(g.ballIsStanding);
}

TEST(CpuExecution, InHandTheComputerPlacesTheCueBallWhereItsGameAllowsAndNeverOnABall) {
  const struct {
    GAME_MODE mode;
    bool legalBreakDone;
    float minX, maxX, minZ, maxZ;
  } cases[] = {
      {GAME_MODE::EIGHT_BALL, true, -8, 8, -8, 8},
      {GAME_MODE::NINE_BALL, false, -8, 8, -14.25f, -13.25f},
      {GAME_MODE::UK_EIGHT_BALL, true, -4.5f, 4.5f, -14.25f, -13.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toInt(c.mode));
    GameFixture f;
    mainScript& g = f.controller();
    // A crowded middle: balls every two units across the square, and two in the break strip.
    std::vector<PlacedBall> crowd;
    crowd.reserve(14);
    for (int i = 0; i < 13; ++i) {
      const int row = i / 5;
      crowd.push_back({i + 1, {-6.0f + 2.0f * static_cast<float>(i % 5), -6.0f + 4.0f * static_cast<float>(row)}});
    }
    crowd.push_back({14, {-2, -13.5f}});
    arrangeTable(f, c.mode, AI_DIFFICULTY::MEDIUM, crowd, {0, 0});
    g.legalBreakDone = c.legalBreakDone;
    for (int draw = 0; draw < 40; ++draw) {
      g.bBallInHand = true;
      g.aiPlaceBall();
      const glm::vec3 at = g.thisTransform->position();
      EXPECT_GE(at.x, c.minX);
      EXPECT_LE(at.x, c.maxX);
      EXPECT_GE(at.z, c.minZ);
      EXPECT_LE(at.z, c.maxZ);
      for (const PlacedBall& ball : crowd) {
        EXPECT_GE(glm::distance(at, g.ballsArray[ball.index]->position()), 1.0f) << "on ball " << ball.index + 1;
      }
      EXPECT_EQ(g.cueParentObjTransform->position(), at);
    }
    EXPECT_TRUE(g.isInvoking("aiPlaceBallNextStep"));
  }
}

TEST(CpuExecution, InSnookerTheCueBallGoesBesideTheBrownAndStepsInWhenAColourStandsThere) {
  GameFixture f;
  mainScript& g = f.controller();
  const glm::vec3 start = mainScript::CUEBALL_START_SNOOKER_POS;
  // First shot of the frame, the yellow off its spot: the computer's own spot 3.7 units to +x.
  arrangeTable(f, GAME_MODE::SNOOKER, AI_DIFFICULTY::MEDIUM, {{18, {0, 0}}}, {0, 0});
  g.strikeCount = 0;
  g.aiPlaceBall();
  EXPECT_NEAR(glm::distance(g.thisTransform->position(), start + glm::vec3(3.7f, 0, 0)), 0, 1e-4);

  // The yellow on its spot would sit under that spot: the cue ball takes the breaker's start beside it.
  const glm::vec3 yellowSpot{4.47f, start.y, start.z};
  g.ballsArray[15]->setActive(true);
  g.ballsArray[15]->setPosition(yellowSpot);
  g.aiPlaceBall();
  EXPECT_GE(glm::distance(g.thisTransform->position(), yellowSpot), 1.0f);
  EXPECT_NEAR(std::abs(g.thisTransform->position().x - start.x), 3.45f, 1e-4);
}

TEST(CpuExecution, ATurnThatBeginsUnderANoticeWaitsForItToEnd) {
  GameFixture f;
  mainScript& g = f.controller();
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, {{0, {0, 10}}}, {0, 0});
  g.aiPlaying = false;
  g.showNotification("Bob to Play", 2);

  g.aiStart();
  EXPECT_EQ(g.scheduledFunctionAfterNotif, "aiModeBasedCall");
  f.runFor(1.5);
  EXPECT_FALSE(g.isInvoking("aiStepEightBall"));
  EXPECT_FALSE(g.isInvoking("aiAnimateCue"));

  ASSERT_TRUE(runUntil(
      f, [&] { return g.isInvoking("aiStepEightBall"); }, 5));
  EXPECT_TRUE(g.scheduledFunctionAfterNotif.empty());
  EXPECT_EQ(g.cameraObjTransform->parent(), g.cameraAiParentObjTransform);  // the computer's view
}

TEST(CpuExecution, TheReboundSweepFindsABallOffACushionWhenNoneIsInSight) {
  GameFixture f;
  mainScript& g = f.controller();
  // Ball 1 behind a row of stripes, open to a cushion on the +x side.
  arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::HARD,
               {{0, {0, 8}}, {8, {-1.2f, 4}}, {9, {0, 4}}, {10, {1.2f, 4}}, {11, {-2.4f, 4}}}, {0, 0});
  assignSolidsToCpu(g);

  g.aiStart();
  ASSERT_TRUE(runUntil(
      f, [&] { return g.isInvoking("aiAnimateCue") || g.strikeCount > 2; }, 20));
  EXPECT_TRUE(g.aiReboundTargetFound);
  EXPECT_GT(g.aiHitForce, 0);
}

TEST(CpuExecution, TheCueComesOutFromBehindTheCueBallEvenBesideACushion) {
  // The cue ball's radius: a tip closer to its centre than this, along the cue, is inside it.
  constexpr float kBallRadius = 0.5f;
  // The cue ball in the open, then a hair off each cushion the cue comes out over.
  const glm::vec2 cueBalls[] = {{0, 0}, {0, 23.4f}, {0, -23.4f}, {11.4f, 4}, {-11.4f, -4}};
  for (const glm::vec2 cueBall : cueBalls) {
    SCOPED_TRACE(::testing::Message() << "cue ball at " << cueBall.x << ", " << cueBall.y);
    GameFixture f;
    mainScript& g = f.controller();
    // Ball 1 straight up the table from the cue ball, or straight down it from the top end.
    const glm::vec2 target{cueBall.x * 0.5f, cueBall.y > 0 ? cueBall.y - 12 : cueBall.y + 12};
    arrangeTable(f, GAME_MODE::EIGHT_BALL, AI_DIFFICULTY::MEDIUM, {{0, target}}, cueBall);
    assignSolidsToCpu(g);
    const int strikes = g.strikeCount;
    g.aiStart();
    int shownFrames = 0;
    // The nearest the tip came to the ball's centre along the cue, and the farthest the cue's line
    // passed from it, over the frames the cue was drawn.
    float nearest = 1e9f;
    float widest = 0;
    for (int frame = 0; frame < 10 * 60 && g.strikeCount == strikes; ++frame) {
      f.step();
      const bool shown = std::any_of(g.cuesObjArray.begin(), g.cuesObjArray.end(),
                                     [](const Node* cue) { return cue->activeInHierarchy(); });
      if (g.strikeCount != strikes || !shown) continue;
      ++shownFrames;
      const glm::vec3 tip = g.cueSetPosTransform->position();
      const glm::vec3 along = g.cueSetPosTransform->forward();
      const glm::vec3 toBall = g.thisTransform->position() - tip;
      const float ahead = glm::dot(toBall, along);
      nearest = std::min(nearest, ahead);
      widest = std::max(widest, glm::length(toBall - ahead * along));
    }
    EXPECT_GT(shownFrames, 0);
    EXPECT_GE(nearest, kBallRadius) << "the tip went into or past the cue ball";
    EXPECT_LT(widest, kBallRadius) << "the cue pointed beside the cue ball";
    EXPECT_GT(g.strikeCount, strikes);
  }
}

}  // namespace
}  // namespace baize::testing
