// Balls and pockets: a rolling ball slows and stops, its mesh turns, a cushion counts once per
// ball, the pocket pulls a ball in, and a ball that drops is taken off the table once.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "core/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/rotation.h"
#include "rules/each_holes_force.h"
#include "rules/holes_trigger.h"
#include "rules/rotate_ball.h"
#include "rules/rule_components.h"
#include "support/headless_app.h"
#include "support/physics_demo.h"

namespace baize {
namespace {

using namespace demo_table;
using testing::HeadlessApp;

// A cloth with no bed (balls keep their height by their lock), the controller on the cue ball, and
// object balls that carry the game's ball behaviour and a mesh to turn.
struct PocketTable : ::testing::Test {
  HeadlessApp app;
  Scene& scene = app.scene();
  PhysicsWorld& physics = app.engine().physics;
  Node& cueBall = addBall("cueBall", {0, kBallHeight, -20});
  mainScript& game = cueBall.addComponent<mainScript>();

  // The controller's start-up runs first, on the bare table, as the game's scene starts before a
  // rack is laid.
  PocketTable() { app.step(); }

  Node& addBall(const std::string& name, const glm::vec3& at) {
    Node& ball = scene.createNode(name);
    ball.setLayer(kBallLayer);
    if (name != "cueBall") ball.setTag("ballTag");
    ball.setPosition(at);
    ball.addComponent<SphereCollider>(kBallRadius).setMaterial({0.05f, 0.95f});
    ball.addComponent<RigidBody>().setConstraints(constraint::kFreezePositionY);
    return ball;
  }

  // An object ball as the game places it: with `rotateBall` and its mesh, listed on the controller.
  Node& addObjectBall(int number, const glm::vec3& at) {
    Node& ball = addBall(std::to_string(number), at);
    ball.createChild("ballMesh");
    ball.addComponent<rotateBall>();
    game.ballsArray[number - 1] = &ball;
    game.ballsRigidbodyArray[number - 1] = ball.getComponent<RigidBody>();
    return ball;
  }

  Node& addCushion(const std::string& tag, const glm::vec3& at, const glm::vec3& size) {
    Node& cushion = scene.createNode("cushion");
    cushion.setTag(tag);
    cushion.setLayer(kCushionLayer);
    cushion.setPosition(at);
    cushion.addComponent<BoxCollider>(size).setMaterial({0.2f, 0.8f});
    return cushion;
  }

  // A pocket at `at` on the cloth: the pull trigger "Capsule<number>", the sound trigger at the
  // mouth and the drop trigger below the cloth.
  void addPocket(int number, const glm::vec3& at) {
    Node& pull = scene.createNode("Capsule" + std::to_string(number));
    pull.setPosition(at);
    pull.addComponent<SphereCollider>(1.2f).setTrigger(true);
    pull.addComponent<eachHolesForce>();
    Node& sound = scene.createNode("holesSoundTrigger");
    sound.setPosition(at + glm::vec3(0, -1.2f, 0));
    sound.addComponent<BoxCollider>(glm::vec3(1.6f, 0.4f, 1.6f)).setTrigger(true);
    sound.addComponent<holesTrigger>().onlyForSound = true;
    Node& drop = scene.createNode("holesTrigger");
    drop.setPosition(at + glm::vec3(0, -3, 0));
    drop.addComponent<BoxCollider>(glm::vec3(3, 1, 3)).setTrigger(true);
    drop.addComponent<holesTrigger>();
  }

  RigidBody& body(Node& ball) { return *ball.getComponent<RigidBody>(); }

