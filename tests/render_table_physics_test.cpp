// The table's colliders as a shot meets them: cushions send balls back, pockets take them in,
// casts see cushions and the bounding box, and the rack rests untouched.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"
#include "scene/table_scene.h"
#include "support/headless_app.h"

namespace baize {
namespace {

// Notes the names of the objects that enter its trigger.
class EntryLog : public Behaviour {
 public:
  // Keeps a reference, so the vector must outlive every step in which the trigger can still fire.
  explicit EntryLog(std::vector<std::string>& log) : log_(log) {}
  std::string_view typeName() const override { return "EntryLog"; }

 protected:
  void onTriggerEnter(Collider& other) override { log_.push_back(other.name()); }

 private:
  std::vector<std::string>& log_;
};

// Builds the whole table scene in a fresh headless app for each test. The app member has to stay
// above scene, because members are built in declaration order and scene is built from
// app.engine().
class TablePhysicsTest : public ::testing::Test {
 protected:
  TablePhysicsTest() : scene(buildTableScene(app.engine())) {}
  // Balls are numbered from 1 but stored from 0, so ball(1) is balls[0].
  Node& ball(int number) { return *scene.balls.balls[number - 1]; }
  RigidBody& body(Node& node) { return *node.getComponent<RigidBody>(); }
  testing::HeadlessApp app;
  TableScene scene;
};

TEST_F(TablePhysicsTest, TheRackRestsWhereItWasLaid) {
  std::vector<glm::vec3> before;
  for (int n = 1; n <= 15; ++n) before.push_back(ball(n).position());
  app.step(60);
  for (int n = 1; n <= 15; ++n) EXPECT_LT(glm::length(ball(n).position() - before[n - 1]), 1e-3f) << n;
}

TEST_F(TablePhysicsTest, ABallSentAtASideCushionComesBack) {
  Node& cue = *scene.balls.cueBall;
  body(cue).setVelocity({20.0f, 0.0f, 0.0f});
  float furthest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    app.step();
    // The largest x is kept because the ball should be on its way back by the last frame, when its
    // position no longer shows how far it got.
    furthest = std::max(furthest, cue.position().x);
  }
  EXPECT_LT(body(cue).velocity().x, 0.0f);
  // The play area bounds ball centres, and the 0.05 allows a slight overshoot into the cushion.
  EXPECT_LT(furthest, tableGeometry().playAreaHalfExtents.x + 0.05f);
  EXPECT_NEAR(cue.position().y, tableGeometry().ballCentreHeight, 1e-4f);
}

TEST_F(TablePhysicsTest, TheGuidesCastMeetsTheCushionNoseSquarely) {
  CastHit hit;
  const glm::vec3 from = tableGeometry().cueBallStart;
  ASSERT_TRUE(app.engine().physics.sphereCast(from, 0.49f, {1, 0, 0}, hit, 100.0f, 1u << layers::kTableSides));
  EXPECT_EQ(hit.collider->tag(), "colSideTag");
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  // The distance is the travel of the sphere's centre, so its radius comes off: from x 0 to a nose
  // at about 12, that is about 11.51.
  EXPECT_NEAR(hit.distance, tableGeometry().cushionNoseHalfExtents.x - 0.49f, 1e-2f);
}

TEST_F(TablePhysicsTest, ABallFreedOverAPocketDropsThroughItsTriggers) {
  std::vector<std::string> drops;
  std::vector<std::string> sounds;
  Node& pocket = *app.scene().find("table/pockets/pocket3");
  pocket.find("holesTrigger")->addComponent<EntryLog>(drops);
  pocket.find("holesSoundTrigger")->addComponent<EntryLog>(sounds);
  // Ball 1 rolls into the corner at +x,+z with its plane lock released, as a pocket's pull does.
  Node& one = ball(1);
  one.setPosition({10.0f, tableGeometry().ballCentreHeight, 23.0f});
  body(one).setConstraints(constraint::kFreezeRotation);
  body(one).setVelocity(glm::normalize(glm::vec3(1, 0, 1)) * 6.0f);
  for (int i = 0; i < 120 && drops.empty(); ++i) {
    body(one).addForce({0, -60, 0});
    app.step();
  }
  EXPECT_EQ(drops, std::vector<std::string>{"1"});
  // The loop stops at the first drop, so this also requires the sound trigger to be met no later
  // than the step that enters the drop trigger.
  EXPECT_EQ(sounds, std::vector<std::string>{"1"});
  EXPECT_LT(one.position().y, tableGeometry().bedHeight);
}

TEST_F(TablePhysicsTest, TheBoundingBoxAnswersCastsFromOutsideOnly) {
  CastHit hit;
  const glm::vec3 cue = tableGeometry().cueBallStart;
  const glm::vec3 behind = cue - glm::vec3(0, 0, 100);
  // The ray runs from z -113.25 to z -13.25 at most, so it starts outside the box and meets the
  // face on the -z side.
  ASSERT_TRUE(app.engine().physics.raycast(behind, {0, 0, 1}, hit, 100.0f, 1u << layers::kBoundingBox));
  EXPECT_NEAR(hit.point.z, -tableGeometry().boundingBoxHalfExtents.z, 1e-3f);
  // Casts choose layers by mask, so the box can answer the ray above and still let the balls pass
  // through it.
  EXPECT_FALSE(app.engine().physics.layersCollide(layers::kBoundingBox, layers::kBalls));
}

}  // namespace
}  // namespace baize
