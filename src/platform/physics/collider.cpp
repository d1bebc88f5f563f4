// Collider shapes and their entry into and exit from the physics world.
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace baize {

using physics_detail::toBt;

namespace {

// A mirrored node has negative scale, while shape sizes must be positive.
glm::vec3 absScale(const glm::vec3& s) { return glm::abs(s); }
float maxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

// The collider leaves the world under its old flag and enters under the new one, so the flag never
// changes while it is inside. The world pointer is copied first, so re-entry does not depend on
// what removal does to world_.
void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  if (world_) {
    PhysicsWorld* world = world_;
    world->removeCollider(*this);
    trigger_ = trigger;
    world->addCollider(*this);
  } else {
    trigger_ = trigger;
  }
}

void Collider::setCenter(const glm::vec3& center) {
  center_ = center;
  shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
  material_ = material;
  // A collider with its own object is updated in place; one that is part of a body has the body
  // refreshed instead. With neither, the material is only stored.
  if (object_) {
    object_->setFriction(material.friction);
    object_->setRestitution(material.restitution);
  } else if (body_ && world_) {
    world_->refreshBody(*body_);
  }
}

const std::string& Collider::name() const { return node().name(); }
const std::string& Collider::tag() const { return node().tag(); }
bool Collider::compareTag(std::string_view tag) const { return node().compareTag(tag); }
int Collider::layer() const { return node().layer(); }

// Outside the world there is nothing to rebuild, so setters may be called freely before the
// collider enters it.
void Collider::shapeChanged() {
  if (!world_) return;
  PhysicsWorld* world = world_;
  world->removeCollider(*this);
  world->addCollider(*this);
}

void Collider::buildShape() {
  // Keeps the scale with its signs, while createShape gets absolute values.
  builtScale_ = node().lossyScale();
  shape_ = createShape(absScale(builtScale_));
}

void Collider::onEnable() {
  if (!scene().engine()) return;
  engine().physics.addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) {
  return std::make_unique<btSphereShape>(innerRadius(scale));
}

// A sphere has a single radius, so the largest scale wins: radius 0.5 under scale (1, 2, 3) gives
// 1.5. The floor keeps it above zero when the scale is zero.
float SphereCollider::innerRadius(const glm::vec3& scale) const {
  return std::max(radius_ * maxComponent(scale), 1e-4f);
}

void BoxCollider::setSize(const glm::vec3& size) {
  size_ = size;
  shapeChanged();
}

// Bullet takes half extents, so size (2, 4, 1) at scale 1 gives (1, 2, 0.5). The floor gives a
// flat box some thickness.
std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) {
  return std::make_unique<btBoxShape>(toBt(glm::max(glm::abs(size_) * scale * 0.5f, glm::vec3(1e-4f))));
}

// The largest sphere about the centre that fits is bounded by the thinnest side. There is no floor
// here, so a flat box gives 0.
float BoxCollider::innerRadius(const glm::vec3& scale) const {
  const glm::vec3 half = glm::abs(size_) * scale * 0.5f;
  return std::min({half.x, half.y, half.z});
}

// Bullet measures a capsule's height between the centres of its caps, so both radii come off:
// height 2 and radius 0.5 at scale 1 leave 1. A height below twice the radius leaves 0, which is a
// sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) {
  // Keeps the index into scale valid: a direction of 5 counts as 2.
  const int axis = std::clamp(direction_, 0, 2);
  const float r = innerRadius(scale);
  const float cylinder = std::max(height_ * scale[axis] - 2 * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  // Bullet's plain capsule stands along Y, the remaining axis.
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

// Only the two scales across the axis count, the larger one winning: direction 1, radius 0.5 and
// scale (2, 5, 3) give 1.5.
float CapsuleCollider::innerRadius(const glm::vec3& scale) const {
  const int axis = std::clamp(direction_, 0, 2);
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, scale[i]);
  }
  return std::max(radius_ * across, 1e-4f);
}

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  setTriangles(std::move(vertices), std::move(indices));
}

MeshCollider::~MeshCollider() = default;

// Keeps the rule createShape relies on: indices_ holds whole triangles, and each index is below
// vertices_.size(). The vertices are stored first because the test is against the new ones. One or
// two leftover indices at the end are not used.
void MeshCollider::setTriangles(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_.clear();
  std::size_t dropped = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] < vertices_.size() && indices[i + 1] < vertices_.size() && indices[i + 2] < vertices_.size()) {
      indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    } else {
      ++dropped;
    }
  }
  if (dropped > 0 || indices.size() % 3 != 0) {
    log::warning("mesh collider: dropped " + std::to_string(dropped) + " triangles with indices out of range");
  }
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale) {
  // The mesh is a member because the shape built below refers to its triangles instead of copying
  // them. The flags ask for 32-bit indices and three-component vertices. Scale is applied to the
  // vertices here, so the shape itself needs none.
  triangles_ = std::make_unique<btTriangleMesh>(true, false);
  for (std::size_t i = 0; i < indices_.size(); i += 3) {
    triangles_->addTriangle(toBt(vertices_[indices_[i]] * scale), toBt(vertices_[indices_[i + 1]] * scale),
                            toBt(vertices_[indices_[i + 2]] * scale));
  }
  // Bullet cannot build a tree over nothing; an empty mesh becomes a shape that touches nothing.
  if (indices_.empty()) return std::make_unique<btEmptyShape>();
  return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

// A triangle surface encloses no solid, so no sphere fits inside it.
float MeshCollider::innerRadius(const glm::vec3&) const { return 0; }

}  // namespace baize
