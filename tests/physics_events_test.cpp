// Contact and trigger events: who hears them, how often, and what they carry.
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"
#include "support/physics_demo.h"
#include "support/physics_table.h"

namespace baize {
namespace {

// Writes down every contact and trigger its node hears.
class EventLog : public Behaviour {
 public:
  std::string_view typeName() const override { return "EventLog"; }
  // Values are copied out during the callback, so a test can compare them after more steps have
  // moved the balls on.
  struct Contact {
    std::string other;
    glm::vec3 normal;
    glm::vec3 point;
    glm::vec3 ownVelocity;
    bool otherHasBody;
  };
  std::vector<Contact> contacts;
  std::vector<std::string> triggers;
  // Optional hook that lets a test change the scene from inside the callback.
  std::function<void()> onContact;

 protected:
  // A node without a RigidBody, such as a plain cushion, records a zero velocity for itself.
  void onCollisionEnter(const Collision& c) override {
    RigidBody* own = node().getComponent<RigidBody>();
    contacts.push_back({c.collider->name(), c.contact().normal, c.contact().point,
                        own ? own->velocity() : glm::vec3(0.0f), c.rigidBody != nullptr});
    // The contact is stored before the hook runs, so it still counts when the hook switches a ball
    // off.
    if (onContact) onContact();
  }
  void onTriggerEnter(Collider& other) override { triggers.push_back(other.name()); }
};

class PhysicsEvents : public ::testing::Test, protected testing::PhysicsTable {
 protected:
  // There is no bed under these balls, so gravity is off and they keep the height they were placed
  // at.
  Node& ball(const std::string& name, const glm::vec3& at, const glm::vec3& velocity = glm::vec3(0.0f)) {
    Node& n = sphere(name, at, {0.0f, 0.9f});
    RigidBody& body = *n.getComponent<RigidBody>();
    body.setUseGravity(false);
    body.setVelocity(velocity);
    n.addComponent<EventLog>();
    return n;
  }
  Node& box(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool trigger) {
    Node& n = block(name, at, size, {0.0f, 1.0f});
    n.getComponent<BoxCollider>()->setTrigger(trigger);
    n.addComponent<EventLog>();
    return n;
  }
  // The result is dereferenced without a check, so the node must already carry an EventLog; ball()
  // and box() add one.
  static EventLog& log(Node& n) { return *n.getComponent<EventLog>(); }
};

TEST_F(PhysicsEvents, ContactBeginsOncePerTouchOnBothBallsWithNormalsTowardEach) {
  // At 0.02 s a step, speed 20 moves 0.4 units a step but 400 moves 8, far beyond the red ball 3
  // units away. The fastest case passes only if contact is found along the path, not just at the
  // end of a step.
  for (float speed : {20.0f, 100.0f, 400.0f}) {
    SCOPED_TRACE(speed);
    // All speeds share the fixture's engine, so the last round's balls must go before new ones are
    // laid in the same places.
    engine.scene.clear();
    Node& cue = ball("cueBall", {0, 0, 0}, {0, 0, speed});
    Node& red = ball("1", {0, 0, 3});
    // The gap between the surfaces is 2 units, so at speed 20 the balls meet after 0.1 s, or 5
    // steps; 8 leaves time for a wrong second event to show.
    steps(8);
    // These must be ASSERTs, because the lines below read element 0.
    ASSERT_EQ(log(cue).contacts.size(), 1u);
    ASSERT_EQ(log(red).contacts.size(), 1u);
    const EventLog::Contact& atCue = log(cue).contacts[0];
    const EventLog::Contact& atRed = log(red).contacts[0];
    EXPECT_EQ(atCue.other, "1");
    EXPECT_EQ(atRed.other, "cueBall");
    EXPECT_TRUE(atCue.otherHasBody);
    EXPECT_NEAR(atCue.normal.z, -1, 1e-3f) << "from the red toward the cue ball";
    EXPECT_NEAR(atRed.normal.z, 1, 1e-3f) << "from the cue ball toward the red";
    EXPECT_NEAR(atCue.point.z, atRed.point.z, 1e-5f);
    // The handlers ran after the solve: the red already carries the cue ball's speed.
    EXPECT_GT(atRed.ownVelocity.z, 0.75f * speed);
    // In a head-on hit between equal masses with restitution e, the struck ball leaves with (1 +
    // e) / 2 of the speed and the striker keeps (1 - e) / 2. For e = 0.9 that is 0.95 and 0.05,
    // well inside both limits.
    EXPECT_LT(atCue.ownVelocity.z, 0.15f * speed);
  }
}

TEST_F(PhysicsEvents, BallTouchesACushionAgainOnEachReturn) {
  Node& cushion = box("cushion", {0, 0, 5}, {10, 2, 1}, false);
  Node& cue = ball("cueBall", {0, 0, 0}, {0, 0, 10});
  box("backCushion", {0, 0, -5}, {10, 2, 1}, false);
  steps(150);  // 9 units each way at 10 per second: about three cushion touches
  EXPECT_EQ(log(cushion).contacts.size(), 2u);
  EXPECT_TRUE(log(cushion).contacts[0].otherHasBody) << "the cushion hears the ball's body";
  EXPECT_GE(log(cue).contacts.size(), 3u);
  // The two cushions face opposite ways, so only the size of the normal's z is compared.
  for (const auto& c : log(cue).contacts) EXPECT_NEAR(std::abs(c.normal.z), 1, 1e-3f);
}

TEST_F(PhysicsEvents, TriggerEnterFiresOncePerEntryToBothSides) {
  Node& pocket = box("holesTrigger", {0, 0, 5}, {4, 4, 2}, true);
  Node& cue = ball("cueBall", {0, 0, 0}, {0, 0, 10});
  // 60 steps are 1.2 s, or 12 units at this speed, while the trigger spans z from 4 to 6.
  steps(60);  // through the trigger and out the far side
  EXPECT_EQ(log(pocket).triggers, std::vector<std::string>{"cueBall"});
  EXPECT_EQ(log(cue).triggers, std::vector<std::string>{"holesTrigger"});
  EXPECT_TRUE(log(cue).contacts.empty()) << "a trigger pushes nothing";
  EXPECT_GT(cue.position().z, 7) << "the ball went straight through";

  cue.getComponent<RigidBody>()->setVelocity({0, 0, -10});
  // The ball travels the same 12 units back across the trigger. The logs are never emptied, so the
  // count goes from 1 to 2.
  steps(60);
  EXPECT_EQ(log(pocket).triggers.size(), 2u) << "coming back is a new entry";
}

TEST_F(PhysicsEvents, TriggerFiresAgainForABallPutBackInsideIt) {
  Node& pocket = box("holesTrigger", {0, 0, 0}, {4, 4, 4}, true);
  Node& red = ball("5", {0, 0, 0});
  steps(2);
  // A ball that starts inside the trigger counts as an entry, although it never crossed the
  // boundary.
  ASSERT_EQ(log(pocket).triggers.size(), 1u);
  red.setActive(false);
  // These steps run while the ball is off, so the world sees the overlap end before the ball
  // returns to the same spot.
  steps(2);
  red.setActive(true);
  steps(2);
  EXPECT_EQ(log(pocket).triggers.size(), 2u);
}

TEST_F(PhysicsEvents, HandlerThatTakesTheOtherBallOffTheTableEndsItsEvents) {
  Node& cue = ball("cueBall", {0, 0, 0}, {0, 0, 20});
  Node& red = ball("1", {0, 0, 3});
  // The red is switched off while the cue ball's callback for this contact is still running, so
  // its own half of the event must be dropped.
  log(cue).onContact = [&] { red.setActive(false); };
  steps(30);
  EXPECT_EQ(log(cue).contacts.size(), 1u);
  EXPECT_TRUE(log(red).contacts.empty()) << "an inactive ball hears nothing";
  // Only the cue ball's body is still counted; switching a node off takes its body out of the
  // world.
  EXPECT_EQ(engine.physics.bodyCount(), 1u);
}

TEST_F(PhysicsEvents, TriggerCarriedByABallReportsTheCushionItReaches) {
  Node& cushion = box("cushion", {0, 0, 5}, {10, 2, 1}, false);
  Node& cue = engine.scene.createNode("cueBall");
  cue.addComponent<SphereCollider>(1.5f).setTrigger(true);  // joined before the body exists
  // One body carries two colliders: a wide trigger that senses ahead and the solid ball inside it.
  cue.addComponent<SphereCollider>(0.5f);
  RigidBody& body = cue.addComponent<RigidBody>();
  body.setUseGravity(false);
  body.setVelocity({0, 0, 5});
  cue.addComponent<EventLog>();
  steps(35);  // the trigger reaches the cushion face after 3 units, the ball itself after 4
  // 35 steps at speed 5 cover 3.5 units, so the trigger is half a unit into the cushion and the
  // ball half a unit short of it.
  EXPECT_EQ(log(cushion).triggers.size(), 1u);
  EXPECT_TRUE(log(cushion).contacts.empty()) << "the ball itself is still short of the cushion";
  EXPECT_EQ(log(cue).triggers, std::vector<std::string>{"cushion"});
  EXPECT_NEAR(body.velocity().z, 5, 1e-4f) << "the trigger pushes nothing";
}

TEST_F(PhysicsEvents, BallsRestingTogetherOrPressedOnACushionDoNotChatter) {
  PhysicsDemo demo = buildPhysicsDemo(engine.scene);
  for (Node* b : demo.balls) b->addComponent<EventLog>();
  // The cue ball rests against the bottom cushion and is pushed into it every step.
  demo.cueBall->setPosition({0, demo_table::kBallHeight, -demo_table::kHalfLength + demo_table::kBallRadius});
  // The first touches happen here, so the counts taken next already include every contact that
  // lasts.
  steps(10);
  std::vector<std::size_t> before;
  for (Node* b : demo.balls) before.push_back(log(*b).contacts.size());
  EXPECT_GE(before[0], 1u) << "the cue ball met the cushion";
  // Index 0 is the cue ball and index 1 the apex ball.
  EXPECT_GE(before[1], 2u) << "the apex ball touches its two neighbours";
  for (int i = 0; i < 200; ++i) {
    // The push is given again before each step, for 200 steps or 4 s, to keep the cue ball pressed
    // on the cushion.
    demo.bodies[0]->addForce({0, 0, -5});
    steps(1);
  }
  for (std::size_t i = 0; i < demo.balls.size(); ++i) {
    // A lasting contact must not begin again: one that broke and re-formed even once would raise
    // the count above the snapshot.
    EXPECT_EQ(log(*demo.balls[i]).contacts.size(), before[i]) << demo.balls[i]->name();
  }
}

}  // namespace
}  // namespace baize
