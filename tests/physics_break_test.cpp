// The break on the demo table: balls stay on the table, never visibly sink into each other, and a
// break replays exactly.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/physics/rigid_body.h"
#include "support/physics_demo.h"
#include "support/physics_table.h"

namespace baize {
namespace {

using namespace demo_table;

struct BreakResult {
  int steps = 0;
  float worstOverlap = 0;
  float worstOutside = -1e9f;
  float worstHeightError = 0;
  std::uint64_t hash = 0;
};

// Strikes the cue ball at `speed` toward the rack and runs until every ball stands (or 30 s of game time).
BreakResult runBreak(float speed) {
  Engine engine;
  PhysicsDemo demo = buildPhysicsDemo(engine.scene);
  demo.cueBall->getComponent<RigidBody>()->setVelocity({0, 0, speed});
  BreakResult r;
  while (r.steps < 1500) {
    testing::physicsSteps(engine);
    ++r.steps;
    for (std::size_t i = 0; i < demo.balls.size(); ++i) {
      const glm::vec3 p = demo.balls[i]->position();
      r.worstOutside = std::max(
          {r.worstOutside, std::abs(p.x) + kBallRadius - kHalfWidth, std::abs(p.z) + kBallRadius - kHalfLength});
      r.worstHeightError = std::max(r.worstHeightError, std::abs(p.y - kBallHeight));
      for (std::size_t j = i + 1; j < demo.balls.size(); ++j) {
        const float gap = glm::distance(p, demo.balls[j]->position()) - 2 * kBallRadius;
        r.worstOverlap = std::max(r.worstOverlap, -gap);
      }
    }
    if (demoBallsStanding(demo)) break;
  }
  r.hash = demoStateHash(demo);
  return r;
}

TEST(PhysicsBreak, HardBreakKeepsEveryBallOnTheTableAndApart) {
  for (float speed : {100.0f, 250.0f}) {
    SCOPED_TRACE(speed);
    const BreakResult r = runBreak(speed);
    EXPECT_LT(r.steps, 1500) << "the balls never came to rest";
    // A ball's edge may press into a cushion a little, never past it.
    EXPECT_LT(r.worstOutside, 0.15f);
    EXPECT_LT(r.worstOverlap, 0.15f);
    EXPECT_LT(r.worstHeightError, 1e-3f);
  }
}

TEST(PhysicsBreak, SameBreakGivesTheSameTable) {
  const BreakResult first = runBreak(100);
  const BreakResult second = runBreak(100);
  EXPECT_EQ(first.steps, second.steps);
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_NE(first.hash, runBreak(90).hash);
}

TEST(PhysicsBreak, BallFreedOfItsVerticalLockSettlesOnTheBed) {
  Engine engine;
  PhysicsDemo demo = buildPhysicsDemo(engine.scene);
  RigidBody& five = *demo.bodies[5];
  five.setConstraints(constraint::kNone);
  five.node().setPosition({3, kBallHeight + 2, 0});
  testing::physicsSteps(engine, 100);
  EXPECT_NEAR(five.position().y, kBallHeight, 0.02f);
  EXPECT_NEAR(five.position().x, 3, 0.02f);

  five.setConstraints(constraint::kFreezePositionY);
  five.setVelocity({-4, 0, 0});
  testing::physicsSteps(engine, 25);
  EXPECT_NEAR(five.position().y, kBallHeight, 0.02f) << "locked again, it rolls on at its height";
  EXPECT_LT(five.position().x, 1.5f);
}

}  // namespace
}  // namespace baize
