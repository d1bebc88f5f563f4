// Transforms in the game's convention (left-handed, y up, degrees) and the node hierarchy.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/rotation.h"
#include "platform/scene/scene.h"

namespace baize {
namespace {

// Compares each component by absolute difference. The default suits positions and unit vectors;
// angles in degrees that went through a quaternion are given a wider 1e-2 by their callers.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
  glm::vec3 euler;
  glm::vec3 forward;
  glm::vec3 right;
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, ForwardAndRightFollowTheAngles) {
  Scene scene;
  Node& n = scene.createNode("n");
  n.setEulerAngles(GetParam().euler);
  expectNear(n.forward(), GetParam().forward);
  expectNear(n.right(), GetParam().right);
}

// Sine and cosine of 30 degrees, for the last row of the table. Tilting +z down by 30 gives (0,
// -0.5, 0.866), and a heading of 90 then swings the z part onto x: (0.866, -0.5, 0).
const float kS30 = 0.5f;
const float kC30 = 0.8660254f;

INSTANTIATE_TEST_SUITE_P(Table, EulerConvention,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                                           // A positive heading takes +z toward +x seen from above.
                                           EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                                           EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}},
                                           // A positive pitch tilts the forward down.
                                           EulerCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
                                           // A positive roll lifts the right.
                                           EulerCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},
                                           // Pitch applies before heading: an orbit that tilts, then turns.
                                           EulerCase{{30, 90, 0}, {kC30, -kS30, 0}, {0, 0, -1}}));

TEST(EulerConvention, ComposesZThenXThenYAboutFixedAxes) {
  // Three different angles that are not zero make the order of the turns visible; with a single
  // angle, any order would give the same result.
  const glm::vec3 e(10, 20, 30);
  // The rightmost matrix acts on the vector first, so reading from the right gives z, then x, then
  // y.
  const glm::mat4 expected = glm::rotate(glm::mat4(1), glm::radians(e.y), glm::vec3(0, 1, 0)) *
                             glm::rotate(glm::mat4(1), glm::radians(e.x), glm::vec3(1, 0, 0)) *
                             glm::rotate(glm::mat4(1), glm::radians(e.z), glm::vec3(0, 0, 1));
  const glm::vec3 v(0.3f, -0.7f, 0.2f);
  expectNear(eulerToQuat(e) * v, glm::vec3(expected * glm::vec4(v, 0)));
}

