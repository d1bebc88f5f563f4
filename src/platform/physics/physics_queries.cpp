// Sphere casts, ray casts and overlap tests against layer masks.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace baize {

using physics_detail::kBodyObject;
using physics_detail::kColliderObject;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Surfaces closer than this at a cast's origin count as already touched and are skipped.
constexpr float kStartSlack = 1e-4f;

// The user index says which type the user pointer holds, so it must be checked before either cast.
// A collider with its own object ignores `child`; for a body `child` indexes its collider list.
// With three colliders, child 2 gives the third, while -1 or 3 falls back to the first. Null means
// an object of neither kind or a body without colliders.
Collider* colliderOf(const btCollisionObject* object, int child) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto& colliders = static_cast<RigidBody*>(object->getUserPointer())->colliders();
  if (colliders.empty()) return nullptr;
  return colliders[child >= 0 && child < static_cast<int>(colliders.size()) ? child : 0];
}

// Whether a query on `layerMask` looks at the object behind `proxy`.
bool wanted(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool hitTriggers) {
  // Only the object's own layer bit counts here, not its collision mask, so a layer set to collide
  // with nothing can still be queried. An object on layer 3 has group 8 and passes a mask of 12 (8
  // + 4) but not one of 4.
  if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask)) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  // Objects of neither kind are refused because colliderOf could not name a collider for them.
  return object->getUserIndex() == kBodyObject || object->getUserIndex() == kColliderObject;
}

// Gathers what the query sphere overlaps, each object once however many contact points it yields.
// The lists belong to the caller and must outlive the callback.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(std::uint32_t mask, bool triggers, float slack, std::vector<const btCollisionObject*>& objects,
                  std::vector<Collider*>* colliders)
      : mask(mask), triggers(triggers), slack(slack), objects(objects), colliders(colliders) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Distance is negative while surfaces overlap. With a slack of 0.0001 a point 0.00005 apart is
    // kept; with -0.0001 even one 0.00005 deep is dropped.
    if (p.getDistance() >= slack) return 0;
    // The query sphere is one of the two; the other is what it overlaps.
    const bool firstIsQuery = a->getCollisionObject() == query;
    // Bullet may pass the pair in either order, so `query` must be set before the test runs.
    const btCollisionObject* other = firstIsQuery ? b->getCollisionObject() : a->getCollisionObject();
    if (std::find(objects.begin(), objects.end(), other) == objects.end()) objects.push_back(other);
    if (!colliders) return 0;
    Collider* c = colliderOf(other, firstIsQuery ? indexB : indexA);
    // One body can add several colliders here although its object is listed once above.
    if (c && std::find(colliders->begin(), colliders->end(), c) == colliders->end()) colliders->push_back(c);
    return 0;
  }
  std::uint32_t mask;
  bool triggers;
  float slack;
  std::vector<const btCollisionObject*>& objects;
  std::vector<Collider*>* colliders;
  const btCollisionObject* query = nullptr;
};

// Compares whole Bullet objects: a body touched through one of its colliders is skipped with all
// of them.
bool skipped(const std::vector<const btCollisionObject*>& skip, const btBroadphaseProxy* proxy) {
  return std::find(skip.begin(), skip.end(), static_cast<const btCollisionObject*>(proxy->m_clientObject)) !=
         skip.end();
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers,
                const std::vector<const btCollisionObject*>& skip)
      : ClosestConvexResultCallback(from, to), mask(mask), triggers(triggers), skip(skip) {}
  // Skipped objects are refused before they are tested, so they cannot shorten the sweep and hide
  // something farther along.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(proxy, mask, triggers) && !skipped(skip, proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Must run before the base call, which lowers m_closestHitFraction to this hit's fraction.
    // With the closest at 0.6, a hit at 0.4 records its child first; after the base call the
    // comparison would be 0.4 < 0.4 and fail.
    if (result.m_hitFraction < m_closestHitFraction)
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  std::uint32_t mask;
  bool triggers;
  const std::vector<const btCollisionObject*>& skip;
  int child = -1;
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers,
              const std::vector<const btCollisionObject*>& skip)
      : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers), skip(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(proxy, mask, triggers) && !skipped(skip, proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // As in the sweep, the child is taken before the base class overwrites the closest fraction.
    if (result.m_hitFraction < m_closestHitFraction)
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  std::uint32_t mask;
  bool triggers;
  const std::vector<const btCollisionObject*>& skip;
  int child = -1;
};

// Turns a Bullet hit into the game's record, the normal facing back along the cast.
void fill(CastHit& hit, const btVector3& point, const btVector3& normal, float distance, Collider* collider,
          const glm::vec3& direction) {
  hit.point = toGlm(point);
  glm::vec3 n = toGlm(normal);
  const float length = glm::length(n);
  // `direction` must be of unit length, as it stands in for a normal of zero length.
  n = length > 0 ? n / length : -direction;
  if (glm::dot(n, direction) > 0) n = -n;
  hit.normal = n;
  hit.distance = distance;
  hit.collider = collider;
}

}  // namespace

