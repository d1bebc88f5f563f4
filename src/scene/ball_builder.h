// Builds the 21 balls and the cue ball: each object ball "n" carries the tag "ballTag" and a
// child "ballMesh" (the mesh that rolls); pool balls 1..15 hold three mesh variants under it
// ("type0" numbered pool ball, "type1" UK eight-ball colour, "type2" snooker red).
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <memory>

#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Node;

// Where the balls went: the parents, the ball objects by index and the cue ball.
struct BallNodes {
  Node* ballsParent = nullptr;
  std::array<Node*, 21> balls{};
  Node* cueBall = nullptr;
};

// Creates "ballsParent/pool/1".."15", "ballsParent/snooker/16".."21" (the six colours) at their
// rack spots, and "cueBall" at the break position with its display
// "cueBall/cueBallParent/cueBallMesh/pool" and ".../snooker". Pool meshes are shown, the other
// variants and the snooker colours hidden. Pictures come from "BallSkins/..." resources, plain
// colours where one is missing.
BallNodes buildBalls(Engine& engine, const TableGeometry& geometry);

}  // namespace baize
