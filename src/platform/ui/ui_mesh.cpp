/*
 * Collects interface geometry into one vertex list and one index list, cut into batches that can
 * each be drawn with a single texture, clip and fade setting. Shapes are appended in call order,
 * and a new batch starts only when one of those settings changes. Each shape also lowers its
 * batch's uvPerUnit, a record of how sparsely the texture is sampled. Every add must open or
 * extend a batch first, because the later steps write to the last one.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace baize {

void UiMesh::begin(const std::shared_ptr<Texture>& texture, bool fade) {
  // A live batch has a null texture, so without the liveTexture test an untextured quad could be
  // merged into it.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().liveTexture ||
      batches_.back().clip != clip_ || batches_.back().fade != fade) {
    batches_.push_back({texture, {}, clip_, static_cast<std::uint32_t>(indices_.size()), 0, fade});
  }
}

void UiMesh::quad(const std::shared_ptr<Texture>& texture, const UiVertex (&corners)[4]) {
  begin(texture);
  addQuad(corners);
}

void UiMesh::fadeQuad(const UiVertex (&corners)[4]) {
  begin(nullptr, true);
  addQuad(corners);
}

void UiMesh::liveQuad(const LiveTexture& texture, const UiVertex (&corners)[4]) {
  // Each live picture gets a batch of its own: there is nothing to compare them by.
  batches_.push_back({nullptr, texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
  addQuad(corners);
}

void UiMesh::noteDensity(glm::vec2 uv, glm::vec2 extent) {
  glm::vec2& density = batches_.back().uvPerUnit;
  // A span along which a coordinate does not change says nothing of how far it is shrunk.
  for (int axis = 0; axis < 2; ++axis) {
    // The smallest ratio wins: 0.5 of the texture over 100 units gives 0.005, and the same over
    // 200 lowers it to 0.0025.
    if (extent[axis] > 1e-6f && uv[axis] != 0.0f)
      density[axis] = std::min(density[axis], std::abs(uv[axis]) / extent[axis]);
  }
}

void UiMesh::addQuad(const UiVertex (&corners)[4]) {
  // Along the bottom edge and the left edge, whichever way the quad is turned.
  for (int next : {1, 3}) {
    const float length = glm::distance(corners[next].position, corners[0].position);
    noteDensity(corners[next].uv - corners[0].uv, glm::vec2(length));
  }
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  // Two triangles sharing the 0-2 diagonal, offset by `base` because indices count from the start
  // of the whole mesh.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void UiMesh::fan(const std::shared_ptr<Texture>& texture, std::span<const UiVertex> vertices) {
  if (vertices.size() < 3) return;
  begin(texture);
  glm::vec2 lowUv = vertices[0].uv, highUv = lowUv, low = vertices[0].position, high = low;
  for (const UiVertex& v : vertices) {
    lowUv = glm::min(lowUv, v.uv);
    highUv = glm::max(highUv, v.uv);
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  // A fan has no edges to follow as a quad does, so its bounding boxes in texture and canvas space
  // stand for it.
  noteDensity(highUv - lowUv, high - low);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // n vertices give n - 2 triangles around the first: five give 0-1-2, 0-2-3 and 0-3-4. The
  // outline must therefore be visible in full from vertex 0, as a convex one is.
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    batches_.back().indexCount += 3;
  }
}

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // The clip is dropped too, so it does not carry over into the next fill.
  clip_.reset();
}

}  // namespace baize
