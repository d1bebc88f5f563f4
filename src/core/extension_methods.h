// Small shared helpers of the game: one-component placement setters, moving a marker, the critically damped
// spring in its scalar, angle and vector forms, and ping-pong.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace baize {

class Node;

// Setters that replace one component of a node's placement and keep the others.
class ExtensionMethods {
 public:
  // Sets y of the local position.
  static void SetLocalPositionY(Node& node, float y);
  // Sets y of the world Euler angles, degrees.
  static void SetEulerAnglesY(Node& node, float degrees);
  // Sets z of the local Euler angles, degrees.
  static void SetLocalEulerAnglesZ(Node& node, float degrees);
  // Sets x of the local scale.
  static void SetScaleX(Node& node, float x);
};

// `value` + `add`, stopping at the ends of an int's range instead of wrapping (a counter kept for
// years, or read from a file changed outside the game).
inline int saturatingAdd(int value, int add) {
  int sum = 0;
  if (!__builtin_add_overflow(value, add, &sum)) return sum;
  return add > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Moves `node` under `parent` as its first child, keeping its local placement (a marker following
// the choice it marks).
void moveUnderAsFirstChild(Node& node, Node& parent);

// One step of `current` approaching `target` with a critically damped spring of smoothing time
// `smoothTime` seconds over `dt` seconds; `velocity` is the spring's state kept between steps.
// It never overshoots: on passing the target it lands on it and stops.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The same for angles in degrees, going the shortest way round; the result is not wrapped.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);
// The same on whole vectors.
glm::vec2 smoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float dt);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

// A value rising from 0 to `length` and falling back as `t` grows, with period 2 × `length`.
float pingPong(float t, float length);

}  // namespace baize
