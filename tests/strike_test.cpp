// Striking the cue ball: what the strike records, the scripted first contact that makes the balls
// leave as the guide showed, the break spread, draw and follow, and freezing the balls.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "core/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/rotation.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/game_fixture.h"
#include "support/strike_table.h"

namespace baize {
namespace {

using namespace demo_table;
using testing::alongHeading;
using testing::StrikeTable;

struct Strike : ::testing::Test, StrikeTable {};

TEST_F(Strike, AfterTheGameIsOverAStrikeDoesNothing) {
  game.bGameOver = true;
  strike(0, 0.5f);
  EXPECT_EQ(game.strikeCount, 1);
  EXPECT_TRUE(game.ballIsStanding);
  EXPECT_EQ(cueBody.velocity(), glm::vec3(0.0f));
}

TEST_F(Strike, TheCueBallLeavesAlongTheAimAndThePredictionIsRecorded) {
  keepOnly({1});
  placeAtCut(1, 30, 10);
  // What the last shot left behind.
  game.foulInThisTurn = game.cueBallPotted = game.cueRailHit = game.collidedWithSide = true;
  game.snookerPointsCurShot = 4;
  mainScript::railHitCountInThisShot = 2;
  mainScript::railHitBallArray[3] = 1;

  strike(0, 0.4f);

  EXPECT_NEAR(glm::length(cueBody.velocity() - glm::vec3(0, 0, 40)), 0, 1e-4f);
  EXPECT_EQ(game.strikeCount, 2);
  EXPECT_FALSE(game.ballIsStanding);
  EXPECT_TRUE(game.checkFixedUpdateBallTouch);
  EXPECT_EQ(game.firstTargetBallToHit, &ball(1));
  EXPECT_FLOAT_EQ(game.velocityOnHit, 40);
  EXPECT_NEAR(game.angleOnHit, 30, 0.1f);
  EXPECT_EQ(game.cueBallHitVector, pivot.forward());
  EXPECT_EQ(game.cueBallPosOnHit, cueBall.position());
  EXPECT_EQ(game.aimColRingPosOnHit, game.guideColRingPosVec);
  EXPECT_EQ(game.cueBallReboundVector, cueBallMarker.forward());
  EXPECT_NEAR(game.cueBallToAimColRingDistanceOnHit, glm::distance(game.cueBallPosOnHit, game.guideColRingPosVec),
              1e-5f);
  EXPECT_FALSE(game.foulInThisTurn || game.cueBallPotted || game.cueRailHit || game.collidedWithSide ||
               game.firstBallTouched || game.ballPottedInThisTurn || game.spinApply);
  EXPECT_EQ(game.snookerPointsCurShot, 0);
  EXPECT_EQ(mainScript::railHitCountInThisShot, 0);
  EXPECT_EQ(mainScript::railHitBallArray[3], 0);
}

TEST_F(Strike, AShotAtACushionScriptsNoContact) {
  keepOnly({});
  strike(60, 0.5f);
  EXPECT_FALSE(game.checkFixedUpdateBallTouch);
  ASSERT_TRUE(runUntil([&] { return game.cueRailHit; }));
  EXPECT_FALSE(game.firstBallTouched);
  EXPECT_FALSE(game.spinApply);
}

// The strike's sweep sees only balls, the guide cushions too. A ball lying past the line of a
// rail (in a pocket's mouth on the game's table) can be in line beyond the cushion the guide
// stops at; that shot is a cushion shot, and the ball waits to be reached.
TEST_F(Strike, ABallPastTheCushionTheGuideStopsAtIsNotStruckFromAfar) {
  keepOnly({1});
  place(0, {0, 0, 0});
  place(1, {0, 0, 27.5f});  // behind the far end cushion
  strike(0, 0.5f);
  EXPECT_FALSE(game.checkFixedUpdateBallTouch);
  ASSERT_TRUE(runUntil([&] { return game.cueRailHit; }));
  app.step(10);
  EXPECT_FALSE(game.firstBallTouched);
  EXPECT_EQ(body(1).velocity(), glm::vec3(0.0f));
  EXPECT_LT(angleBetween(cueBody.velocity(), {0, 0, -1}), 1.0f);
}

struct ControlCase {
  CONTROLS control;
  bool cpu;
  float rememberedPower;  // the set-power control starts from this next time
  bool flickHandDue;      // the help hand still shows on the next turn with that control
  bool dragHandDue;
};

TEST_F(Strike, TheControlsRememberThePowerAndDropTheirHelpHandsForGood) {
  const ControlCase cases[] = {
      {CONTROLS::SET_POWER, false, 0.35f, true, true},   {CONTROLS::SET_POWER, true, 0.7f, true, true},
      {CONTROLS::POWER_FLICK, false, 0.7f, false, true}, {CONTROLS::POWER_FLICK, true, 0.7f, true, true},
      {CONTROLS::DRAG_CUE, false, 0.7f, true, false},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "control " << toInt(c.control) << (c.cpu ? " played by the CPU" : ""));
    StrikeTable table;
    mainScript& g = table.game;
    Node& flickHand = table.scene.createNode("flickHand");
    Node& dragHand = table.scene.createNode("dragHand");
    g.helpHandPowerFlickRectTrans = &flickHand.addComponent<RectTransform>();
    g.helpHandDragCueRectTrans = &dragHand.addComponent<RectTransform>();
    g.controlMode[toInt(mainScript::currentTurn)] = c.control;
    g.aiPlaying = c.cpu;

    table.strike(0, 0.35f);

    EXPECT_FLOAT_EQ(g.controlSetPowerLastPower, c.rememberedPower);
    EXPECT_EQ(g.showPowerFlickHelpHand, c.flickHandDue);
    EXPECT_EQ(g.showDragCueHelpHand, c.dragHandDue);
    // Whatever is due later, no hand shows while the balls roll.
    EXPECT_FALSE(flickHand.activeSelf() && c.control == CONTROLS::POWER_FLICK);
    EXPECT_FALSE(dragHand.activeSelf() && c.control == CONTROLS::DRAG_CUE);
    EXPECT_FALSE(g.powerMeterActive);
  }
}

struct CutCase {
  float cut;    // degrees, positive: the object ball lies to the right of the aim
  float power;  // 1 is the strongest stroke, 100 units per second
};

// The strike's promise: both balls leave the first contact along the guide's predicted paths,
// sharing the speed by the cut, at a gentle stroke and at the hardest one (where the balls
// already meet inside the physics step before the contact step runs).
TEST_F(Strike, BothBallsLeaveTheContactAsTheGuideShowed) {
  const CutCase cases[] = {{0, 0.15f}, {2.5f, 0.15f}, {5, 0.15f},  {30, 0.15f}, {-60, 0.15f},
                           {0, 1.0f},  {2.5f, 1.0f},  {-20, 1.0f}, {45, 1.0f},  {60, 1.0f}};
  for (const CutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cut " << c.cut << " power " << c.power);
    StrikeTable table;
    table.keepOnly({1});
    table.place(0, {0, 0, -10});
    table.placeAtCut(1, c.cut, 12);
    table.strike(0, c.power);
    const glm::vec3 predictedTarget = table.game.lastTargetVector;
    const glm::vec3 predictedCueBall = table.game.cueBallReboundVector;
    const float cut = table.game.angleOnHit;
    ASSERT_NEAR(cut, std::abs(c.cut), 0.1f);

    ASSERT_TRUE(table.runUntil([&] { return table.game.firstBallTouched; }));
    const float speed = table.game.velocityOnHit;
    const glm::vec3 target = table.body(1).velocity();
    const glm::vec3 cueBall = table.cueBody.velocity();
    EXPECT_LT(angleBetween(target, predictedTarget), 1.0f);
    EXPECT_NEAR(glm::length(target), speed * (1 - cut / 90), 0.01f * speed);
    EXPECT_LT(angleBetween(cueBall, predictedCueBall), 1.0f);
    EXPECT_NEAR(glm::length(cueBall), speed * (cut > 8 ? cut / 90 : 0.11f), 0.01f * speed);
    EXPECT_TRUE(table.game.collidedWithSide);
    EXPECT_TRUE(table.game.spinApply);
    // Fast contacts make the cue ball visibly twist.
    EXPECT_EQ(std::abs(table.game.spinRotationY), glm::length(target) > 15 ? 10.0f : 0.0f);

    // They keep those paths until something else is met.
    table.app.step(5);
    EXPECT_LT(angleBetween(table.body(1).velocity(), predictedTarget), 1.0f);
  }
}

struct ShareCase {
  float cut;
  float targetShare;
  float cueBallShare;
};

TEST_F(Strike, TheCutSharesTheSpeedBetweenTheBalls) {
  const ShareCase cases[] = {
      {0, 1, 0.11f},                     // full hit: the cue ball keeps 11 %
      {8, 1 - 8.0f / 90, 0.11f},         // up to 8 degrees the cue ball keeps 11 %
      {8.5f, 1 - 8.5f / 90, 8.5f / 90},  // just above, a share by the cut
      {60, 1.0f / 3, 2.0f / 3},          // a 60 degree cut
      {90, 0, 1},                        // a graze moves the object ball not at all
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.cut);
    StrikeTable table;
    mainScript& g = table.game;
    table.keepOnly({1});
    table.place(1, {0, 0, 0});
    table.place(0, {0, 0, -1.1f});
    g.strikeCount = 2;
    g.ballIsStanding = false;
    g.checkFixedUpdateBallTouch = true;
    g.firstTargetBallToHit = &table.ball(1);
    g.angleOnHit = c.cut;
    g.velocityOnHit = 30;
    g.cueBallPosOnHit = table.cueBall.position() - glm::vec3(0, 0, 10);
    g.cueBallToAimColRingDistanceOnHit = 10;
    g.lastTargetVector = {0, 0, 1};
    g.cueBallReboundVector = {1, 0, 0};

    g.strikeContactStep();

    EXPECT_NEAR(glm::length(table.body(1).velocity() - glm::vec3(0, 0, 30 * c.targetShare)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(table.cueBody.velocity() - glm::vec3(30 * c.cueBallShare, 0, 0)), 0, 1e-3f);
  }
}

TEST_F(Strike, TheScriptedContactWaitsUntilTheCueBallIsNearTheContact) {
  keepOnly({1});
  placeAtCut(1, 0, 10);
  strike(0, 0.1f);  // 10 units per second: a fifth of a unit per step
  const glm::vec3 ring = game.aimColRingPosOnHit;
  ASSERT_TRUE(runUntil([&] { return game.firstBallTouched; }));
  const float left = glm::distance(cueBall.position(), ring);
  // It fires within a step of 0.3 units before the predicted contact, before the balls touch.
  EXPECT_LE(left, 0.3f);
  EXPECT_GT(left, 0.05f);
}

struct BreakCase {
  GAME_MODE game;
  int apex;                   // the ball on the rack's front spot
  std::vector<int> offTable;  // balls not racked in this game
  std::vector<int> spread;    // balls pushed at half the speed
};

TEST_F(Strike, TheBreakSpreadsTheRack) {
  const BreakCase cases[] = {
      {GAME_MODE::EIGHT_BALL, 1, {}, {3, 8, 9, 12}},
      {GAME_MODE::UK_EIGHT_BALL, 1, {}, {2, 8, 9, 10}},
      {GAME_MODE::NINE_BALL, 1, {10, 11, 12, 13, 14, 15}, {2, 3}},
      // The ball struck first is never slowed to the spread's half speed.
      {GAME_MODE::NINE_BALL, 2, {10, 11, 12, 13, 14, 15}, {3}},
      {GAME_MODE::SNOOKER, 1, {}, {}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "game " << toInt(c.game) << " apex " << c.apex);
    StrikeTable table;
    mainScript& g = table.game;
    g.gameMode = c.game;
    g.strikeCount = 0;
    for (int off : c.offTable) table.ball(off).setActive(false);
    if (c.apex != 1) {
      const glm::vec3 front = table.ball(1).position();
      table.place(1, table.ball(c.apex).position());
      table.place(c.apex, front);
    }
    table.strike(0, 1.0f);
    ASSERT_EQ(g.firstTargetBallToHit, &table.ball(c.apex));
    // Bring the cue ball to within 0.3 of the contact and run the contact step.
    table.cueBall.setPosition(g.aimColRingPosOnHit - glm::vec3(0, 0, 0.25f));
    g.strikeContactStep();

    const glm::vec3 half = g.lastTargetVector * g.velocityOnHit * 0.5f;
    for (int number = 2; number <= 15; ++number) {
      if (number == c.apex) continue;
      SCOPED_TRACE(number);
      const bool pushed = std::find(c.spread.begin(), c.spread.end(), number) != c.spread.end();
      EXPECT_NEAR(glm::length(table.body(number).velocity() - (pushed ? half : glm::vec3(0.0f))), 0, 1e-3f);
    }
    EXPECT_NEAR(glm::length(table.body(c.apex).velocity()), g.velocityOnHit, 0.01f * g.velocityOnHit);

    const bool spreads = c.game != GAME_MODE::SNOOKER;
    EXPECT_EQ(table.cueBody.isKinematic(), spreads);
    table.app.step();
    // Released at once, with a fifth of the speed along the predicted path.
    EXPECT_FALSE(table.cueBody.isKinematic());
    if (spreads) {
      EXPECT_NEAR(glm::length(table.cueBody.velocity() - g.cueBallReboundVector * g.velocityOnHit / 5.0f), 0, 1e-3f);
    }
  }
}

TEST_F(Strike, DrawPullsTheCueBallBackAndFollowDrivesItOn) {
  struct SpinCase {
    float spin;
    float start;    // where the cue ball starts on the long axis, clear of the cushion it heads for
    float slowest;  // the cue ball's speed along the aim a little after the contact lies between these
    float fastest;
  };
  // A full hit at 10 units per second leaves the cue ball 1.1 along the line of centres.
  const SpinCase cases[] = {{-1, 0, -17, -8}, {0, -20, 0, 1.1f}, {0.5f, -20, 5, 9.5f}};
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.spin);
    StrikeTable table;
    table.keepOnly({1});
    table.place(0, {0, 0, c.start});
    table.placeAtCut(1, 0, 10);
    table.game.spinValues.y = c.spin;
    table.strike(0, 0.1f);
    ASSERT_TRUE(table.runUntil([&] { return table.game.firstBallTouched; }));
    table.ball(1).setActive(false);  // out of the cue ball's way
    table.app.step(20);
    const float along = table.cueBody.velocity().z;
    EXPECT_GT(along, c.slowest);
    EXPECT_LT(along, c.fastest);
    EXPECT_FALSE(table.game.cueRailHit);
  }

  // Each step adds spin × aim and keeps 94 % of the spin: 1 / (1 − 0.94) = 16.7 in all.
  cueBody.setVelocity(glm::vec3(0.0f));
  game.spinApply = true;
  game.cueBallHitVector = {0, 0, 1};
  game.spinValues.y = -1;
  for (int step = 0; step < 300; ++step) game.strikeContactStep();
  EXPECT_NEAR(cueBody.velocity().z, -1 / (1 - 0.94f), 1e-3f);
}

