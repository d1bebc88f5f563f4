// The table's colliders, built from its geometry: the bed, cushions and jaws, pocket surrounds,
// the pull, sound and drop triggers of each pocket, the balls' bodies and the bounding box.
#pragma once

#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Node;
struct TableScene;

// Surface properties of the table's parts, as the balls meet them.
struct TablePhysicsMaterials {
  static constexpr float kBallFriction = 0.05f;
  static constexpr float kBallRestitution = 0.95f;
  static constexpr float kCushionFriction = 0.2f;
  static constexpr float kCushionRestitution = 0.8f;
  static constexpr float kBedFriction = 0.2f;
  static constexpr float kRailFriction = 0.3f;
  static constexpr float kRailRestitution = 0.5f;
};

// Adds the colliders and bodies to an already built table scene. Balls get a sphere and a body
// with the plane lock (vertical position frozen) and frozen rotation; the bounding box touches
// nothing and only answers casts.
void addTablePhysics(Engine& engine, const TableGeometry& geometry, TableScene& scene);

// Adds the colliders of the table built under `table`: bed, cushions and jaws, rails, pocket surrounds,
// the pockets' triggers, the catches round the table and the bounding box.
void addTableColliders(Engine& engine, const TableGeometry& geometry, Node& table);

}  // namespace baize
