/*
 * Collects vertices and indices, then hands them to a new Mesh. Vertices come first, since
 * triangle reads their positions and normals to choose the winding; build moves both arrays out,
 * so it comes last.
 */
#include "platform/render/mesh_builder.h"

#include <glm/geometric.hpp>

namespace baize {

std::uint32_t MeshBuilder::vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  vertices_.push_back({position, normal, uv});
  return size() - 1;
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vertex& va = vertices_[a];
  const Vertex& vb = vertices_[b];
  const Vertex& vc = vertices_[c];
  const glm::vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
  // Only the sign matters, so the normals are summed, not averaged.
  if (glm::dot(facing, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

std::shared_ptr<Mesh> MeshBuilder::build() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

}  // namespace baize
