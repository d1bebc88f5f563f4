// The physics world: Bullet's dynamics world stepped in fixed sub-steps, the pair filter, node
// synchronisation and the delivery of contact and trigger events.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <array>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace baize {

using physics_detail::kBodyObject;
using physics_detail::kColliderObject;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// A pair counts as touching from when its surfaces come this close (scene units), and goes on
// touching while Bullet keeps a contact point for it.
constexpr float kTouchDistance = 1e-3f;

RigidBody* bodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(object->getUserPointer());
  return nullptr;
}

Collider* standaloneOf(const btCollisionObject* object) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  return nullptr;
}

// The collider behind a Bullet object; `child` picks one of a body's colliders.
Collider* colliderOf(const btCollisionObject* object, int child) {
  if (Collider* c = standaloneOf(object)) return c;
  RigidBody* body = bodyOf(object);
  if (!body || body->colliders().empty()) return nullptr;
  const auto& colliders = body->colliders();
  return colliders[child >= 0 && child < static_cast<int>(colliders.size()) ? child : 0];
}

bool isTrigger(const btCollisionObject* object) {
  return object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

// Whether `object` is a collider of its own on the node of the body `other` or below it.
bool descends(const btCollisionObject* object, const btCollisionObject* other) {
  const Collider* c = standaloneOf(object);
  const RigidBody* body = bodyOf(other);
  return c && body && (&c->node() == &body->node() || c->node().isChildOf(body->node()));
}

// Decides which pairs Bullet looks at: layers first, then pairs that can matter. Two things that
// cannot move never meet; a trigger needs a body on one side; and a body whose vertical position
// is frozen skips static supports lying wholly below its centre, since they could only push it up.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
      return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const bool triggerA = isTrigger(a);
    const bool triggerB = isTrigger(b);
    if (triggerA && triggerB) return false;
    if (triggerA || triggerB) {
      const btCollisionObject* trigger = triggerA ? a : b;
      const btCollisionObject* other = triggerA ? b : a;
      const Collider* t = standaloneOf(trigger);
      const bool triggerHasBody = t && t->attachedRigidBody();
      return (triggerHasBody || bodyOf(other)) && !descends(trigger, other) && !descends(other, trigger);
    }
    // A collider on a body's node or below it never pushes that body.
    if (descends(a, b) || descends(b, a)) return false;
    const bool movingA = !a->isStaticOrKinematicObject();
    const bool movingB = !b->isStaticOrKinematicObject();
    if (!movingA && !movingB) return false;
    if (movingA != movingB) {
      const RigidBody* body = bodyOf(movingA ? a : b);
      const btBroadphaseProxy* support = movingA ? p1 : p0;
      const btCollisionObject* bodyObject = movingA ? a : b;
      if (body && (body->constraints() & constraint::kFreezePositionY) &&
          support->m_aabbMax.y() < bodyObject->getWorldTransform().getOrigin().y()) {
        return false;
      }
    }
    return true;
  }
};

// Bullet's dynamics world with the step split into exactly the sub-steps asked for, forces and
// gravity held over all of them.
class SteppedWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void beginStep(btScalar dt) {
    saveKinematicState(dt);
    applyGravity();
  }
  void subStep(btScalar h) { internalSingleStepSimulation(h); }

 protected:
  // Bullet predicts the motion of every body; a sleeping one stays where it is. Bodies here are
  // never damped by Bullet (their behaviours slow them), so there is no damping to apply.
  void predictUnconstraintMotion(btScalar h) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->predictIntegratedTransform(h, body->getInterpolationWorldTransform());
    }
  }

  // Bullet looks ahead for every awake body, though only one moving far enough in a sub-step to
  // pass something is swept; bodies well below that speed are left out of the look-ahead.
  void createPredictiveContacts(btScalar h) override {
    releasePredictiveContacts();
    fast_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      body->setHitFraction(1);
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      const btScalar sweptFrom = body->getCcdSquareMotionThreshold();
      if (sweptFrom == 0 || (body->getLinearVelocity() * h).length2() < sweptFrom * btScalar(0.9)) continue;
      fast_.push_back(body);
    }
    if (!fast_.empty()) createPredictiveContactsInternal(fast_.data(), static_cast<int>(fast_.size()), h);
  }

 private:
  std::vector<btRigidBody*> fast_;
};

// A contact or trigger entry found during a step, delivered after it.
struct PendingEvent {
  std::uint64_t key = 0;
  Collider* a = nullptr;  // the manifold's first object
  Collider* b = nullptr;
  bool trigger = false;
  int count = 0;
  std::array<btVector3, 4> points{};
  std::array<btVector3, 4> normalsOnB{};  // from b toward a
  std::array<float, 4> separations{};
  glm::vec3 velocityA{0.0f};
  glm::vec3 velocityB{0.0f};
};

