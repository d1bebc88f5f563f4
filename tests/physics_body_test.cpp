// Rigid bodies: collisions, kinematic freezing, the vertical lock, forces and impulses, and how
// bodies follow their nodes.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"
#include "support/headless_app.h"
#include "support/physics_table.h"

namespace baize {
namespace {

// Pushes its body down with a continuous force every physics step, as a ball's weight.
class Weight : public Behaviour {
 public:
  std::string_view typeName() const override { return "Weight"; }

 protected:
  // A force lasts for one step only, so it is added again at each fixed update. The node must
  // carry a RigidBody, because the pointer is used unchecked.
  void fixedUpdate() override { node().getComponent<RigidBody>()->addForce({0, -60, 0}); }
};

// The numbers in these tests rest on two facts: steps(n) advances n physics steps of 0.02 s, and a
// ball has radius 0.5, so two balls touch when their centres are 1 apart.
class PhysicsBody : public ::testing::Test, protected testing::PhysicsTable {
 protected:
  // Without gravity and with its height locked, a ball moves only in the horizontal plane, so
  // distances follow from speed and time alone. Tests about falling must undo both settings.
  RigidBody& ball(const std::string& name, const glm::vec3& at, const glm::vec3& velocity = glm::vec3(0.0f)) {
    RigidBody& body = *sphere(name, at, {0.0f, 0.95f}).getComponent<RigidBody>();
    body.setUseGravity(false);
    body.setConstraints(constraint::kFreezePositionY);
    body.setVelocity(velocity);
    return body;
  }
  // The 0.8 is multiplied by a ball's 0.95 at a bounce, so a ball leaves a cushion at 0.76 of its
  // speed.
  Node& wall(const glm::vec3& at, const glm::vec3& size) { return block("cushion", at, size, {0.0f, 0.8f}); }
};

// The gap of 2 closes in 0.2 s at speed 10. With a combined restitution of 0.9025 the red then
// gets about 9.51 and the cue ball keeps about 0.49, hence the limits of 9 and 1.
TEST_F(PhysicsBody, HeadOnHitPassesTheCueBallsSpeedOn) {
  RigidBody& cue = ball("cueBall", {0, 0, 0}, {0, 0, 10});
  RigidBody& red = ball("1", {0, 0, 3});
  steps(50);
  EXPECT_GT(red.velocity().z, 9);
  EXPECT_LT(std::abs(cue.velocity().z), 1);
  EXPECT_NEAR(red.velocity().x, 0, 1e-3f);
  EXPECT_GT(red.node().position().z, cue.node().position().z + 1);
}

TEST_F(PhysicsBody, BouncesKeepTheirRestitutionAtAnySpeedAndSubStepPhase) {
  // A struck ball takes (1 + e) / 2 of the speed, the striker keeps (1 - e) / 2, and a cushion sends a
  // ball back at e times its speed, wherever the contact falls within a sub-step.
  const float e = 0.95f * 0.95f;
  const float eCushion = 0.95f * 0.8f;
  for (float gap : {0.003f, 0.05f, 0.37f}) {
    for (float speed : {1.0f, 10.0f, 100.0f, 300.0f}) {
      SCOPED_TRACE(::testing::Message() << "gap " << gap << " speed " << speed);
      // The engine is shared by all rounds of the loops, so the balls and cushion of the last
      // round must go before new ones take the same places.
      engine.scene.clear();
      const float run = gap + speed * 0.06f;  // three steps' travel before contact
      RigidBody& striker = ball("cueBall", {0, 0, -1 - run}, {0, 0, speed});
      RigidBody& struck = ball("1", {0, 0, 0});
      // The cushion's near face is at z 9, so this ball touches it with its centre at 8.5, after
      // the same run as the striker. At x 20 it stays clear of the other pair.
      RigidBody& toCushion = ball("2", {20, 0, 9 - 0.5f - run}, {0, 0, speed});
      wall({20, 0, 10}, {4, 4, 2});
      // The division is cut down to the whole steps before contact, and two more carry the balls
      // through it. With gap 0.05 and speed 10, run is 0.65, which takes 3.25 steps, so 5 are
      // made.
      steps(static_cast<int>(run / speed / 0.02f) + 2);
      // Dividing by the speed lets one tolerance serve the whole range from 1 to 300.
      EXPECT_NEAR(struck.velocity().z / speed, (1 + e) / 2, 0.02f);
      EXPECT_NEAR(striker.velocity().z / speed, (1 - e) / 2, 0.02f);
      EXPECT_NEAR(-toCushion.velocity().z / speed, eCushion, 0.02f);
    }
  }
}

TEST_F(PhysicsBody, KinematicBallStaysPutWhenStruck) {
  RigidBody& cue = ball("cueBall", {0, 0, 0}, {0, 0, 20});
  RigidBody& red = ball("1", {0, 0, 3});
  red.setKinematic(true);
  red.setVelocity({5, 0, 0});  // ignored while frozen
  steps(50);
  EXPECT_EQ(red.node().position(), glm::vec3(0, 0, 3));
  EXPECT_EQ(red.velocity(), glm::vec3(0.0f));
  // A kinematic body takes up no momentum, so the cue ball turns back instead of handing its speed
  // on as in the head-on test.
  EXPECT_LT(cue.velocity().z, 0) << "the cue ball bounced off";

  red.setKinematic(false);
  // The velocity has to be set again, since the one given while frozen was dropped. Ten steps at 5
  // cover about 1 unit.
  red.setVelocity({5, 0, 0});
  steps(10);
  EXPECT_GT(red.node().position().x, 0.5f) << "released, it moves again";
}

TEST_F(PhysicsBody, ClearingTheVerticalLockLetsTheWeightPullTheBallDown) {
  RigidBody& red = ball("1", {0, 13.95f, 0});
  red.node().addComponent<Weight>();
  steps(25);
  EXPECT_FLOAT_EQ(red.node().position().y, 13.95f);
  // Only the height bit is cleared; other constraints the body may have stay set.
  red.setConstraints(red.constraints() & ~constraint::kFreezePositionY);
  steps(25);  // half a second at 60 per unit mass: about 7.5 units
  EXPECT_LT(red.node().position().y, 13.95f - 6);
  EXPECT_LT(red.velocity().y, -25);
}

TEST_F(PhysicsBody, ImpulseChangesMomentumAtOnceAndForceActsForOneStep) {
  RigidBody& red = ball("1", {0, 0, 0});
  red.setMass(2);
  red.addForce({3, 0, 0}, ForceMode::Impulse);
  // Read before any step is made: an impulse of 3 on mass 2 changes the speed by 1.5 at once.
  EXPECT_FLOAT_EQ(red.velocity().x, 1.5f);
  red.setVelocity(glm::vec3(0.0f));
  red.addForce({100, 0, 0}, ForceMode::Force);
  steps(1);
  EXPECT_NEAR(red.velocity().x, 100.0f / 2 * 0.02f, 1e-4f);
  steps(1);
  EXPECT_NEAR(red.velocity().x, 1.0f, 1e-4f) << "the force was used up in its step";
  // VelocityChange leaves the mass out, so z becomes 2 although the mass is 2.
  red.addForce({0, 7, 2}, ForceMode::VelocityChange);
  EXPECT_NEAR(red.velocity().z, 2, 1e-5f);
  EXPECT_EQ(red.velocity().y, 0) << "the vertical lock holds against any push";
}

TEST_F(PhysicsBody, BallAtRestForLongStillAnswersAVelocity) {
  RigidBody& red = ball("1", {0, 0, 0});
  // Ten idle seconds give the body time to fall asleep; setting a velocity must wake it. After
  // that, 25 steps at 4 make 2 units.
  steps(500);
  red.setVelocity({0, 0, 4});
  steps(25);
  EXPECT_NEAR(red.node().position().z, 2, 1e-3f);
}

TEST_F(PhysicsBody, StoppedBallsSleepUntilAHitOrAPushReachesThem) {
  RigidBody& cue = ball("cueBall", {0, 0, -6});
  ball("1", {0, 0, 0});
  RigidBody& last = ball("2", {0, 0, 1});  // touching the first
  RigidBody& pushed = ball("3", {5, 0, 0});
  // Two steps let the new bodies settle, so that the version read next is that of a ball at rest.
  steps(2);
  const std::uint64_t version = last.node().transformVersion();
  steps(50);
  EXPECT_EQ(last.node().transformVersion(), version) << "a ball at rest leaves its node alone";
  // The cue ball needs 25 of the 50 steps to cover the 5 units to the first ball, which leaves
  // half a second for the last one to roll away.
  cue.setVelocity({0, 0, 10});
  pushed.addForce({0, 0, 2}, ForceMode::Impulse);
  steps(50);
  EXPECT_GT(last.node().position().z, 3) << "the hit goes on through the ball touching it";
  EXPECT_NEAR(pushed.node().position().z, 2, 1e-3f);
}

TEST_F(PhysicsBody, BodyAndNodeFollowEachOther) {
  RigidBody& red = ball("1", {0, 0, 0}, {1, 0, 0});
  steps(50);
  EXPECT_NEAR(red.node().position().x, 1, 1e-4f) << "the node follows the body";
  // The velocity of 1 outlives the move, so one step later the body is 0.02 past the new place.
  red.node().setPosition({-4, 0, 2});
  steps(1);
  EXPECT_NEAR(red.position().x, -4 + 0.02f, 1e-4f) << "a moved node takes its body along";
  EXPECT_NEAR(red.position().z, 2, 1e-4f);
}

TEST_F(PhysicsBody, DeactivatedBallLeavesTheWorldAndReturnsWithItsCollider) {
  RigidBody& red = ball("1", {0, 0, 0});
  wall({0, 0, 10}, {4, 4, 1});
  // The cushion has a collider but no body, so the counts differ by one.
  EXPECT_EQ(engine.physics.bodyCount(), 1u);
  EXPECT_EQ(engine.physics.colliderCount(), 2u);
  red.node().setActive(false);
  EXPECT_EQ(engine.physics.bodyCount(), 0u);
  EXPECT_EQ(engine.physics.colliderCount(), 1u);
  red.node().setActive(true);
  EXPECT_EQ(engine.physics.bodyCount(), 1u);
  EXPECT_EQ(engine.physics.colliderCount(), 2u);
  // Stops the test here if the list is empty, as the next line indexes it.
  ASSERT_EQ(red.colliders().size(), 1u);
  EXPECT_EQ(red.colliders()[0]->attachedRigidBody(), &red);
}

TEST_F(PhysicsBody, FastBallNeverPassesThroughABallOrACushion) {
  // At 1000 a ball covers 20 units in one step, far beyond both the red at 2.2 and the cushion at
  // 8, so checking end positions alone would miss both.
  for (float speed : {100.0f, 300.0f, 1000.0f}) {
    SCOPED_TRACE(speed);
    engine.scene.clear();
    RigidBody& cue = ball("cueBall", {0, 0, 0}, {0, 0, speed});
    RigidBody& red = ball("1", {0, 0, 2.2f});
    wall({0, 0, 8}, {20, 4, 0.5f});
    steps(1);
    EXPECT_LT(cue.node().position().z, red.node().position().z);
    for (int i = 0; i < 20; ++i) {
      steps(1);
      // The cushion's near face is at 7.75. Every step is checked, because a ball might slip
      // through on a later rebound.
      EXPECT_LT(red.node().position().z, 8 - 0.25f);
      EXPECT_LT(cue.node().position().z, red.node().position().z);
    }
  }
}

TEST_F(PhysicsBody, DroppedBallLandsOnAMeshFloorAndACapsuleStopsIt) {
  Node& floor = engine.scene.createNode("bed");
  // Both triangles are wound so that their normals point up, towards the falling ball.
  floor.addComponent<MeshCollider>(std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                   std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  Node& post = engine.scene.createNode("post");
  post.setPosition({2, 1, 0});
  post.addComponent<CapsuleCollider>(0.3f, 2.0f, 1);
  RigidBody& red = ball("1", {0, 3, 0}, {2, 0, 0});
  red.setUseGravity(true);
  red.setConstraints(constraint::kNone);
  steps(150);
  EXPECT_NEAR(red.node().position().y, 0.5f, 0.05f) << "resting on the mesh";
  // Ball and post touch at x 1.2, the post's 0.3 and the ball's 0.5 short of 2; using 0.45 allows
  // a slight overlap.
  EXPECT_LT(red.node().position().x, 2 - 0.3f - 0.45f) << "held back by the post";
}

TEST_F(PhysicsBody, TouchColliderOnAChildFollowsItsBallWithoutPushingIt) {
  RigidBody& red = ball("4", {0, 0, 0}, {0, 0, 5});
  Node& touch = red.node().createChild("touchCollider");
  touch.setLayer(12);
  touch.addComponent<SphereCollider>(1.5f);
  steps(50);
  EXPECT_NEAR(red.velocity().z, 5, 1e-4f);
  EXPECT_NEAR(red.velocity().x, 0, 1e-4f);
  CastHit hit;
  // The mask lets the ray see layer 12 alone, so it meets the touch collider and not the ball's
  // own.
  ASSERT_TRUE(engine.physics.raycast({0, 0, -10}, {0, 0, 1}, hit, 100, 1u << 12));
  EXPECT_EQ(hit.collider->node().parent()->name(), "4");
  EXPECT_NEAR(hit.point.z, red.node().position().z - 1.5f, 1e-3f);
}

TEST_F(PhysicsBody, BallsOnLayersSetApartPassThroughEachOther) {
  RigidBody& cue = ball("cueBall", {0, 0, 0}, {0, 0, 10});
  RigidBody& red = ball("1", {0, 0, 3});
  red.node().setLayer(5);
  engine.physics.setLayerCollision(0, 5, false);
  // Asked in the reverse order on purpose: the setting holds for the pair, whichever layer comes
  // first.
  EXPECT_FALSE(engine.physics.layersCollide(5, 0));
  steps(50);
  EXPECT_GT(cue.node().position().z, 9);
  EXPECT_EQ(red.velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsBody, ResizedOrRetriggeredColliderStaysInTheWorldUntilItsNodeGoes) {
  RigidBody& red = ball("1", {0, 0, 5});
  auto* sphere = red.node().getComponent<SphereCollider>();
  sphere->setRadius(1.0f);
  CastHit hit;
  ASSERT_TRUE(engine.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  // The sphere's near side is at 5 - 1 = 4; with the old radius of 0.5 it would be 4.5.
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  sphere->setTrigger(true);
  sphere->setTrigger(false);
  // Exactly one collider shows that switching the trigger on and off neither lost it nor added it
  // twice.
  EXPECT_EQ(engine.physics.colliderCount(), 1u);
  red.node().setActive(false);
  EXPECT_EQ(engine.physics.colliderCount(), 0u);
  EXPECT_FALSE(engine.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
}

TEST(PhysicsInTheGame, MainLoopStepsTheWorldAfterTheBehaviours) {
  testing::HeadlessApp app;
  Node& n = app.scene().createNode("cueBall");
  n.addComponent<SphereCollider>(0.5f);
  RigidBody& body = n.addComponent<RigidBody>();
  body.setUseGravity(false);
  n.addComponent<Weight>();  // 60 down each step, with nothing to hold the ball up
  body.setVelocity({0, 0, 10});
  app.runFor(1.0);
  // The tolerance is a little more than the 0.2 units one step covers, so the loop may be one step
  // off. The 1.5 below likewise allows for one push of 1.2.
  EXPECT_NEAR(n.position().z, 10, 0.25f);
  EXPECT_NEAR(body.velocity().y, -60 * 1.0f, 1.5f) << "one push per physics step of 0.02 s";
  app.time().timeScale = 0;
  const glm::vec3 paused = n.position();
  app.runFor(0.5);
  EXPECT_EQ(n.position(), paused) << "time scale 0 stops the physics";
}

}  // namespace
}  // namespace baize
