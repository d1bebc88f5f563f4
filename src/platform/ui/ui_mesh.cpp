#include "platform/ui/ui_mesh.h"

namespace baize {

void UiMesh::begin(const std::shared_ptr<Texture>& texture) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().liveTexture ||
      batches_.back().clip != clip_) {
    batches_.push_back({texture, {}, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
  }
}

void UiMesh::quad(const std::shared_ptr<Texture>& texture, const UiVertex (&corners)[4]) {
  begin(texture);
  addQuad(corners);
}

void UiMesh::liveQuad(const LiveTexture& texture, const UiVertex (&corners)[4]) {
  // Each live picture gets a batch of its own: there is nothing to compare them by.
  batches_.push_back({nullptr, texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
  addQuad(corners);
}

void UiMesh::addQuad(const UiVertex (&corners)[4]) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void UiMesh::fan(const std::shared_ptr<Texture>& texture, std::span<const UiVertex> vertices) {
  if (vertices.size() < 3) return;
  begin(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    batches_.back().indexCount += 3;
  }
}

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_.reset();
}

}  // namespace baize