std::uint64_t pairKey(std::uint32_t idA, std::uint32_t idB) {
  return idA < idB ? (std::uint64_t(idA) << 32) | idB : (std::uint64_t(idB) << 32) | idA;
}

glm::vec3 velocityOf(const Collider& c) {
  const RigidBody* body = c.attachedRigidBody();
  return body ? body->velocity() : glm::vec3(0.0f);
}

// Room Bullet sets aside up front for touching pairs and their contact algorithms. Its default
// of 4096 each (about 4 MB) is far more than a table of balls ever has at once; a pool that runs
// out falls back to the heap.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration{poolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  std::array<std::uint32_t, 32> layerMasks;
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> objects;  // colliders with an object of their own
  std::vector<std::uint64_t> touching;
  std::vector<std::uint64_t> touchingNow;
  std::vector<PendingEvent> pending;
  std::uint32_t nextId = 1;
  bool boundsStale = false;  // bodies moved by a step since their bounds were last brought up to date

  Impl() {
    layerMasks.fill(0xFFFFFFFFu);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are moved by hand; Bullet need not refresh their bounds every sub-step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Overlaps are undone by moving the bodies apart, never by speeding them up: a bounce keeps
    // exactly the speed restitution gives it.
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  }

  int group(int layer) const { return static_cast<int>(1u << layer); }
  int mask(int layer) const { return static_cast<int>(layerMasks[layer]); }

  void scanContacts();
  void recordBegin(const btPersistentManifold& m, Collider& a, Collider& b, std::uint64_t key);
};

void PhysicsWorld::Impl::scanContacts() {
  touchingNow.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    Collider* a = colliderOf(m->getBody0(), m->getContactPoint(0).m_index0);
    Collider* b = colliderOf(m->getBody1(), m->getContactPoint(0).m_index1);
    if (!a || !b) continue;
    const std::uint64_t key = pairKey(a->id_, b->id_);
    if (!std::binary_search(touching.begin(), touching.end(), key)) {
      float closest = m->getContactPoint(0).getDistance();
      for (int j = 1; j < count; ++j) closest = std::min(closest, m->getContactPoint(j).getDistance());
      if (closest > kTouchDistance) continue;
      recordBegin(*m, *a, *b, key);
    }
    touchingNow.push_back(key);
  }
  std::sort(touchingNow.begin(), touchingNow.end());
  touching.swap(touchingNow);
}

void PhysicsWorld::Impl::recordBegin(const btPersistentManifold& m, Collider& a, Collider& b, std::uint64_t key) {
  for (const PendingEvent& e : pending) {
    if (e.key == key) return;  // one event per pair per step, however many sub-steps saw it begin
  }
  PendingEvent& e = pending.emplace_back();
  e.key = key;
  e.a = &a;
  e.b = &b;
  e.trigger = a.isTrigger() || b.isTrigger();
  e.count = std::min(m.getNumContacts(), 4);
  for (int j = 0; j < e.count; ++j) {
    const btManifoldPoint& p = m.getContactPoint(j);
    e.points[j] = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
    e.normalsOnB[j] = p.m_normalWorldOnB;
    e.separations[j] = p.getDistance();
  }
  e.velocityA = velocityOf(a);
  e.velocityB = velocityOf(b);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered leaves before Bullet goes away.
  while (!impl_->bodies.empty()) removeBody(*impl_->bodies.back());
  while (!impl_->objects.empty()) {
    Collider& c = *impl_->objects.back();
    removeObject(c);
    c.body_ = nullptr;
    c.world_ = nullptr;
  }
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
  impl_->world.setGravity(toBt(gravity));
  for (RigidBody* b : impl_->bodies) b->applyMotionSettings();
}

void PhysicsWorld::setSubSteps(int count) { subSteps_ = std::max(count, 1); }

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->layerMasks[a] & (1u << b);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31 || layersCollide(a, b) == collide) return;
  auto set = [&](int from, int to) {
    if (collide) {
      impl_->layerMasks[from] |= 1u << to;
    } else {
      impl_->layerMasks[from] &= ~(1u << to);
    }
  };
  set(a, b);
  set(b, a);
  // Existing pairs are filtered anew: everything re-enters the broadphase.
  for (RigidBody* body : std::vector<RigidBody*>(impl_->bodies)) refreshBody(*body);
  for (Collider* c : std::vector<Collider*>(impl_->objects)) {
    removeObject(*c);
    addObject(*c);
  }
}

