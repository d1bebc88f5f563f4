// Triangle meshes: positions, normals and texture coordinates on the CPU, uploaded to the GPU on
// first draw.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace baize {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Appends another mesh's triangles (the vertices shared by none), scaled along the axes by
  // `scale` and then moved by `offset`; its normals follow the scaling.
  void append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f));
  // Replaces the geometry; the GPU copy follows on the next draw.
  void set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  // Changes whenever the geometry does.
  std::uint64_t version() const { return version_; }

  // Local-space box around every vertex.
  const glm::vec3& boundsMin() const { return min_; }
  const glm::vec3& boundsMax() const { return max_; }

  // Binds the vertex array for drawing, uploading first if needed; needs a current GL context.
  void bind() const;

 private:
  void computeBounds();
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  glm::vec3 min_{0.0f};
  glm::vec3 max_{0.0f};
  mutable std::uint32_t vao_ = 0;
  mutable std::uint32_t buffers_[2] = {0, 0};
  mutable bool uploaded_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace baize
