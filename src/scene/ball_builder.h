// Builds the 21 balls and the cue ball: each object ball "n" carries the tag "ballTag" and a
// child "ballMesh" (the mesh that rolls); pool balls 1..15 hold three mesh variants under it
// ("type0" numbered pool ball, "type1" UK eight-ball colour, "type2" snooker red).
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Material;
class Mesh;
class Node;

// The balls' materials by picture path, each made once: a picture missing from the resources
// gives a plain material of the fallback colour. A picture shown at start decodes at once in the
// background, the others when first drawn.
class BallSkins {
 public:
  explicit BallSkins(Engine& engine);
  // The material showing the picture at `path`.
  std::shared_ptr<Material> get(const std::string& path, const glm::vec3& fallback, bool shownAtStart);

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<Material>> cache_;
};

// The sphere every ball is drawn with.
std::shared_ptr<Mesh> ballSphere(const TableGeometry& geometry);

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
