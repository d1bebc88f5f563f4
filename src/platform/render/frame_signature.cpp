/*
 * Condenses what a frame is drawn from into a running hash and a list of numbers, so that two
 * frames can be compared without drawing them. Hashed data must agree exactly, while listed
 * numbers may drift within a small tolerance. Both depend on order, so signatures are comparable
 * only when fed in the same sequence after a clear.
 */
#include "platform/render/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"

namespace baize {

namespace {

// How far numbers may move and still look the same, as a share of the largest of their vector or
// matrix (or of 1).
constexpr float kTolerance = 1e-5f;

}  // namespace

void FrameSignature::mix(std::uint64_t word) {
  hash_ ^= word;
  hash_ *= 0xff51afd7ed558ccdull;
  hash_ ^= hash_ >> 32;
}

void FrameSignature::addBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    mix(word);
  }
  // The tail starts from the size, so trailing zeros and differing lengths still count: the bytes
  // 1, 2, 3 give 0x03010203.
  std::uint64_t tail = size;
  for (; i < size; ++i) tail = (tail << 8) | bytes[i];
  mix(tail);
}

void FrameSignature::addNumbers(std::span<const float> values) {
  // Slack scales with the largest value but never drops below that for 1: in {200, 0.5} both
  // entries may move by about 0.002.
  float largest = 1;
  for (float v : values) largest = std::max(largest, std::abs(v));
  for (float v : values) {
    numbers_.push_back(v);
    slack_.push_back(kTolerance * largest);
  }
}

bool FrameSignature::matches(const FrameSignature& other) const {
  if (hash_ != other.hash_ || numbers_.size() != other.numbers_.size()) return false;
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    const float a = numbers_[i];
    const float b = other.numbers_[i];
    // Equality is tested first because equal infinities subtract to NaN. The negated comparison
    // below makes NaN against a number a difference.
    if (a == b || (std::isnan(a) && std::isnan(b))) continue;
    if (!(std::abs(a - b) <= std::max(slack_[i], other.slack_[i]))) return false;
  }
  return true;
}

void FrameSignature::clear() {
  hash_ = kSeed;
  numbers_.clear();
  slack_.clear();
}

void FrameSignature::addTexture(const Texture* texture) {
  addPointer(texture);
  if (!texture) return;
  // The address alone would miss a change inside the same texture, so its version is added too.
  add(texture->version());
  add(texture->smooth);
  add(texture->repeat);
  add(texture->nearestTexel);
}

void FrameSignature::addMesh(const Mesh* mesh) {
  addPointer(mesh);
  if (mesh) add(mesh->version());
}

// A new field that affects drawing must be added here, or changing it leaves the signature the
// same.
void FrameSignature::addMaterial(const Material& m) {
  addPointer(&m);
  add(m.color);
  addTexture(m.mainTexture.get());
  add(m.mainTextureScale);
  add(m.mainTextureOffset);
  add(m.specular);
  add(m.shininess);
  add(m.reflection);
  add(m.sheen);
  add(m.vignette);
  add(m.vignetteHalfExtents);
  add(m.unlit);
  add(m.transparent);
  add(m.smoothEdges);
}

void FrameSignature::addCamera(const Camera& camera) {
  addPointer(&camera);
  add(camera.projectionMatrix());
  add(camera.worldToCameraMatrix());
  add(camera.depth);
  add(camera.cullingMask);
  add(camera.clearColor);
  add(camera.backgroundColor);
  addPointer(camera.targetTexture.get());
  if (camera.targetTexture) {
    add(camera.targetTexture->width());
    add(camera.targetTexture->height());
  }
  const Blur* blur = camera.node().getComponent<Blur>();
  // A missing and a disabled blur both add false, but a disabled one still adds its radius.
  add(blur && blur->enabled());
  if (blur) add(blur->radius);
}

}  // namespace baize
