// Colliders: the shapes of scene nodes in the physics world, solid or trigger, on the node's layer.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

class btCollisionObject;
class btCollisionShape;
class btTriangleMesh;

namespace baize {

class PhysicsWorld;
class RigidBody;

// Surface properties of a collider; two colliders in contact multiply theirs.
struct PhysicsMaterial {
  float friction = 0.5f;
  // 0 stops dead, 1 bounces back at full speed.
  float restitution = 0.0f;
};

// Base of every shape. A collider on a node with a RigidBody is part of that body; one without is
// static and follows its node when the node is moved. Its layer and tag are its node's.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports what enters it and pushes nothing.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);

  // Offset of the shape from the node's origin, in the node's local units.
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);

  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(const PhysicsMaterial& material);

  // The body this collider belongs to, or null for a static collider.
  RigidBody* attachedRigidBody() const { return body_; }

  // The node's name, tag and layer (ball numbers are read from names).
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;
  int layer() const;

 protected:
  // Makes the Bullet shape at the node's world scale.
  virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) = 0;
  // Radius of the largest sphere inside the shape at that scale, for continuous collision detection.
  virtual float innerRadius(const glm::vec3& scale) const = 0;
  // Rebuilds the shape after a size changed.
  void shapeChanged();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  // Builds the shape and, unless a body takes it, this collider's own object.
  void buildShape();

  PhysicsWorld* world_ = nullptr;
  RigidBody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object: static or trigger
  std::uint32_t id_ = 0;
  std::uint64_t syncedVersion_ = 0;
  glm::vec3 builtScale_{1.0f};
  int builtLayer_ = 0;
  glm::vec3 center_{0.0f};
  PhysicsMaterial material_;
  bool trigger_ = false;
};

// A sphere of `radius` about the centre.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
  std::string_view typeName() const override { return "SphereCollider"; }
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
  float innerRadius(const glm::vec3& scale) const override;

 private:
  float radius_;
};

// A box of full edge lengths `size` about the centre, turned with the node.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size_(size) {}
  std::string_view typeName() const override { return "BoxCollider"; }
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
  float innerRadius(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_;
};

// A capsule of `radius` and total `height` (caps included) along local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
      : radius_(radius), height_(height), direction_(direction) {}
  std::string_view typeName() const override { return "CapsuleCollider"; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }

 protected:
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
  float innerRadius(const glm::vec3& scale) const override;

 private:
  float radius_;
  float height_;
  int direction_;
};

// A static triangle mesh in the node's local space (three indices per triangle). Meant for static
// geometry or kinematic bodies; a moving body should use the convex shapes above.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  ~MeshCollider() override;
  std::string_view typeName() const override { return "MeshCollider"; }
  // Replaces the triangles; indices out of range are dropped with a log line.
  void setTriangles(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  std::size_t triangleCount() const { return indices_.size() / 3; }

 protected:
  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
  float innerRadius(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  std::unique_ptr<btTriangleMesh> triangles_;
};

}  // namespace baize
