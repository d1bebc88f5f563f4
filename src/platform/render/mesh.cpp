/*
 * Keeps a mesh's geometry on the CPU and copies it to GL buffers when it is bound. A change of
 * geometry recomputes the box, clears uploaded_ and raises version_; the next bind sees the
 * cleared flag and sends both arrays whole. GL names are made at the first bind, so a mesh can be
 * built without a context.
 */
#include "platform/render/mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace baize {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  set(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() {
  // Only meshes that were drawn own GPU objects, and those live while the context does.
  if (vao_ != 0) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(2, buffers_);
  }
}

void Mesh::set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  computeBounds();
  uploaded_ = false;
  ++version_;
}

void Mesh::append(const Mesh& other, const glm::vec3& offset, const glm::vec3& scale) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (Vertex v : other.vertices_) {
    v.position = offset + v.position * scale;
    // Dividing keeps a normal square to its stretched surface: scale (2, 1, 1) turns (0.707,
    // 0.707, 0) into about (0.447, 0.894, 0). No axis of the scale may be zero.
    if (scale != glm::vec3(1.0f)) v.normal = glm::normalize(v.normal / scale);
    vertices_.push_back(v);
  }
  for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
  computeBounds();
  uploaded_ = false;
  ++version_;
}

void Mesh::computeBounds() {
  if (vertices_.empty()) {
    min_ = max_ = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box.
  min_ = max_ = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

void Mesh::bind() const {
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, buffers_);
  }
  glBindVertexArray(vao_);
  if (uploaded_) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding and the attribute pointers below, so it must already be
  // bound; later draws need only bind it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  uploaded_ = true;
}

}  // namespace baize
