// An engine the physics tests fill with balls and boxes in code, stepped the way the main loop
// steps physics.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/app/engine.h"
#include "platform/physics/collider.h"

namespace baize::testing {

// Runs `count` physics steps as the main loop does: the starts, the behaviours' physics updates,
// then the world.
void physicsSteps(Engine& engine, int count = 1);

class PhysicsTable {
 public:
  // A ball of radius 0.5 at `at` on `layer` with `material`, and a rigid body.
  Node& sphere(const std::string& name, const glm::vec3& at, const PhysicsMaterial& material = {}, int layer = 0);
  // A box collider of `size` at `at` on `layer` with `material`.
  Node& block(const std::string& name, const glm::vec3& at, const glm::vec3& size, const PhysicsMaterial& material = {},
              int layer = 0);
  void steps(int count) { physicsSteps(engine, count); }

  Engine engine;
};

}  // namespace baize::testing
