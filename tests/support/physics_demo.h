// A bare table for physics tests and benchmarks: a bed, four cushions, fifteen balls racked in a
// touching triangle and a cue ball, each ball damped per physics step the way the game damps them.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace baize {

class Node;
class RigidBody;
class Scene;

// Measures of the demo table, scene units.
namespace demo_table {
constexpr float kBallRadius = 0.5f;
constexpr float kBallHeight = 13.95f;  // height of a resting ball's centre
constexpr float kHalfWidth = 12.0f;    // cushion faces at x = ±12
constexpr float kHalfLength = 24.8f;   // cushion faces at z = ±24.8
constexpr glm::vec3 kRackApex{0.0f, kBallHeight, 12.0f};
constexpr glm::vec3 kCueBallStart{0.0f, kBallHeight, -13.25f};
constexpr int kBallLayer = 8;
constexpr int kCushionLayer = 9;
constexpr int kBedLayer = 10;
constexpr float kStandingSpeed = 0.1f;  // below this a ball is at rest
}  // namespace demo_table

// Slows a ball once per physics step as the game does: x0.993 above speed 4, x0.99 above 2,
// else x0.96 and a stop below 0.1. Leaves a kinematic ball alone.
class DemoBallDamping : public Behaviour {
 public:
  std::string_view typeName() const override { return "DemoBallDamping"; }

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  RigidBody* body_ = nullptr;
};

// The demo table's balls, the cue ball first.
struct PhysicsDemo {
  Node* cueBall = nullptr;
  std::vector<Node*> balls;  // the cue ball, then balls "1" to "15"
  std::vector<RigidBody*> bodies;
};

// Adds a ball of the demo table: a sphere body with its vertical position frozen, damped per step.
Node& addDemoBall(Scene& scene, const std::string& name, const glm::vec3& position);
// Builds the bed, the cushions, the rack and the cue ball into `scene`.
PhysicsDemo buildPhysicsDemo(Scene& scene);
// Every ball slower than the standing speed.
bool demoBallsStanding(const PhysicsDemo& demo);
// A hash of every ball's position and velocity bits, for comparing runs.
std::uint64_t demoStateHash(const PhysicsDemo& demo);

}  // namespace baize
