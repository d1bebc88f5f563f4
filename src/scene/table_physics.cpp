#include "scene/table_physics.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_shapes.h"
#include "scene/table_builder.h"
#include "scene/table_scene.h"

namespace baize {

namespace {

using M = TablePhysicsMaterials;

// A box under `parent` from a quadrilateral's edge `a`-`b` in xz, reaching `depth` to the edge's
// side away from `inside`, between heights y0 and y1 (world).
Node& edgeBox(Node& parent, const std::string& name, glm::vec2 a, glm::vec2 b, glm::vec2 away, float depth, float y0,
              float y1) {
  const glm::vec2 along = glm::normalize(b - a);
  glm::vec2 normal(-along.y, along.x);
  if (glm::dot(normal, away) < 0) normal = -normal;
  const glm::vec2 centre = (a + b) * 0.5f + normal * (depth * 0.5f);
  Node& node = parent.createChild(name);
  node.setPosition({centre.x, (y0 + y1) * 0.5f, centre.y});
  // The box's local x runs along the edge.
  node.setEulerAngles({0.0f, glm::degrees(std::atan2(-along.y, along.x)), 0.0f});
  node.addComponent<BoxCollider>(glm::vec3(glm::length(b - a), y1 - y0, depth))
      .setMaterial({M::kCushionFriction, M::kCushionRestitution});
  return node;
}

// A static collider with the triangles of `mesh`, as the mesh lies in `node`'s space.
MeshCollider& meshCollider(Node& node, const Mesh& mesh) {
  std::vector<glm::vec3> points;
  points.reserve(mesh.vertices().size());
  for (const Vertex& v : mesh.vertices()) points.push_back(v.position);
  return node.addComponent<MeshCollider>(std::move(points), mesh.indices());
}

// Static colliders with the triangles of `mesh`, one for each square of the ground plan
// (kGroundPlanPiece units a side) that holds a triangle's centre, each on a child of `node`
// on its layer. A collider's bounds are its triangles': the rails as one mesh would have bounds
// covering the whole table, so every moving ball would be tested against its triangles at every
// sub-step. Each triangle stays whole in one piece, so the pieces meet along the triangles' own
// edges, as the triangles of one mesh do.
std::vector<MeshCollider*> groundPlanPieces(Node& node, const Mesh& mesh) {
  constexpr float kGroundPlanPiece = 8.0f;
  struct Piece {
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> indices;
  };
  std::map<std::pair<int, int>, Piece> pieces;
  const auto& vertices = mesh.vertices();
  const auto& indices = mesh.indices();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3 centre =
        (vertices[indices[i]].position + vertices[indices[i + 1]].position + vertices[indices[i + 2]].position) / 3.0f;
    Piece& piece = pieces[{static_cast<int>(std::floor(centre.x / kGroundPlanPiece)),
                           static_cast<int>(std::floor(centre.z / kGroundPlanPiece))}];
    for (std::size_t k = 0; k < 3; ++k) {
      piece.indices.push_back(static_cast<std::uint32_t>(piece.points.size()));
      piece.points.push_back(vertices[indices[i + k]].position);
    }
  }
  std::vector<MeshCollider*> colliders;
  for (auto& [cell, piece] : pieces) {
    Node& child = node.createChild(node.name() + std::to_string(colliders.size()));
    child.setLayer(node.layer());
    colliders.push_back(&child.addComponent<MeshCollider>(std::move(piece.points), std::move(piece.indices)));
  }
  return colliders;
}

void addBall(Node& ball, float radius) {
  ball.addComponent<SphereCollider>(radius).setMaterial({M::kBallFriction, M::kBallRestitution});
  ball.addComponent<RigidBody>().setConstraints(constraint::kFreezePositionY | constraint::kFreezeRotation);
}

}  // namespace

void addTablePhysics(Engine& engine, const TableGeometry& t, TableScene& scene) {
  addTableColliders(engine, t, *scene.table);
  for (Node* ball : scene.balls.balls) addBall(*ball, t.ballRadius);
  addBall(*scene.balls.cueBall, t.ballRadius);
}

