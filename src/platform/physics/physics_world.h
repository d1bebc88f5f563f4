// The physics world of one running game: Bullet stepping, node synchronisation, contact and
// trigger events, and the casts and overlap tests the game asks.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/app/time.h"
#include "platform/physics/collision.h"

class btCollisionObject;
class btCollisionWorld;

namespace baize {

class Collider;
class RigidBody;

// One per engine (`Engine::physics`); bodies and colliders join it as their nodes become active.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Acceleration of every body that uses gravity, units per second squared.
  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& gravity);

  // Bullet steps inside one physics step (at least 1; 4 by default).
  int subSteps() const { return subSteps_; }
  void setSubSteps(int count);

  // Whether colliders on layers `a` and `b` touch each other (all pairs do by default).
  bool layersCollide(int a, int b) const;
  void setLayerCollision(int a, int b, bool collide);

  // Casts and overlaps see trigger colliders too unless this is false.
  bool queriesHitTriggers = true;

  // Runs one physics step of `dt` seconds: takes moved nodes into the world, sub-steps, moves the
  // nodes of bodies, then hands contact and trigger events that began to the nodes' behaviours.
  void step(float dt = Time::fixedDeltaTime);

  // Sweeps a sphere of `radius` from `origin` along `direction` up to `maxDistance` against the
  // colliders on the layers of `layerMask`; fills `hit` with the first contact and returns true,
  // or clears `hit` and returns false. Colliders the sphere already overlaps at its origin are
  // skipped.
  bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, CastHit& hit, float maxDistance,
                  std::uint32_t layerMask = kAllLayers);
  // The same with a ray; colliders that contain the origin are skipped.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, CastHit& hit, float maxDistance,
               std::uint32_t layerMask = kAllLayers);
  // Whether any collider on the layers of `layerMask` overlaps the sphere.
  bool checkSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers);
  // The colliders on the layers of `layerMask` that overlap the sphere, in the world's order.
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers);

  // Takes nodes moved since the last step into the world (every step and query does this itself).
  void syncTransforms();

  // Bodies and colliders currently in the world.
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;

 private:
  friend class RigidBody;
  friend class Collider;
  struct Impl;

  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  // Puts a body back into the world after its flags, shape or layer changed.
  void refreshBody(RigidBody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addObject(Collider& collider);
  void removeObject(Collider& collider);
  btCollisionWorld& collisionWorld();
  // Takes moved nodes into the world; colliders that meet nothing only on `queryLayers`.
  void syncMoved(std::uint32_t queryLayers);
  void writeBack(RigidBody& body);
  // Bullet objects within `radius` of `center` (closer than `slack` counts as overlapping).
  void overlapping(const glm::vec3& center, float radius, std::uint32_t layerMask, float slack,
                   std::vector<const btCollisionObject*>& out, std::vector<Collider*>* colliders);

  std::unique_ptr<Impl> impl_;
  int subSteps_ = 4;
  std::vector<const btCollisionObject*> queryScratch_;  // reused by every query
};

}  // namespace baize
