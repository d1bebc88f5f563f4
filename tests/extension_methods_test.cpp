// The shared helpers: the critically damped spring in its three forms, ping-pong and the
// one-component placement setters.
#include "core/extension_methods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace baize {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the scalar spring for `frames` frames and returns where it got to.
float springFor(float from, float to, float smoothTime, int frames, float* velocityOut = nullptr) {
  float x = from;
  float v = 0;
  for (int i = 0; i < frames; ++i) x = smoothDamp(x, to, v, smoothTime, kFrame);
  if (velocityOut) *velocityOut = v;
  return x;
}

struct SpringCase {
  const char* what;
  float from, to, smoothTime;
  int frames;
  float expectedNear, tolerance;
};

TEST(CriticallyDampedSpring, ApproachesItsTargetAtTheRateOfItsSmoothingTime) {
  const SpringCase cases[] = {
      // After one smoothing time a critically damped spring has covered about 59 % of the way.
      {"one smoothing time", 0, 10, 0.5f, 30, 5.9f, 0.2f},
      {"half a second at 0.05 s is there", 0, 90, 0.05f, 30, 90.0f, 0.01f},
      {"downwards the same", 10, 0, 0.5f, 30, 4.1f, 0.2f},
      {"no time passes, nothing moves", 3, 7, 0.3f, 0, 3.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(springFor(c.from, c.to, c.smoothTime, c.frames), c.expectedNear, c.tolerance) << c.what;
  }
}

TEST(CriticallyDampedSpring, NeverPassesItsTargetAndSettlesOnIt) {
  float x = 0;
  float v = 0;
  for (int i = 0; i < 600; ++i) {
    x = smoothDamp(x, 1, v, 0.15f, kFrame);
    ASSERT_LE(x, 1.0f) << "frame " << i;
  }
  EXPECT_NEAR(x, 1.0f, 1e-6f);
  EXPECT_NEAR(v, 0.0f, 1e-5f);

  // A spring still moving fast towards a target just ahead lands on it instead of flying past.
  float fast = 200;
  EXPECT_EQ(smoothDamp(0.99f, 1.0f, fast, 0.3f, kFrame), 1.0f);
  EXPECT_EQ(fast, 0.0f);
}

TEST(CriticallyDampedSpring, AZeroSmoothingTimeSnapsInsteadOfBreaking) {
  float v = 0;
  const float x = smoothDamp(0, 5, v, 0, kFrame);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_NEAR(x, 5.0f, 1e-3f);
}

TEST(CriticallyDampedSpring, AnglesGoTheShortestWayRound) {
  struct AngleCase {
    float from, to;
    int direction;  // +1 the angle grows, -1 it shrinks
  };
  const AngleCase cases[] = {{350, 10, +1}, {10, 350, -1}, {0, 90, +1}, {720, 5, +1}, {-170, 170, -1}};
  for (const auto& c : cases) {
    float v = 0;
    const float next = smoothDampAngle(c.from, c.to, v, 0.05f, kFrame);
    EXPECT_EQ(next > c.from ? 1 : -1, c.direction) << c.from << " -> " << c.to;
  }
  // Settled, the heading equals the target up to whole turns; the result is not wrapped.
  float x = 350;
  float v = 0;
  for (int i = 0; i < 120; ++i) x = smoothDampAngle(x, 10, v, 0.05f, kFrame);
  EXPECT_NEAR(x, 370.0f, 1e-3f);
}

TEST(CriticallyDampedSpring, VectorsMoveAsAWholeAndNeverPassTheTarget) {
  glm::vec3 x(0, 0, 0);
  glm::vec3 v(0);
  const glm::vec3 target(3, 0, -4);
  x = smoothDamp(x, target, v, 0.3f, kFrame);
  // Moving as a whole, the step points straight at the target.
  EXPECT_NEAR(glm::dot(glm::normalize(x), glm::normalize(target)), 1.0f, 1e-5f);
  for (int i = 0; i < 600; ++i) x = smoothDamp(x, target, v, 0.3f, kFrame);
  EXPECT_LT(glm::length(x - target), 1e-5f);

  // Thrown past the target, the vector lands on it and stops.
  glm::vec2 p(0.99f, 0);
  glm::vec2 pv(300, 0);
  p = smoothDamp(p, glm::vec2(1, 0), pv, 0.3f, kFrame);
  EXPECT_EQ(p, glm::vec2(1, 0));
  EXPECT_EQ(pv, glm::vec2(0));
}

TEST(PingPong, RisesToItsLengthAndFallsBack) {
  const struct {
    float t, length, expected;
  } cases[] = {{0, 1.8f, 0},    {0.9f, 1.8f, 0.9f}, {1.8f, 1.8f, 1.8f},  {2.7f, 1.8f, 0.9f},
               {3.6f, 1.8f, 0}, {4.5f, 1.8f, 0.9f}, {-0.5f, 1.8f, 0.5f}, {5, 0, 0}};
  for (const auto& c : cases) EXPECT_NEAR(pingPong(c.t, c.length), c.expected, 1e-4f) << c.t;
}

TEST(ExtensionMethods, EachSetterChangesOneComponentAndKeepsTheRest) {
  Scene scene;
  Node& parent = scene.createNode("parent");
  parent.setEulerAngles({0, 30, 0});
  Node& node = scene.createNode("node", &parent);
  node.setLocalPosition({1, 2, 3});
  node.setLocalEulerAngles({10, 20, 30});
  node.setLocalScale({2, 3, 4});

  ExtensionMethods::SetLocalPositionY(node, 7);
  EXPECT_EQ(node.localPosition(), glm::vec3(1, 7, 3));

  ExtensionMethods::SetScaleX(node, 5);
  EXPECT_EQ(node.localScale(), glm::vec3(5, 3, 4));

  ExtensionMethods::SetLocalEulerAnglesZ(node, 45);
  const glm::vec3 local = node.localEulerAngles();
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, 20, 1e-3f);
  EXPECT_NEAR(local.z, 45, 1e-3f);

  // World angles: the heading is set in the world, under a turned parent.
  const glm::vec3 before = node.eulerAngles();
  ExtensionMethods::SetEulerAnglesY(node, 100);
  const glm::vec3 after = node.eulerAngles();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, 100, 1e-3f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
}

}  // namespace
}  // namespace baize
