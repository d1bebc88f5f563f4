/*
 * Keeps the framebuffers behind an off-screen picture and builds them lazily. The constructor and
 * `resize` only record a size; `beginDrawing` compares it with the built size, rebuilds on a
 * difference and binds the drawing framebuffer. After the draw calls, `resolve` must run before
 * the texture is read, because multisampled pixels sit in a renderbuffer until then.
 */
#include "platform/render/render_texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/app/log.h"

namespace baize {

// Sizes are clamped to at least 1, so a 0x0 request makes a 1x1 target.
RenderTexture::RenderTexture(int width, int height, int samples)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      samples_(samples),
      texture_(Texture::gpuTarget(width_, height_)) {}

RenderTexture::~RenderTexture() { release(); }

void RenderTexture::release() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  // Zeroed names make a second release harmless and tell `beginDrawing` to build again. The
  // texture stays, so holders of `texture()` keep the same object.
  drawFbo_ = resolveFbo_ = colorBuffer_ = depthBuffer_ = 0;
}

void RenderTexture::resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

bool RenderTexture::beginDrawing() {
  if (broken_) return false;
  if (!drawFbo_ || builtWidth_ != width_ || builtHeight_ != height_) {
    release();
    texture_->resizeTarget(width_, height_);
    const GLuint colorTexture = texture_->glTexture();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With 4 samples asked for and a driver maximum of 2, this gives 2; a result of 0 or 1 takes
    // the plain branch below.
    const int samples = std::min(samples_, static_cast<int>(maxSamples));

    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);

    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    if (samples > 1) {
      glGenRenderbuffers(1, &colorBuffer_);
      glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
      // Binding the colour buffer displaced the depth buffer, so it is bound again before its
      // storage is set. Both need the same sample count for the framebuffer to be complete.
      glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
    } else {
      // Both framebuffers share the texture here, so drawing lands in it directly and `resolve`
      // has nothing to copy.
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::error("the driver refuses an off-screen picture of " + std::to_string(width_) + "x" +
                 std::to_string(height_));
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      // Stays set, so later calls return false at once instead of retrying and logging every
      // frame.
      broken_ = true;
      return false;
    }
    builtWidth_ = width_;
    builtHeight_ = height_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
  return true;
}

// Not const: it writes the picture this object owns.
void RenderTexture::resolve() {  // NOLINT(readability-make-member-function-const)
  if (!drawFbo_) return;
  if (colorBuffer_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Resolving samples requires source and destination rectangles of equal size; any scaling has
    // to be a separate blit.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
}

}  // namespace baize
