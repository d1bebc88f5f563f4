// A small helper for building meshes vertex by vertex, keeping each triangle facing its normals.
#pragma once

#include <memory>

#include "platform/render/mesh.h"

namespace baize {

class MeshBuilder {
 public:
  // Adds a vertex and returns its index.
  std::uint32_t vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  // Adds a triangle, turned if needed so its edges' cross product points along its normals.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles over a quad a-b-c-d (in order round its edge).
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  std::uint32_t size() const { return static_cast<std::uint32_t>(vertices_.size()); }
  std::shared_ptr<Mesh> build();

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace baize
