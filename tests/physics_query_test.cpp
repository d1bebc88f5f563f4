// Sphere casts, ray casts and overlap tests: what they report and what they skip.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/physics_table.h"

namespace baize {
namespace {

// Gives the mask with only that layer's bit set, so masks combine with |. The layer must be 0 to
// 31, as a larger shift is undefined.
constexpr std::uint32_t maskOf(int layer) { return 1u << layer; }

// No test here runs a physics step, so the queries have to work from nodes exactly as they were
// just placed.
class PhysicsQuery : public ::testing::Test, protected testing::PhysicsTable {
 protected:
  Node& ball(const std::string& name, const glm::vec3& at, int layer = 8) {
    Node& n = sphere(name, at, {}, layer);
    n.getComponent<RigidBody>()->setConstraints(constraint::kFreezePositionY);
    return n;
  }
  // The default layer differs from ball()'s, so a mask can tell a box from a ball in the same
  // place.
  Node& box(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 9) {
    return block(name, at, size, {}, layer);
  }
  // Each cast overwrites this one record, so read it before casting again.
  CastHit hit;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The values index the names and layers arrays in the cast test, so all three must keep the same
// order.
enum class Target { Ball, Box, Mesh };

// The point lies on the target's surface, but the distance is how far the cast's centre travels.
// For a sphere straight at a face it is therefore shorter by the radius: 3.5 to a face 4 away with
// radius 0.5.
struct CastCase {
  const char* name;
  Target target;
  glm::vec3 origin;
  glm::vec3 direction;
  float radius;  // 0 casts a ray
  glm::vec3 point;
  glm::vec3 normal;
  float distance;
};

TEST_F(PhysicsQuery, CastsReportPointNormalAndDistance) {
  // Half-ball hit: the centres are 0.5 apart sideways and 1 apart at contact, so sqrt(1 - 0.25) =
  // 0.866 remains along the cast. The sphere stops at z = 5 - 0.866 = 4.134, and the contact point
  // is half way between the centres.
  const float s = std::sqrt(0.75f);
  const CastCase cases[] = {
      {"ray at a ball", Target::Ball, {0, 0, 0}, {0, 0, 1}, 0, {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
      {"sphere at a ball, full", Target::Ball, {0, 0, 0}, {0, 0, 1}, 0.49f, {0, 0, 4.5f}, {0, 0, -1}, 4.01f},
      {"sphere at a ball, half",
       Target::Ball,
       {0.5f, 0, 0},
       {0, 0, 1},
       0.5f,
       {0.25f, 0, 5 - 0.5f * s},
       {0.5f, 0, -s},
       5 - s},
      {"ray at a box face", Target::Box, {0, 0, 0}, {0, 0, 1}, 0, {0, 0, 4}, {0, 0, -1}, 4},
      {"sphere at a box face", Target::Box, {0.3f, 0, 0}, {0, 0, 1}, 0.5f, {0.3f, 0, 4}, {0, 0, -1}, 3.5f},
      {"sphere at a box side", Target::Box, {-5, 0, 5}, {1, 0, 0}, 0.5f, {-1, 0, 5}, {-1, 0, 0}, 3.5f},
      {"ray down onto a mesh", Target::Mesh, {1, 10, 1}, {0, -1, 0}, 0, {1, -3, 1}, {0, 1, 0}, 13},
      {"sphere down onto a mesh", Target::Mesh, {1, 10, 1}, {0, -1, 0}, 0.5f, {1, -3, 1}, {0, 1, 0}, 12.5f},
  };
  ball("target", {0, 0, 5});
  // The wall encloses the ball, so each case needs its layer mask to reach the intended target.
  box("wall", {0, 0, 5}, {2, 2, 2});
  Node& bed = engine.scene.createNode("bed");
  bed.setLayer(10);
  bed.setPosition({0, -3, 0});
  // Both triangles are wound so that their normals point up. They share the diagonal x = z, and
  // the casts come down at x = 1, z = 1, right on that seam, so a gap there would show as a miss.
  bed.addComponent<MeshCollider>(std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                 std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  const char* names[] = {"target", "wall", "bed"};
  const int layers[] = {8, 9, 10};
  for (const CastCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t mask = maskOf(layers[static_cast<int>(c.target)]);
    // A radius of 0 selects the ray.
    const bool found = c.radius > 0 ? engine.physics.sphereCast(c.origin, c.radius, c.direction, hit, 100, mask)
                                    : engine.physics.raycast(c.origin, c.direction, hit, 100, mask);
    // Stops here on a miss, since hit.collider would be null on the next line.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->name(), names[static_cast<int>(c.target)]);
    expectNear(hit.point, c.point, 2e-3f, "point");
    expectNear(hit.normal, c.normal, 2e-3f, "normal");
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
  }
}

TEST_F(PhysicsQuery, CastFromInsideBallsSkipsThemAndFindsTheNextOne) {
  Node& cue = ball("cueBall", {0, 0, 0});
  ball("touching", {0, 0, 0.95f});  // overlaps the cast sphere where it starts
  ball("7", {0, 0, 6});
  // No mask is given, so the cue ball itself is also a candidate and must be skipped because the
  // cast starts inside it.
  ASSERT_TRUE(engine.physics.sphereCast(cue.position(), 0.49f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->name(), "7");
  // The cast stops when the centres are 0.49 + 0.5 = 0.99 apart.
  EXPECT_NEAR(hit.distance, 6 - 0.99f, 2e-3f);
  ASSERT_TRUE(engine.physics.raycast(cue.position(), {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->name(), "touching");  // a ray leaves the ball it starts in, then meets the next
}

TEST_F(PhysicsQuery, LayerMaskChoosesWhatACastCanHit) {
  ball("near", {0, 0, 3}, 9);
  ball("far", {0, 0, 6}, 8);
  // The near ball stands directly in the path, but its layer is not in the mask, so it must not
  // block the cast.
  ASSERT_TRUE(engine.physics.sphereCast({0, 0, 0}, 0.49f, {0, 0, 1}, hit, 100, maskOf(8)));
  EXPECT_EQ(hit.collider->name(), "far");
  ASSERT_TRUE(engine.physics.sphereCast({0, 0, 0}, 0.49f, {0, 0, 1}, hit, 100, maskOf(8) | maskOf(9)));
  EXPECT_EQ(hit.collider->name(), "near");
  EXPECT_FALSE(engine.physics.sphereCast({0, 0, 0}, 0.49f, {0, 0, 1}, hit, 100, maskOf(3)));
  EXPECT_EQ(hit.collider, nullptr) << "a miss leaves an empty record";
  // The far ball would be reached only after 6 - 0.99 = 5.01 units, beyond the length of 2.
  EXPECT_FALSE(engine.physics.sphereCast({0, 0, 0}, 0.49f, {0, 0, 1}, hit, 2, maskOf(8)))
      << "nothing within the cast's length";
}

TEST_F(PhysicsQuery, CastSeesANodeMovedSinceTheLastStep) {
  Node& target = ball("3", {0, 0, 5});
  target.setPosition({4, 0, 0});
  // The ray runs along x and would miss the ball's old place at z = 5, so a hit proves the new
  // position is used; 4 less the radius gives 3.5.
  ASSERT_TRUE(engine.physics.raycast({0, 0, 0}, {1, 0, 0}, hit, 100));
  EXPECT_EQ(hit.collider->name(), "3");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  target.setActive(false);
  EXPECT_FALSE(engine.physics.raycast({0, 0, 0}, {1, 0, 0}, hit, 100)) << "an inactive ball is off the table";
}

TEST_F(PhysicsQuery, TriggersAreSeenUnlessTurnedOff) {
  Node& pocket = box("holesTrigger", {0, 0, 5}, {2, 2, 2}, 8);
  pocket.getComponent<BoxCollider>()->setTrigger(true);
  EXPECT_TRUE(engine.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  // The switch belongs to this engine's physics world and covers overlap tests as well as casts.
  engine.physics.queriesHitTriggers = false;
  EXPECT_FALSE(engine.physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  // The sphere sits at the centre of the box, so only the switch can make this false.
  EXPECT_FALSE(engine.physics.checkSphere({0, 0, 5}, 0.5f));
}

TEST_F(PhysicsQuery, OverlapSphereFindsWhatItOverlapsNotWhatItTouches) {
  ball("1", {0, 0, 0});
  ball("2", {3, 0, 0}, 9);
  EXPECT_FALSE(engine.physics.checkSphere({1.0f, 0, 0}, 0.5f)) << "touching ball 1 exactly";
  // The centres are 0.9 apart, less than the radii's sum of 1, so ball 1 overlaps; ball 2 is 2.1
  // away.
  const std::vector<Collider*> found = engine.physics.overlapSphere({0.9f, 0, 0}, 0.5f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "1");
  // Both balls are 1.5 from the centre, within 1.2 + 0.5 = 1.7. The mask on the next line then
  // leaves only ball 2.
  EXPECT_EQ(engine.physics.overlapSphere({1.5f, 0, 0}, 1.2f).size(), 2u);
  EXPECT_EQ(engine.physics.overlapSphere({1.5f, 0, 0}, 1.2f, maskOf(9)).size(), 1u);
}

}  // namespace
}  // namespace baize
