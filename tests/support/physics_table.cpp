/*
 * Fills a scene with simple bodies and advances it without the main loop. Starts run first in each
 * step, so a behaviour added between steps is set up before its physics update, and the world
 * moves last, using what those updates set.
 */
#include "support/physics_table.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"

namespace baize::testing {

void physicsSteps(Engine& engine, int count) {
  for (int i = 0; i < count; ++i) {
    engine.scene.runStarts();
    engine.scene.runFixedUpdate();
    engine.physics.step();
  }
}

Node& PhysicsTable::sphere(const std::string& name, const glm::vec3& at, const PhysicsMaterial& material, int layer) {
  Node& n = engine.scene.createNode(name);
  n.setLayer(layer);
  n.setPosition(at);
  n.addComponent<SphereCollider>(0.5f).setMaterial(material);
  n.addComponent<RigidBody>();
  return n;
}

// Unlike a sphere, a block gets no RigidBody, only a collider.
Node& PhysicsTable::block(const std::string& name, const glm::vec3& at, const glm::vec3& size,
                          const PhysicsMaterial& material, int layer) {
  Node& n = engine.scene.createNode(name);
  n.setLayer(layer);
  n.setPosition(at);
  n.addComponent<BoxCollider>(size).setMaterial(material);
  return n;
}

}  // namespace baize::testing