  // Runs physics steps, with each step's behaviours, until `done` or `steps` have passed.
  template <class Done>
  int stepUntil(Done done, int steps = 500) {
    for (int i = 0; i < steps; ++i) {
      scene.runFixedUpdate();
      physics.step();
      if (done()) return i + 1;
    }
    return steps;
  }
};

TEST_F(PocketTable, ARollingBallSlowsInStepsAndStopsBelowTheStandingSpeed) {
  struct Case {
    float speed, after;
  };
  // Above 4, above 2, above 0, and the two sides of the stop.
  const Case cases[] = {{10, 9.93f}, {3, 2.97f}, {1, 0.96f}, {0.105f, 0.1008f}, {0.104f, 0}};
  Node& ball = addObjectBall(1, {0, kBallHeight, 0});
  app.step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ball.setPosition({0, kBallHeight, 0});
    body(ball).setVelocity({c.speed, 0, 0});
    stepUntil([] { return true; }, 1);
    EXPECT_NEAR(glm::length(body(ball).velocity()), c.after, 1e-4f);
  }
}

TEST_F(PocketTable, TheMeshTurnsWithTheRollAndAFrozenBallIsLeftAlone) {
  Node& ball = addObjectBall(1, {0, kBallHeight, 0});
  app.step();
  Node& mesh = *ball.find("ballMesh");
  mesh.setRotation(glm::quat(1, 0, 0, 0));
  body(ball).setVelocity({0, 0, 5});
  stepUntil([] { return true; }, 1);
  // Rolling away along +z turns the top of the ball forward, about the world x axis.
  EXPECT_NEAR(angleBetween(mesh.up(), {0, 1, 0}), 2 * 5 * 0.993f, 0.01f);
  EXPECT_GT(mesh.up().z, 0);

  // Frozen for ball in hand: neither slowed, turned nor pushed down, even with its height free.
  body(ball).setKinematic(true);
  body(ball).setConstraints(constraint::kNone);
  const glm::quat turned = mesh.rotation();
  const glm::vec3 at = ball.position();
  stepUntil([] { return true; }, 3);
  EXPECT_EQ(mesh.rotation(), turned);
  EXPECT_EQ(ball.position(), at);
}

TEST_F(PocketTable, EveryBallGetsItsOwnRandomFace) {
  Node& a = addObjectBall(1, {-3, kBallHeight, 0});
  Node& b = addObjectBall(2, {3, kBallHeight, 0});
  app.step();
  EXPECT_GT(angleBetween(a.find("ballMesh")->forward(), b.find("ballMesh")->forward()) +
                angleBetween(a.find("ballMesh")->up(), b.find("ballMesh")->up()),
            0.1f);
}

TEST_F(PocketTable, ABallCountsOnceAtTheCushionsHoweverOftenItTouchesThem) {
  // A pen of four cushions: one ball bouncing about in it, then two more each touching one cushion.
  addCushion("colSideTag", {-4, kBallHeight, 0}, {1, 2, 9});
  addCushion("colSideTag", {4, kBallHeight, 0}, {1, 2, 9});
  addCushion("colSideEndTag", {0, kBallHeight, 4}, {9, 2, 1});
  addCushion("colHoleTag", {0, kBallHeight, -4}, {9, 2, 1});
  Node& bouncer = addObjectBall(5, {0, kBallHeight, 0});
  Node& second = addObjectBall(7, {-2, kBallHeight, 2});
  Node& third = addObjectBall(12, {2, kBallHeight, -2});
  body(second).setKinematic(true);
  body(third).setKinematic(true);
  app.step();
  body(bouncer).setVelocity({15, 0, 11});
  int reversals = 0;
  glm::vec3 last = body(bouncer).velocity();
  stepUntil([&] {
    const glm::vec3 v = body(bouncer).velocity();
    reversals += (v.x * last.x < 0) + (v.z * last.z < 0);
    last = v;
    return reversals >= 4;
  });
  ASSERT_GE(reversals, 4);
  EXPECT_EQ(mainScript::railHitCountInThisShot, 1);
  EXPECT_EQ(mainScript::railHitBallArray[4], 1);

  body(bouncer).setKinematic(true);
  bouncer.setPosition({3, kBallHeight, 3});
  body(second).setKinematic(false);
  body(third).setKinematic(false);
  second.setPosition({-2, kBallHeight, 2});
  third.setPosition({2, kBallHeight, -2});
  body(second).setVelocity({-6, 0, 0});
  body(third).setVelocity({0, 0, -6});
  stepUntil([&] { return mainScript::railHitCountInThisShot == 3; }, 100);
  EXPECT_EQ(mainScript::railHitCountInThisShot, 3);
  EXPECT_EQ(mainScript::railHitBallArray[6] + mainScript::railHitBallArray[11], 2);
}

TEST_F(PocketTable, ABallCountsAtACushionWhateverItsSpeed) {
  addCushion("colSideTag", {-4, kBallHeight, 0}, {1, 2, 9});
  for (float speed : {3.0f, 5.0f, 8.0f, 12.0f, 20.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    mainScript::railHitBallArray = {};
    mainScript::railHitCountInThisShot = 0;
    Node& ball = addObjectBall(7, {-2, kBallHeight, 0});
    app.step();
    body(ball).setVelocity({-speed, 0, 0});
    float nearest = 0;
    stepUntil(
        [&] {
          nearest = std::min(nearest, ball.position().x);
          return false;
        },
        100);
    ASSERT_LT(nearest, -2.7f) << "the ball reaches the cushion";
    EXPECT_EQ(mainScript::railHitCountInThisShot, 1);
    scene.destroyImmediate(ball);
  }
}

struct PullCase {
  int trigger;
  float speed;
  float pull;    // the impulse expected toward the pocket; 0 for none
  bool steered;  // the ball is turned straight at the pocket at its own speed
};

TEST_F(PocketTable, ThePocketPullsASlowBallInAndSteersAFastOneOnlyAtTheSteeringPockets) {
  const PullCase cases[] = {
      {2, 1, 2.5f, false}, {2, 3, 3, false}, {3, 5, 3.1f, false}, {2, 7, 0, false},
      {4, 7, 0, true},     {1, 9, 0, true},  {4, 1, 2.5f, false},
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.trigger) + " at " + std::to_string(c.speed));
    const glm::vec3 pocketAt{8, kBallHeight + 0.6f, 0};
    Node& pull = scene.createNode("Capsule" + std::to_string(c.trigger));
    pull.setPosition(pocketAt);
    pull.addComponent<SphereCollider>(1.2f).setTrigger(true);
    auto& force = pull.addComponent<eachHolesForce>();
    // The ball passes the pocket a little to one side, so steering shows.
    Node& ball = addBall("3", {8 - 1.8f, kBallHeight, -1.2f});
    app.step();
    ASSERT_EQ(force.thisTriggerNumber, c.trigger);

    const glm::vec3 before = glm::normalize(glm::vec3(1, 0, 0.4f)) * c.speed;
    body(ball).setVelocity(before);
    stepUntil([&] { return force.targetRigidbody != nullptr; }, 200);
    ASSERT_EQ(force.targetRigidbody, &body(ball));
    EXPECT_EQ(body(ball).constraints() & constraint::kFreezePositionY, 0);

    const glm::vec3 toPocket = glm::normalize(glm::vec3(8, kBallHeight, 0) - ball.position());
    const glm::vec3 after = body(ball).velocity();
    if (c.steered) {
      EXPECT_NEAR(angleBetween(after, toPocket), 0, 0.1f);
      EXPECT_NEAR(glm::length(after), c.speed, 1e-3f);
    } else {
      const glm::vec3 change = after - before;
      EXPECT_NEAR(glm::length(change), c.pull, 1e-3f);
      if (c.pull > 0) {
        EXPECT_NEAR(angleBetween(change, toPocket), 0, 0.1f);
      }
    }
    scene.destroyImmediate(ball);
    scene.destroyImmediate(pull);
  }
}

