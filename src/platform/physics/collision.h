// What the physics world reports to the game: contacts that began, and the results of casts.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

namespace baize {

class Collider;
class RigidBody;

// Every layer, for casts and overlaps that should see everything.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// One point of a contact between two colliders, as seen by one of them.
struct ContactPoint {
  // World position, midway between the two surfaces.
  glm::vec3 point{0.0f};
  // Unit normal pointing from the other collider toward this one.
  glm::vec3 normal{0.0f};
  // Distance between the surfaces; negative while they overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A contact that began during the last physics step, handed to the behaviours of each side.
struct Collision {
  // The other collider.
  Collider* collider = nullptr;
  // The other collider's body, or null for a static collider.
  RigidBody* rigidBody = nullptr;
  // The other side's velocity minus this side's when the contact began, units per second.
  glm::vec3 relativeVelocity{0.0f};
  // The contact points, the first `contactCount` of them valid (at least one).
  std::array<ContactPoint, 4> contacts{};
  int contactCount = 0;

  // The first contact point.
  const ContactPoint& contact() const { return contacts[0]; }
};

// The first thing a cast met.
struct CastHit {
  // World position of the contact on the surface that was hit.
  glm::vec3 point{0.0f};
  // Unit surface normal of the thing hit at that point, facing the caster.
  glm::vec3 normal{0.0f};
  // How far the cast's origin travelled before contact, scene units.
  float distance = 0;
  Collider* collider = nullptr;
};

}  // namespace baize