// Tests a temporary sphere that is never added to the world. It does not synchronise moved nodes,
// so callers run syncMoved first. Both lists are emptied before use.
void PhysicsWorld::overlapping(const glm::vec3& center, float radius, std::uint32_t layerMask, float slack,
                               std::vector<const btCollisionObject*>& out, std::vector<Collider*>* colliders) {
  btSphereShape shape(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  out.clear();
  if (colliders) colliders->clear();
  OverlapCallback callback(layerMask, queriesHitTriggers, slack, out, colliders);
  callback.query = &query;
  collisionWorld().contactTest(&query, callback);
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, CastHit& hit,
                              float maxDistance, std::uint32_t layerMask) {
  hit = CastHit{};
  const float length = glm::length(direction);
  // The negated comparison also rejects a NaN distance, and an infinite one would give no usable
  // end point. The hit has already been reset, so a failed cast leaves no collider in it.
  if (length <= 0 || !(maxDistance > 0) || !std::isfinite(maxDistance) || radius <= 0) return false;
  const glm::vec3 dir = direction / length;
  syncMoved(layerMask);
  // The scratch list is shared by all the queries here, so its contents last only until the next
  // one.
  std::vector<const btCollisionObject*>& skip = queryScratch_;
  // Whatever the sphere already touches at the origin is left out of the whole sweep, so the cast
  // reports the first thing beyond it.
  overlapping(origin, radius, layerMask, kStartSlack, skip, nullptr);
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);
  SweepCallback callback(from, to, layerMask, queriesHitTriggers, skip);
  btSphereShape shape(radius);
  collisionWorld().convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), callback);
  if (!callback.hasHit()) return false;
  // The fraction runs over the full cast: 0.4 of a maxDistance of 5 is a distance of 2, whatever
  // the length of the `direction` passed in.
  fill(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction * maxDistance,
       colliderOf(callback.m_hitCollisionObject, callback.child), dir);
  return true;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, CastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
  hit = CastHit{};
  const float length = glm::length(direction);
  if (length <= 0 || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
  const glm::vec3 dir = direction / length;
  syncMoved(layerMask);
  std::vector<const btCollisionObject*>& skip = queryScratch_;
  // A ray has no radius, so a tiny sphere finds what its origin lies in; a ray starting inside a
  // ball passes out of it without hitting it.
  overlapping(origin, 1e-4f, layerMask, 0.0f, skip, nullptr);
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);
  RayCallback callback(from, to, layerMask, queriesHitTriggers, skip);
  collisionWorld().rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  fill(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction * maxDistance,
       colliderOf(callback.m_collisionObject, callback.child), dir);
  return true;
}

// Shares overlapSphere's strictness: a sphere that only touches a surface counts as free.
bool PhysicsWorld::checkSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
  return !overlapSphere(center, radius, layerMask).empty();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
  // Passing the mask also updates moved colliders on queried layers that collide with nothing,
  // which a step leaves stale.
  syncMoved(layerMask);
  std::vector<Collider*> colliders;
  // Surfaces that merely touch do not overlap: a ball may rest against another on its spot.
  overlapping(center, radius, layerMask, -kStartSlack, queryScratch_, &colliders);
  return colliders;
}

}  // namespace baize
