// The rigid body component: its settings, and the Bullet body built from its node's colliders.
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <limits>

#include "platform/app/engine.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace baize {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// Below this speed (units per second) Bullet counts a body as stopped.
constexpr float kStillSpeed = 1e-6f;

// Gives 1 for a free axis and 0 for a frozen one, as a factor for both speeds and Bullet's own
// motion: constraints 4 with the position bits gives (1, 0, 1).
btVector3 freeAxes(int constraints, int xBit, int yBit, int zBit) {
  return {constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f, constraints & zBit ? 0.0f : 1.0f};
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::setMass(float mass) {
  // The floor keeps `force / mass_` in addForce finite, and keeps a dynamic body from reaching
  // Bullet with mass 0, which Bullet treats as immovable.
  mass = std::max(mass, 1e-4f);
  if (mass == mass_) return;
  mass_ = mass;
  if (body_) applyMotionSettings();
}

glm::vec3 RigidBody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(const glm::vec3& velocity) {
  if (kinematic_) return;
  const glm::vec3 v = velocity * toGlm(freeAxes(constraints_, constraint::kFreezePositionX,
                                                constraint::kFreezePositionY, constraint::kFreezePositionZ));
  velocity_ = v;
  if (!body_) return;
  body_->setLinearVelocity(toBt(v));
  // Bullet does not move a sleeping body, so a new speed has to wake it; setting zero leaves a
  // sleeper asleep.
  if (v != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const { return body_ ? toGlm(body_->getAngularVelocity()) : angularVelocity_; }

void RigidBody::setAngularVelocity(const glm::vec3& velocity) {
  if (kinematic_) return;
  const glm::vec3 w = velocity * toGlm(freeAxes(constraints_, constraint::kFreezeRotationX,
                                                constraint::kFreezeRotationY, constraint::kFreezeRotationZ));
  angularVelocity_ = w;
  if (!body_) return;
  body_->setAngularVelocity(toBt(w));
  if (w != glm::vec3(0.0f)) body_->activate(true);
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // The kept speeds are cleared because the setters ignore a kinematic body; one built later from
  // these fields then starts at rest.
  if (kinematic) {
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
  }
  if (world_) world_->refreshBody(*this);
}

void RigidBody::setConstraints(int constraints) {
  if (constraints == constraints_) return;
  // XOR leaves only the bits that differ: going from 4 to 6 gives 2, so the vertical lock is
  // unchanged, while going from 0 to 4 gives 4.
  const bool yLockChanged = (constraints ^ constraints_) & constraint::kFreezePositionY;
  // Must be stored before the two setters run, since they mask the current speeds with
  // `constraints_`.
  constraints_ = constraints;
  // Frozen axes lose the speed they had.
  setVelocity(velocity());
  setAngularVelocity(angularVelocity());
  if (!world_) return;
  // The vertical lock decides which supports the body meets (see the world's pair filter).
  if (yLockChanged) {
    world_->refreshBody(*this);
  } else {
    applyMotionSettings();
  }
}

void RigidBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (body_) applyMotionSettings();
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  // With no Bullet body, instant changes go into the kept velocity (an impulse of 6 on mass 2 adds
  // 3). Continuous modes are dropped, as there is nothing to accumulate them on.
  if (!body_) {
    if (mode == ForceMode::Impulse) setVelocity(velocity_ + force / mass_);
    if (mode == ForceMode::VelocityChange) setVelocity(velocity_ + force);
    return;
  }
  // A force along frozen axes only (the weight of a ball locked to the cloth) leaves it asleep.
  if (!(toBt(force) * body_->getLinearFactor()).isZero()) body_->activate(true);
  // Bullet divides forces and impulses by the mass, so the mass-independent modes multiply by it
  // first: an acceleration of 5 on mass 0.2 is passed as a force of 1.
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(toBt(force * mass_));
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(toBt(force * mass_));
      break;
  }
}

glm::vec3 RigidBody::position() const {
  return body_ ? toGlm(body_->getWorldTransform().getOrigin()) : node().position();
}

void RigidBody::onEnable() {
  if (!scene().engine()) return;
  // Set before joining, because applyMotionSettings reads gravity through `world_` and uses zero
  // while it is null.
  world_ = &engine().physics;
  world_->addBody(*this);
}

void RigidBody::onDisable() {
  if (world_) world_->removeBody(*this);
}

// Chooses the shape first, then creates the body or gives the existing one the new shape, and
// applies the motion settings last because inertia and sweep radius depend on shape and scale.
void RigidBody::rebuild() {
  builtScale_ = node().lossyScale();
  builtLayer_ = node().layer();
  for (Collider* c : colliders_) {
    if (!c->shape_ || c->builtScale_ != builtScale_) c->buildShape();
  }
  btCollisionShape* shape = nullptr;
  // An existing body still points at the old compound until setCollisionShape below, so nothing in
  // between may use the body's shape.
  compound_.reset();
  if (colliders_.empty()) {
    if (!empty_) empty_ = std::make_unique<btEmptyShape>();
    shape = empty_.get();
  } else if (colliders_.size() == 1 && colliders_[0]->center() == glm::vec3(0.0f)) {
    shape = colliders_[0]->shape_.get();
  } else {
    // Bullet centres a shape on the body's origin, so an offset collider needs a compound even
    // when it is alone. The false argument leaves out the tree over the children.
    compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders_.size()));
    for (Collider* c : colliders_) {
      // Offsets are in node units: a centre of (0, 1, 0) at scale 2 sits at (0, 2, 0).
      btTransform local(btQuaternion::getIdentity(), toBt(c->center() * builtScale_));
      compound_->addChildShape(local, c->shape_.get());
    }
    shape = compound_.get();
  }
  const btTransform pose(toBt(node().rotation()), toBt(node().position()));
  if (!body_) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(physics_detail::kBodyObject);
    body_->setLinearVelocity(toBt(velocity_));
    body_->setAngularVelocity(toBt(angularVelocity_));
  } else {
    body_->setCollisionShape(shape);
  }
  body_->setWorldTransform(pose);
  // Bullet derives a kinematic body's speed from the gap between these two poses, so both are set
  // to keep a rebuild from looking like motion.
  body_->setInterpolationWorldTransform(pose);
  syncedVersion_ = node().transformVersion();
  applyMotionSettings();
}

