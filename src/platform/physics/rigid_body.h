// A rigid body on a scene node: mass, velocity, forces, the kinematic flag and position locks.
#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/scene/component.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace baize {

class Collider;
class PhysicsWorld;

// Bits of `RigidBody::constraints`: a set bit freezes that axis of motion.
namespace constraint {
constexpr int kNone = 0;
constexpr int kFreezePositionX = 2;
constexpr int kFreezePositionY = 4;
constexpr int kFreezePositionZ = 8;
constexpr int kFreezeRotationX = 16;
constexpr int kFreezeRotationY = 32;
constexpr int kFreezeRotationZ = 64;
constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
constexpr int kFreezeAll = kFreezePosition | kFreezeRotation;
}  // namespace constraint

// How `RigidBody::addForce` applies its vector.
enum class ForceMode {
  Force,           // continuous force over the coming physics step, mass-dependent
  Acceleration,    // continuous acceleration over the coming physics step
  Impulse,         // instantaneous change of momentum
  VelocityChange,  // instantaneous change of velocity
};

// A body moved by the physics world. Its shape is made of the colliders on the same node; the node
// follows the body after every physics step, and moving the node moves the body.
class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;
  std::string_view typeName() const override { return "RigidBody"; }

  // Mass in the game's units; at least 0.0001.
  float mass() const { return mass_; }
  void setMass(float mass);

  // Linear velocity, units per second; frozen axes stay zero.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  // Angular velocity, radians per second about the world axes.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& velocity);

  // A kinematic body is frozen where its node puts it, unaffected by contacts and forces.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);

  // Frozen axes, a combination of the `constraint` bits (4 freezes the vertical position).
  int constraints() const { return constraints_; }
  void setConstraints(int constraints);

  // Whether the world's gravity pulls this body (on by default).
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  // Adds a force or impulse through the centre of mass (see ForceMode).
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  // The body's world position, as the last physics step left it or the node last set it.
  glm::vec3 position() const;

  // The solid colliders that make up the body's shape, in the order they joined.
  const std::vector<Collider*>& colliders() const { return colliders_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  // Builds the Bullet body from the node and its colliders, or rebuilds it after they changed.
  void rebuild();
  void applyMotionSettings();
  void releaseBullet();

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;
  std::vector<Collider*> colliders_;
  std::uint64_t syncedVersion_ = 0;
  // The pose last written to the node, so that a step that did not move the body leaves it alone.
  glm::vec3 writtenOrigin_{0.0f};
  glm::mat3 writtenBasis_{0.0f};
  glm::vec3 builtScale_{1.0f};
  int builtLayer_ = 0;
  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = constraint::kNone;
  glm::vec3 velocity_{0.0f};  // kept while the body is out of the world
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace baize