TEST_F(PocketTable, ABallRolledIntoAPocketIsRecordedOnceAndLeavesPlay) {
  game.gameMode = GAME_MODE::EIGHT_BALL;
  game.modeType = MODE_TYPE::TWO_PLAYER;
  addPocket(2, {8, kBallHeight + 0.6f, 0});
  Node& three = addObjectBall(3, {4, kBallHeight, 0});
  Node& stays = addObjectBall(11, {-4, kBallHeight, -4});
  app.step();
  body(three).setVelocity({3, 0, 0});
  stepUntil([&] { return !three.activeSelf(); });

  EXPECT_FALSE(three.activeSelf());
  EXPECT_TRUE(stays.activeSelf());
  EXPECT_EQ(game.ballsPottedCount, 1);
  EXPECT_EQ(game.ballsPottedArray[toInt(BALLS::SOLID)], 1);
  EXPECT_EQ(mainScript::totalBallsPocketed, 1);
  EXPECT_NE(body(three).constraints() & constraint::kFreezePositionY, 0);
  stepUntil([] { return false; }, 50);
  EXPECT_EQ(game.ballsPottedCount, 1);
}

TEST_F(PocketTable, TheCueBallIsPulledInButNotCountedByThePocket) {
  addPocket(2, {8, kBallHeight + 0.6f, 0});
  app.step();
  cueBall.setPosition({4, kBallHeight, 0});
  body(cueBall).setVelocity({3, 0, 0});
  stepUntil([&] { return game.cueBallPotted; });
  // The drop trigger holds it where it fell, below the cloth, until the judgement puts it back.
  EXPECT_TRUE(game.cueBallPotted);
  EXPECT_LT(cueBall.position().y, kBallHeight - 1);
  EXPECT_EQ(body(cueBall).velocity(), glm::vec3(0.0f));
  EXPECT_EQ(game.ballsPottedCount, 0);
}