// Angles are compared after a trip through a quaternion, which keeps the orientation and not the
// numbers that were set. So -10 reads back as 350 and 370 as 10.
TEST(EulerConvention, AnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  for (const Case& c :
       {Case{{30, 45, 0}, {30, 45, 0}}, Case{{-10, -90, 0}, {350, 270, 0}}, Case{{0, 0, -30}, {0, 0, 330}},
        Case{{10, 370, 5}, {10, 10, 5}}, Case{{20, 200, 40}, {20, 200, 40}}}) {
    SCOPED_TRACE(::testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
    expectNear(quatToEuler(eulerToQuat(c.set)), c.read, 1e-2f);
  }
}

// At a pitch of 90 the heading and roll axes lie on one line, so the orientation cannot tell the
// two apart. The reading must give the whole turn to the heading, here 30.
TEST(EulerConvention, StraightDownKeepsTheHeading) {
  const glm::vec3 e = quatToEuler(eulerToQuat({90, 30, 0}));
  EXPECT_NEAR(e.x, 90, 1e-2f);
  EXPECT_NEAR(e.y, 30, 1e-2f);
}

TEST(Transform, LookAtPointsForwardAndKeepsUp) {
  Scene scene;
  Node& n = scene.createNode("cam");
  n.setPosition({0, 10, 0});
  n.lookAt({10, 10, 0});
  expectNear(n.forward(), {1, 0, 0});
  expectNear(n.up(), {0, 1, 0});
  n.lookAt({0, 0, 10});
  // The target is 10 below and 10 ahead, 45 degrees down. The dot product of two unit vectors
  // reaches 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(n.forward(), glm::normalize(glm::vec3(0, -10, 10))), 1.0f, 1e-5f);
  EXPECT_GT(n.up().y, 0.0f);
}

TEST(Transform, WorldPoseComposesDownTheHierarchy) {
  Scene scene;
  Node& parent = scene.createNode("parent");
  parent.setLocalPosition({1, 2, 3});
  parent.setLocalEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  Node& child = parent.createChild("child");
  child.setLocalPosition({0, 0, 1});
  // The child's +z, turned by the parent's heading to +x and doubled.
  expectNear(child.position(), {3, 2, 3});
  // The new place is (0, 0, 4) from the parent. The parent's right points along -z, so that offset
  // is -4 along its own x, and dividing by the scale of 2 gives -2.
  child.setPosition({1, 2, 7});
  expectNear(child.localPosition(), {-2, 0, 0});
  expectNear(child.inverseTransformPoint(child.transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  Scene scene;
  Node& a = scene.createNode("a");
  a.setPosition({5, 1, -2});
  a.setEulerAngles({0, 45, 0});
  a.setLocalScale({2, 2, 2});
  Node& b = scene.createNode("b");
  b.setPosition({10, 0, 0});
  b.setEulerAngles({30, 60, 10});
  b.setLocalScale({1.5f, 1.5f, 1.5f});

  // Keeping the world pose means working out new local values: the scale, for one, must become 1.5
  // / 2 = 0.75 under a parent scaled by 2. The scales are uniform, so the turned parent adds no
  // skew.
  b.setParent(&a, true);
  EXPECT_EQ(b.parent(), &a);
  expectNear(b.position(), {10, 0, 0});
  expectNear(b.eulerAngles(), {30, 60, 10}, 1e-2f);
  expectNear(b.lossyScale(), {1.5f, 1.5f, 1.5f});

  // Read before the next call, which changes the parent. A null parent means the scene's root, and
  // with false the local numbers stay, so they become the world position.
  const glm::vec3 local = b.localPosition();
  b.setParent(nullptr, false);
  EXPECT_EQ(b.parent(), &scene.root());
  expectNear(b.position(), local);
}

TEST(Transform, RotateWorldTurnsAboutTheWorldAxes) {
  Scene scene;
  Node& n = scene.createNode("ball");
  n.setEulerAngles({0, 90, 0});
  // The heading has already turned the node's forward onto world x, so a turn about that axis
  // leaves it alone and only moves up from +y to +z. A turn about the node's own x would tip the
  // forward down instead.
  n.rotateWorld({90, 0, 0});  // about world x, whatever the node's own heading
  expectNear(n.forward(), {1, 0, 0});
  expectNear(n.up(), {0, 0, 1});
}

TEST(Hierarchy, FindsByPathFromTheRootAndFromANode) {
  Scene scene;
  Node& canvas = scene.createNode("Canvas");
  Node& all = canvas.createChild("AllParent");
  Node& menu = all.createChild("MainMenu");
  all.createChild("MainMenu");  // a second of the same name: the first wins
  EXPECT_EQ(scene.find("Canvas/AllParent/MainMenu"), &menu);
  EXPECT_EQ(canvas.find("AllParent/MainMenu"), &menu);
  EXPECT_EQ(scene.find("Canvas"), &canvas);
  EXPECT_EQ(scene.find("Canvas/Missing/MainMenu"), nullptr);
  // A path starts at a child of the root and is followed step by step, so a name deeper in the
  // tree is not found by itself.
  EXPECT_EQ(scene.find("AllParent"), nullptr);
  EXPECT_EQ(menu.path(), "Canvas/AllParent/MainMenu");
}

TEST(Hierarchy, SiblingIndexSetsDrawingOrder) {
  Scene scene;
  Node& p = scene.createNode("p");
  Node& a = p.createChild("a");
  Node& b = p.createChild("b");
  Node& c = p.createChild("c");
  // The order becomes c, a, b, which puts b at index 2. Moving a to the end then gives c, b, a.
  c.setAsFirstSibling();
  EXPECT_EQ(p.child(0), &c);
  EXPECT_EQ(b.siblingIndex(), 2);
  a.setAsLastSibling();
  EXPECT_EQ(p.child(2), &a);
  EXPECT_EQ(c.siblingIndex(), 0);
}

TEST(Hierarchy, ParentingUnderOwnDescendantIsRefused) {
  Scene scene;
  Node& a = scene.createNode("a");
  Node& b = a.createChild("b");
  // Accepting this would make a and b each other's parent and cut both off from the root. The call
  // leaves the tree as it was.
  a.setParent(&b);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(a.parent(), &scene.root());
}

}  // namespace
}  // namespace baize
