// Conversions between the game's maths types and Bullet's, and the tags on Bullet objects (internal).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace baize::physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The user index of a Bullet object tells what its user pointer is.
constexpr int kBodyObject = 1;      // a RigidBody
constexpr int kColliderObject = 2;  // a Collider with an object of its own

}  // namespace baize::physics_detail