// Needs `body_` with its final shape and pose. It can be repeated after any setting changes, since
// each flag it manages is cleared before being set again.
void RigidBody::applyMotionSettings() {
  btRigidBody& b = *body_;
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    b.getCollisionShape()->calculateLocalInertia(mass_, inertia);
    b.setMassProps(mass_, inertia);
  }
  // `flags` was read before setMassProps, so writing it back also removes the static flag Bullet
  // adds for mass 0, leaving the body kinematic only.
  b.setCollisionFlags(flags);
  b.updateInertiaTensor();
  b.setLinearFactor(
      freeAxes(constraints_, constraint::kFreezePositionX, constraint::kFreezePositionY, constraint::kFreezePositionZ));
  b.setAngularFactor(
      freeAxes(constraints_, constraint::kFreezeRotationX, constraint::kFreezeRotationY, constraint::kFreezeRotationZ));
  int bodyFlags = b.getFlags() & ~(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  // Without this flag Bullet would put the world's gravity back on the body when it is added or
  // the world's gravity changes.
  if (!useGravity_ || kinematic_) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  // A ball's inertia is the same about every axis, so it has no gyroscopic torque to work out.
  const btVector3 inertia = b.getLocalInertia();
  if (inertia.x() != inertia.y() || inertia.y() != inertia.z()) bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  b.setFlags(bodyFlags);
  b.setGravity(useGravity_ && !kinematic_ && world_ ? toBt(world_->gravity()) : btVector3(0, 0, 0));
  b.setDamping(0, 0);
  // A body sleeps once it has stopped (see PhysicsWorld::step), whatever its spin, and wakes when
  // a velocity or a force is given to it, its node is moved, or a moving body comes near.
  b.setSleepingThresholds(kStillSpeed, std::numeric_limits<float>::infinity());
  b.forceActivationState(ACTIVE_TAG);
  // Fast bodies are swept so they cannot pass through a ball or a cushion within one sub-step.
  float radius = 0;
  // The smallest inner radius governs the sweep, with 0 meaning none taken yet. The absolute scale
  // keeps mirrored nodes from giving negative lengths.
  for (Collider* c : colliders_) {
    const float r = c->innerRadius(glm::abs(builtScale_));
    radius = radius == 0 ? r : std::min(radius, r);
  }
  b.setContactProcessingThreshold(0);
  // With radius 0.5, sweeping starts once a sub-step moves the body more than 0.125, using a
  // sphere of radius 0.49. With no colliders the threshold is 0, which turns sweeping off.
  b.setCcdMotionThreshold(radius * 0.25f);
  b.setCcdSweptSphereRadius(radius * 0.98f);
  // Bullet holds one friction and one restitution per body, so the first collider to join decides
  // for all of them.
  const PhysicsMaterial material = colliders_.empty() ? PhysicsMaterial{} : colliders_[0]->material();
  b.setFriction(material.friction);
  b.setRestitution(material.restitution);
}

void RigidBody::releaseBullet() {
  // Saves the speeds before the body goes, so the next rebuild can start from them; a second call
  // leaves them as they are. The body is destroyed before the compound it points to.
  if (body_) {
    velocity_ = toGlm(body_->getLinearVelocity());
    angularVelocity_ = toGlm(body_->getAngularVelocity());
  }
  body_.reset();
  compound_.reset();
}

}  // namespace baize
