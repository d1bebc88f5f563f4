// A table for strikes: the demo table's bed, cushions and rack with the controller on its cue
// ball, the cue pivot and the guide's cue-ball marker bound, after the break, stepped one physics
// step per frame.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <initializer_list>

#include "core/main_script.h"
#include "support/headless_app.h"
#include "support/physics_demo.h"

namespace baize::testing {

// A unit vector along heading `degrees` on the cloth (0 is +z, 90 is +x).
glm::vec3 alongHeading(float degrees);

class StrikeTable {
 public:
  StrikeTable();

  // Takes every object ball off the table but those numbered in `numbers`.
  void keepOnly(std::initializer_list<int> numbers) const;
  // Puts ball `number` (or the cue ball, number 0) at `position` on the cloth, at rest.
  void place(int number, const glm::vec3& position) const;
  // Puts ball `number` where a cue ball sent along heading 0 from where it stands meets it at a
  // cut of `cut` degrees (positive: the ball lies to the right), `distance` further on.
  void placeAtCut(int number, float cut, float distance) const;
  // Turns the cue to `heading`, lets the guide predict, and strikes with `power`.
  void strike(float heading, float power);
  // Runs frames, one physics step each, until `done` holds or `limit` frames have run; true if it held.
  bool runUntil(const std::function<bool()>& done, int limit = 500);

  Node& ball(int number) const { return *demo.balls[number]; }
  RigidBody& body(int number) const { return *demo.bodies[number]; }

  HeadlessApp app{{}, 0.02};
  Scene& scene = app.scene();
  PhysicsDemo demo = buildPhysicsDemo(scene);
  Node& cueBall = *demo.cueBall;
  RigidBody& cueBody = *demo.bodies[0];
  mainScript& game;
  Node& pivot;
  Node& cueBallMarker;
};

}  // namespace baize::testing
