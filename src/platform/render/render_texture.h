// An off-screen picture a camera draws into: multisampled while drawing, then resolved into a
// texture the interface (or a full-screen effect) draws like any other.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace baize {

class RenderTexture {
 public:
  // `samples` 0 or 1 draws without multisampling; more falls back to what the driver offers.
  RenderTexture(int width, int height, int samples = 4);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the GPU storage follows when next drawn into.
  void resize(int width, int height);
  // The resolved picture, its rows from the bottom as OpenGL keeps them.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // Needs a current GL context: makes this the drawing target (viewport included), creating or
  // resizing its storage first; false when the driver refuses the framebuffer.
  bool beginDrawing();
  // Resolves the multisampled drawing into `texture()` and leaves `resolvedFramebuffer()` bound
  // for reading.
  void resolve();
  std::uint32_t resolvedFramebuffer() const { return resolveFbo_; }

 private:
  void release();
  int width_;
  int height_;
  int samples_;
  std::shared_ptr<Texture> texture_;
  std::uint32_t drawFbo_ = 0;
  std::uint32_t resolveFbo_ = 0;
  std::uint32_t colorBuffer_ = 0;
  std::uint32_t depthBuffer_ = 0;
  int builtWidth_ = 0;
  int builtHeight_ = 0;
  bool broken_ = false;
};

}  // namespace baize