TEST_F(Strike, ACushionEndsDrawAndFollow) {
  keepOnly({1});
  place(0, {-6, 0, 0});
  placeAtCut(1, 30, 4);  // the cue ball leaves the cut toward the left cushion
  game.spinValues.y = 1;
  strike(0, 0.2f);
  ASSERT_TRUE(runUntil([&] { return game.firstBallTouched; }));
  EXPECT_TRUE(game.spinApply);
  ASSERT_TRUE(runUntil([&] { return game.cueRailHit; }));
  EXPECT_FALSE(game.spinApply);
  const float spinLeft = game.spinValues.y;
  EXPECT_GT(spinLeft, 0);
  app.step(10);
  EXPECT_EQ(game.spinValues.y, spinLeft);
}

TEST_F(Strike, BallsAreFrozenAndReleasedAllButOne) {
  ball(5).setActive(false);
  game.setAllBallKinematic(true, 2);
  for (int number = 1; number <= 15; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(body(number).isKinematic(), number != 3 && number != 5);
  }
  game.setAllBallKinematic(false, 99);
  for (int number = 1; number <= 15; ++number) EXPECT_FALSE(body(number).isKinematic());

  // After a snooker re-spot the balls are released, unless the cue ball is in hand.
  game.setAllBallKinematic(true, 99);
  game.bBallInHand = true;
  game.snookerNonKinematicAfterReSpot();
  EXPECT_TRUE(body(1).isKinematic());
  game.bBallInHand = false;
  game.snookerNonKinematicAfterReSpot();
  EXPECT_FALSE(body(1).isKinematic());
}