btCollisionWorld& PhysicsWorld::collisionWorld() { return impl_->world; }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::colliderCount() const {
  std::size_t n = impl_->objects.size();
  for (const RigidBody* b : impl_->bodies) n += b->colliders().size();
  return n;
}

void PhysicsWorld::addBody(RigidBody& body) {
  for (Collider* c : body.node().getComponents<Collider>()) {
    if (!c->world_) continue;
    if (c->isTrigger()) {
      // Re-entering the broadphase lets the trigger's pairs be decided with its body known.
      removeObject(*c);
      c->body_ = &body;
      addObject(*c);
      continue;
    }
    if (c->object_) removeObject(*c);
    c->body_ = &body;
    body.colliders_.push_back(c);
  }
  body.rebuild();
  impl_->world.addRigidBody(body.body_.get(), impl_->group(body.builtLayer_), impl_->mask(body.builtLayer_));
  impl_->bodies.push_back(&body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
  std::erase(impl_->bodies, &body);
  if (body.body_) impl_->world.removeRigidBody(body.body_.get());
  body.releaseBullet();
  for (Collider* c : body.colliders_) {
    c->body_ = nullptr;
    addObject(*c);
  }
  body.colliders_.clear();
  for (Collider* c : std::vector<Collider*>(impl_->objects)) {
    if (c->body_ != &body) continue;
    removeObject(*c);
    c->body_ = nullptr;
    addObject(*c);
  }
  body.world_ = nullptr;
}

void PhysicsWorld::refreshBody(RigidBody& body) {
  if (!body.body_) return;
  impl_->world.removeRigidBody(body.body_.get());
  body.rebuild();
  impl_->world.addRigidBody(body.body_.get(), impl_->group(body.builtLayer_), impl_->mask(body.builtLayer_));
}

void PhysicsWorld::addCollider(Collider& collider) {
  if (collider.id_ == 0) collider.id_ = impl_->nextId++;
  collider.world_ = this;
  RigidBody* body = collider.node().getComponent<RigidBody>();
  if (body && !body->world_) body = nullptr;
  if (body && !collider.isTrigger()) {
    collider.body_ = body;
    body->colliders_.push_back(&collider);
    collider.buildShape();
    refreshBody(*body);
    return;
  }
  collider.body_ = body;
  addObject(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
  if (collider.object_) {
    removeObject(collider);
  } else if (RigidBody* body = collider.body_) {
    std::erase(body->colliders_, &collider);
    refreshBody(*body);
  }
  collider.body_ = nullptr;
  collider.shape_.reset();
  collider.world_ = nullptr;
  for (PendingEvent& e : impl_->pending) {
    if (e.a == &collider) e.a = nullptr;
    if (e.b == &collider) e.b = nullptr;
  }
}

void PhysicsWorld::addObject(Collider& c) {
  c.buildShape();
  c.builtLayer_ = c.node().layer();
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(&c);
  object->setUserIndex(kColliderObject);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setFriction(c.material().friction);
  object->setRestitution(c.material().restitution);
  object->setContactProcessingThreshold(0);
  const glm::vec3 position = c.node().position() + c.node().rotation() * (c.center() * c.builtScale_);
  object->setWorldTransform(btTransform(toBt(c.node().rotation()), toBt(position)));
  // A trigger carried by a body must be looked at even against static colliders; other static
  // colliders only meet bodies, which are awake.
  object->forceActivationState(c.isTrigger() && c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  impl_->world.addCollisionObject(object.get(), impl_->group(c.builtLayer_), impl_->mask(c.builtLayer_));
  c.syncedVersion_ = c.node().transformVersion();
  c.object_ = std::move(object);
  impl_->objects.push_back(&c);
}

void PhysicsWorld::removeObject(Collider& c) {
  std::erase(impl_->objects, &c);
  if (c.object_) impl_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
}

void PhysicsWorld::syncTransforms() { syncMoved(kAllLayers); }

void PhysicsWorld::syncMoved(std::uint32_t queryLayers) {
  if (queryLayers && impl_->boundsStale) {
    impl_->world.updateAabbs();
    impl_->boundsStale = false;
  }
  for (RigidBody* body : impl_->bodies) {
    Node& node = body->node();
    if (node.layer() != body->builtLayer_) {
      refreshBody(*body);
      continue;
    }
    if (node.transformVersion() == body->syncedVersion_) continue;
    if (node.lossyScale() != body->builtScale_) {
      refreshBody(*body);
      continue;
    }
    const btTransform pose(toBt(node.rotation()), toBt(node.position()));
    body->body_->setWorldTransform(pose);
    body->body_->setInterpolationWorldTransform(pose);
    body->body_->activate(true);
    impl_->world.updateSingleAabb(body->body_.get());
    body->syncedVersion_ = node.transformVersion();
  }
  for (std::size_t i = 0; i < impl_->objects.size(); ++i) {
    Collider& c = *impl_->objects[i];
    Node& node = c.node();
    const bool relayered = node.layer() != c.builtLayer_;
    if (!relayered && node.transformVersion() == c.syncedVersion_) continue;
    // A collider that meets nothing (the balls' touch spheres, the cue) matters only to queries
    // that look at its layer; it is brought up to date when one runs.
    if (!relayered && impl_->layerMasks[c.builtLayer_] == 0 && !(queryLayers & (1u << c.builtLayer_))) continue;
    if (relayered || node.lossyScale() != c.builtScale_) {
      removeObject(c);
      addObject(c);  // goes to the end of the list and is skipped there as already synced
      --i;
      continue;
    }
    const glm::vec3 position = node.position() + node.rotation() * (c.center() * c.builtScale_);
    c.object_->setWorldTransform(btTransform(toBt(node.rotation()), toBt(position)));
    impl_->world.updateSingleAabb(c.object_.get());
    c.syncedVersion_ = node.transformVersion();
  }
}

// Moves the node of `body` to where the step left the body, unless the step left it in place.
void PhysicsWorld::writeBack(RigidBody& body) {
  const btTransform& t = body.body_->getWorldTransform();
  const glm::vec3 origin = toGlm(t.getOrigin());
  const btMatrix3x3& m = t.getBasis();
  const glm::mat3 basis(toGlm(m.getColumn(0)), toGlm(m.getColumn(1)), toGlm(m.getColumn(2)));
  Node& node = body.node();
  if (origin == body.writtenOrigin_ && basis == body.writtenBasis_ && node.transformVersion() == body.syncedVersion_) {
    return;
  }
  node.setPositionAndRotation(origin, toGlm(t.getRotation()));
  body.writtenOrigin_ = origin;
  body.writtenBasis_ = basis;
  body.syncedVersion_ = node.transformVersion();
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0) return;
  syncMoved(0);
  SteppedWorld& world = impl_->world;
  const btScalar h = dt / static_cast<btScalar>(subSteps_);
  world.beginStep(dt);
  for (int i = 0; i < subSteps_; ++i) {
    world.subStep(h);
    impl_->scanContacts();
  }
  world.clearForces();
  // The bounds lag the last sub-step's motion; the next query brings them up to date.
  impl_->boundsStale = true;

  for (RigidBody* body : impl_->bodies) {
    btRigidBody& b = *body->body_;
    if (body->isKinematic() || !b.isActive()) continue;
    writeBack(*body);
    // A body that has stopped and that gravity cannot move (a ball locked to the cloth) sleeps
    // from the next sub-step on, with every still body round it, and loses any spin it had left,
    // as the cloth would take it. The nodes of sleeping bodies are left alone.
    if (b.getActivationState() != WANTS_DEACTIVATION && b.getLinearVelocity().isZero() &&
        (b.getGravity() * b.getLinearFactor()).isZero()) {
      b.setActivationState(WANTS_DEACTIVATION);
    }
  }

  // Handlers may switch colliders off; those leave the list as null and are skipped.
  for (std::size_t i = 0; i < impl_->pending.size(); ++i) {
    const PendingEvent& e = impl_->pending[i];
    if (!e.a || !e.b) continue;
    if (e.trigger) {
      Collider* trigger = e.a->isTrigger() ? e.a : e.b;
      Collider* other = trigger == e.a ? e.b : e.a;
      trigger->node().scene().deliverTriggerEnter(trigger->node(), *other);
      if (!e.a || !e.b) continue;
      trigger = e.a->isTrigger() ? e.a : e.b;
      other = trigger == e.a ? e.b : e.a;
      if (&other->node() != &trigger->node()) other->node().scene().deliverTriggerEnter(other->node(), *trigger);
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      if (!e.a || !e.b) break;
      Collider& self = side == 0 ? *e.a : *e.b;
      Collider& other = side == 0 ? *e.b : *e.a;
      const float sign = side == 0 ? 1.0f : -1.0f;
      Collision collision;
      collision.collider = &other;
      collision.rigidBody = other.attachedRigidBody();
      collision.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
      collision.contactCount = e.count;
      for (int j = 0; j < e.count; ++j) {
        ContactPoint& p = collision.contacts[j];
        p.point = toGlm(e.points[j]);
        p.normal = toGlm(e.normalsOnB[j]) * sign;
        p.separation = e.separations[j];
        p.thisCollider = &self;
        p.otherCollider = &other;
      }
      self.node().scene().deliverCollision(self.node(), collision);
    }
  }
  impl_->pending.clear();
}

}  // namespace baize
