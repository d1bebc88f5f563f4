// The behaviour on a pocket's pull trigger: frees an entering ball's height and draws it in.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/behaviour.h"

namespace baize {

class RigidBody;

class eachHolesForce : public Behaviour {
 public:
  // The name scene files give this behaviour.
  static constexpr std::string_view kTypeName = "eachHolesForce";
  std::string_view typeName() const override { return kTypeName; }

  // The trigger's world position: the ball is pulled toward it in x and z.
  glm::vec3 thisPosition{0.0f};
  // The number in the object's name "Capsule<number>"; 1 and 4 steer fast balls in.
  int thisTriggerNumber = 0;
  // The body of the ball that entered last.
  Handle<RigidBody> targetRigidbody;

  // At or above this speed a ball is steered (triggers 1 and 4) or left to the physics.
  static constexpr float kFastBallSpeed = 6;
  // Least and most impulse drawing a slower ball in.
  static constexpr float kMinPull = 2.5f;
  static constexpr float kMaxPull = 3.1f;

 protected:
  void start() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace baize