// The game's own table, pockets and ball behaviours: a full-power break at the apex ball plays out
// to rest, the apex judged the first contact, every ball that left play counted as potted.
TEST(StrikeOnTheGameTable, AFullPowerBreakPlaysOutAndCountsWhatDrops) {
  for (const GAME_MODE mode : {GAME_MODE::EIGHT_BALL, GAME_MODE::NINE_BALL, GAME_MODE::UK_EIGHT_BALL}) {
    SCOPED_TRACE(toInt(mode));
    testing::GameFixture fixture;
    mainScript& game = fixture.controller();
    game.gameMode = mode;
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.activateBalls(true);
    game.resetCueBallToStart();
    game.bTossDone = true;
    game.ballIsStanding = true;
    const auto ballsInPlay = [&] {
      int count = 0;
      for (Node* ball : game.ballsArray) count += ball && ball->activeSelf();
      return count;
    };
    const auto everythingStands = [&] {
      if (glm::length(game.thisRigidbody->velocity()) >= 0.1f) return false;
      for (int i = 0; i < 21; ++i) {
        if (game.ballsArray[i] && game.ballsArray[i]->activeSelf() &&
            glm::length(game.ballsRigidbodyArray[i]->velocity()) >= 0.1f) {
          return false;
        }
      }
      return true;
    };
    const int racked = ballsInPlay();
    game.cueParentObjTransform->setEulerAngles({0, 0, 0});
    game.updateGuide();
    game.hitTheBall(1.0f);
    ASSERT_EQ(game.firstTargetBallToHit, fixture.find("ballsParent/pool/1"));

    int frames = 0;
    while (!game.firstBallTouched && frames++ < 60) fixture.step();
    ASSERT_TRUE(game.firstBallTouched);
    EXPECT_FALSE(game.foulInThisTurn);

    fixture.step(10);
    while (!everythingStands() && frames++ < 1500) fixture.step();
    ASSERT_TRUE(everythingStands());
    EXPECT_EQ(racked - ballsInPlay(), game.ballsPottedCount);
    EXPECT_GT(mainScript::railHitCountInThisShot, 2);
    // A break this hard may scratch: the UK eight-ball one sends the cue ball into a corner
    // pocket. Which balls drop hangs on the solver's order over the packed rack (a collider far
    // off the table changes it), so the cue ball is held to what happened to it: called potted
    // exactly when it dropped below the cloth.
    const bool cueBallDropped = game.thisTransform->position().y < mainScript::CUEBALL_START_POS.y - 0.05f;
    EXPECT_EQ(game.cueBallPotted, cueBallDropped);
  }
}

}  // namespace
}  // namespace baize