TEST_F(PocketTable, NineBallTargetMovesToTheLowestBallLeft) {
  game.gameMode = GAME_MODE::NINE_BALL;
  for (int n = 1; n <= 9; ++n) addObjectBall(n, {-10 + 2.0f * n, kBallHeight, 10});
  app.step();
  game.holesTriggerOnEnter(2);
  EXPECT_EQ(game.nineBallNextTarget, 0);
  game.holesTriggerOnEnter(1);
  EXPECT_EQ(game.nineBallNextTarget, 2);
  for (int n = 3; n <= 8; ++n) game.holesTriggerOnEnter(n);
  EXPECT_EQ(game.nineBallNextTarget, 8);
  EXPECT_TRUE(game.ballPottedInThisTurn);
}

TEST_F(PocketTable, TheFirstBallDownOnAnOpenTableDecidesTheGroupsProvisionally) {
  struct Case {
    GAME_MODE mode;
    bool legalBreakDone;
    int first, second;
    BALLS potterGroup;
    bool assigned;
  };
  const Case cases[] = {
      {GAME_MODE::EIGHT_BALL, true, 3, 12, BALLS::SOLID, true},
      {GAME_MODE::EIGHT_BALL, false, 12, 3, BALLS::STRIPES, false},  // the eight-ball break assigns nothing
      {GAME_MODE::UK_EIGHT_BALL, false, 12, 3, BALLS::STRIPES, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toInt(c.mode));
    game.gameMode = c.mode;
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.legalBreakDone = c.legalBreakDone;
    game.assignBallsScheduled = false;
    game.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
    game.ballsPottedArray = {0, 0};
    game.ballPottedInThisTurn = false;
    game.strikeCount = 2;
    mainScript::currentTurn = TURN::PLAYER_2;
    addObjectBall(c.first, {0, kBallHeight, 5});
    addObjectBall(c.second, {2, kBallHeight, 5});
    app.step();
    game.holesTriggerOnEnter(c.first);
    game.holesTriggerOnEnter(c.second);
    EXPECT_EQ(game.assignBallsScheduled, c.assigned);
    if (c.assigned) {
      EXPECT_EQ(game.ballsAssignment[1], c.potterGroup);
    }
    EXPECT_EQ(game.ballsPottedArray, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(game.ballPottedInThisTurn, c.assigned || c.first > 8);
  }
}

TEST(RuleComponents, SceneFilesCanPlaceTheBallAndPocketBehaviours) {
  ComponentRegistry registry;
  registerRuleComponents(registry);
  Scene scene;
  Node& node = scene.createNode("holesSoundTrigger");
  const ComponentType* trigger = registry.find("holesTrigger");
  ASSERT_NE(trigger, nullptr);
  auto& created = static_cast<holesTrigger&>(trigger->create(node));
  PropertyReader reader(scene, nullptr);
  ASSERT_TRUE(trigger->properties.at("onlyForSound")(created, true, reader));
  EXPECT_TRUE(created.onlyForSound);
  EXPECT_NE(registry.find("rotateBall"), nullptr);
  EXPECT_NE(registry.find("eachHolesForce"), nullptr);
}

}  // namespace
}  // namespace baize
