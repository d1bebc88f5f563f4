// The placement setters, moving a marker, the critically damped spring and ping-pong.
#include "core/extension_methods.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/node.h"

namespace baize {

// Node setters read a whole vector, change one component and write it back. The spring functions
// share one step: the scalar and vector forms run it and then stop on the target once it is
// passed, while the angle form first picks the shorter turn and hands over to the scalar form. The
// caller keeps the velocity between steps.
void ExtensionMethods::SetLocalPositionY(Node& node, float y) {
  glm::vec3 p = node.localPosition();
  p.y = y;
  node.setLocalPosition(p);
}

void ExtensionMethods::SetEulerAnglesY(Node& node, float degrees) {
  glm::vec3 e = node.eulerAngles();
  e.y = degrees;
  node.setEulerAngles(e);
}

void ExtensionMethods::SetLocalEulerAnglesZ(Node& node, float degrees) {
  glm::vec3 e = node.localEulerAngles();
  e.z = degrees;
  node.setLocalEulerAngles(e);
}

void ExtensionMethods::SetScaleX(Node& node, float x) {
  glm::vec3 s = node.localScale();
  s.x = x;
  node.setLocalScale(s);
}

void moveUnderAsFirstChild(Node& node, Node& parent) {
  node.setParent(&parent, false);
  // Comes after the reparenting, since sibling order counts among the new parent's children.
  node.setAsFirstSibling();
}

namespace {

// A smoothing time of 0 would divide by zero; the spring then just becomes very stiff.
constexpr float kMinSmoothTime = 0.0001f;

// The spring's decay over one step of k = ω·dt.
float springDecay(float k) { return 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k); }

template <class V>
V springStep(const V& current, const V& target, V& velocity, float smoothTime, float dt) {
  const float omega = 2.0f / std::max(kMinSmoothTime, smoothTime);
  const float e = springDecay(omega * dt);
  const V change = current - target;
  // Must use the old velocity, before the next line overwrites it. With smoothing time 2, dt 1,
  // current 0, target 1 and no velocity, q is -1, the decay about 0.368 and the result about 0.26.
  const V q = (velocity + omega * change) * dt;
  velocity = (velocity - omega * q) * e;
  return target + (change + q) * e;
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  const float next = springStep(current, target, velocity, smoothTime, dt);
  if ((target - current > 0.0f) == (next > target)) {
    velocity = 0.0f;
    return target;
  }
  return next;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // From 350 to 10, -340 becomes 20, so the spring heads for 370; exactly 180 stays positive.
  float delta = std::fmod(target - current, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return smoothDamp(current, current + delta, velocity, smoothTime, dt);
}

namespace {

template <class V>
V smoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float dt) {
  const V next = springStep(current, target, velocity, smoothTime, dt);
  // A positive dot product means the step went beyond the target along the line of approach;
  // sideways drift alone does not stop the spring.
  if (glm::dot(target - current, next - target) > 0.0f) {
    velocity = V(0.0f);
    return target;
  }
  return next;
}

}  // namespace

glm::vec2 smoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float dt) {
  return smoothDampVector(current, target, velocity, smoothTime, dt);
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  return smoothDampVector(current, target, velocity, smoothTime, dt);
}

float pingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  float r = std::fmod(t, 2.0f * length);
  // fmod keeps the sign of t, so negatives shift up one period: with length 2, t = -1 becomes 3
  // and gives 1.
  if (r < 0.0f) r += 2.0f * length;
  return length - std::fabs(r - length);
}

}  // namespace baize