void addTableColliders(Engine& engine, const TableGeometry& t, Node& table) {
  const float top = t.railTopHeight;

  // The bed reaches the cushions' noses; beyond them a ball drops into a pocket.
  Node& bed = *table.find("bed");
  bed.setLayer(layers::kTableBed);
  const glm::vec2 nose = t.cushionNoseHalfExtents;
  bed.addComponent<BoxCollider>(glm::vec3(2 * nose.x, 1.0f, 2 * nose.y)).setCenter({0.0f, t.bedHeight - 0.5f, 0.0f});
  bed.getComponent<BoxCollider>()->setMaterial({M::kBedFriction, 0.0f});

  for (std::size_t i = 0; i < t.cushions.size(); ++i) {
    const Cushion& c = t.cushions[i];
    Node& cushion = *table.find("cushions/cushion" + std::to_string(i));
    // The nose is a straight wall from the cloth up; the jaws are walls along the jaw lines.
    Node& face = edgeBox(cushion, "face", c.noseStart, c.noseEnd, c.outward, t.cushionWidth, t.bedHeight - 0.5f, top);
    face.setTag("colSideTag");
    face.setLayer(layers::kTableSides);
    for (int j = 0; j < 2; ++j) {
      const glm::vec2 from = j == 0 ? c.noseStart : c.noseEnd;
      const glm::vec2 to = j == 0 ? c.backStart : c.backEnd;
      const glm::vec2 inward = (j == 0 ? c.noseEnd : c.noseStart) - from;
      Node& jaw = *cushion.find("jaw" + std::to_string(j));
      jaw.setPosition({0.0f, 0.0f, 0.0f});
      Node& wall = edgeBox(jaw, "wall", from, to, inward, 0.3f, t.bedHeight - 0.5f, top);
      wall.setTag("colSideEndTag");
      wall.setLayer(layers::kTableSides);
    }
  }

  // The rails' tops and the rounded edge and apron round them: a ball that jumps a cushion lands
  // on wood rather than falling through the table.
  Node& rails = *table.find("rails");
  for (const auto& [name, mesh] : {std::pair{"top", railTopMesh(t)}, std::pair{"apron", apronMesh(t)}}) {
    Node& part = rails.createChild(name);
    part.setLayer(layers::kTableBed);
    for (MeshCollider* piece : groundPlanPieces(part, *mesh)) {
      piece->setMaterial({M::kRailFriction, M::kRailRestitution});
    }
  }

  for (std::size_t i = 0; i < t.pockets.size(); ++i) {
    const Pocket& p = t.pockets[i];
    Node& pocket = *table.find("pockets/pocket" + std::to_string(i));
    // The back of the pocket, what a fast ball rattles against.
    Node& surround = *pocket.find("surround");
    meshCollider(surround, *shapes::innerWall(p.radius, top - t.bedHeight, -2.5f, p.rimStart, p.rimEnd, 16))
        .setMaterial({M::kCushionFriction, M::kCushionRestitution * 0.5f});
    // The pull at ball height, the sound just under the cloth, the drop lower down.
    pocket.find("Capsule" + std::to_string(i))
        ->addComponent<CapsuleCollider>(p.radius * 0.85f, 2.0f, 1)
        .setTrigger(true);
    pocket.find("holesSoundTrigger")
        ->addComponent<BoxCollider>(glm::vec3(2 * p.radius, 0.4f, 2 * p.radius))
        .setTrigger(true);
    pocket.find("holesTrigger")
        ->addComponent<BoxCollider>(glm::vec3(2 * p.radius, 1.0f, 2 * p.radius))
        .setTrigger(true);
  }

  const auto catches = catchBoxes(t);
  for (std::size_t i = 0; i < catches.size(); ++i) {
    table.find("catch/catch" + std::to_string(i) + "/holesTrigger")
        ->addComponent<BoxCollider>(catches[i].halfExtents * 2.0f)
        .setTrigger(true);
  }

  Node& box = *table.find("boundingBox");
  box.addComponent<BoxCollider>(t.boundingBoxHalfExtents * 2.0f);
  for (int layer = 0; layer < 32; ++layer) engine.physics.setLayerCollision(layers::kBoundingBox, layer, false);
}

}  // namespace baize
