/*
 * Turns one canvas's mesh into OpenGL draw calls. Creation compiles a textured, a plain and a
 * fading program around the same vertex shader and records the vertex layout once in a vertex
 * array. Drawing uploads the whole mesh, then takes the batches in order, since later ones blend
 * over earlier ones, and sets scissor, program, texture and mip level before drawing each range of
 * indices. The depth, cull and blend switches are put back as they were found.
 */
#include "platform/ui/ui_painter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_mesh.h"

namespace baize {

namespace {

// Locations 0, 1 and 2 must match the attribute pointers set in `UiPainter::create`.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kPlainFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// The curve is worked out per pixel, not interpolated between corners: at v = 0.25 smoothstep
// gives 0.15625, leaving about 84% of the vertex alpha, and at v = 0.5 half of it is left.
constexpr const char* kFadeFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.0, 1.0, vUv.y)));
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The mip level a batch's picture is sampled from, with bilinear filtering: the level nearest the
// size it is drawn at where it is drawn largest (`UiBatch::uvPerUnit`, at `scale` pixels a canvas
// unit), as nearest-level filtering picks, but chosen once for the whole batch, so no part of it
// is blurred for a smaller copy beside it. Choosing a level for every pixel is most of what a
// shrunk picture costs a software rasteriser (about five times a picture drawn at its size).
int levelFor(const Texture& texture, glm::vec2 uvPerUnit, float scale) {
  // A drawn-into target has one level only.
  if (!texture.smooth || texture.gpuOnly()) return 0;
  float texelsPerPixel = 0.0f;
  const glm::vec2 size(texture.width(), texture.height());
  for (int axis = 0; axis < 2; ++axis) {
    // The axis shrunk more decides. A whole 256-texel picture drawn 64 units wide crosses 1/64 of
    // u per unit: at scale 1 that is 4 texels per pixel, at scale 2 it is 2. An axis that no
    // triangle spans is infinite and is left out.
    if (std::isfinite(uvPerUnit[axis])) texelsPerPixel = std::max(texelsPerPixel, uvPerUnit[axis] * size[axis] / scale);
  }
  // Covers pictures drawn at their size or larger, and keeps the 0 of a batch with no finite axis
  // away from log2.
  if (texelsPerPixel <= 1.0f) return 0;
  // The mip chain halves down to 1x1.
  const int last =
      static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(texture.width(), texture.height())))));
  // 4 texels per pixel give level 2; 3 give log2(3) = 1.58, so also level 2; 2.5 give 1.32, so
  // level 1. The clamp keeps a tiny drawing from asking for a level past the 1x1 one.
  return std::clamp(static_cast<int>(std::lround(std::log2(texelsPerPixel))), 0, last);
}

}  // namespace

// No GL names are generated until all three programs have compiled, so an early return has only
// the programs to release, and their owners do that.
std::unique_ptr<UiPainter> UiPainter::create(std::string& error) {
  auto program = ShaderProgram::compile(kVertex, kFragment, error);
  if (!program) return nullptr;
  auto plain = ShaderProgram::compile(kVertex, kPlainFragment, error);
  if (!plain) return nullptr;
  auto fade = ShaderProgram::compile(kVertex, kFadeFragment, error);
  if (!fade) return nullptr;
  std::unique_ptr<UiPainter> p(new UiPainter());
  p->program_ = std::move(program);
  p->plain_ = std::move(plain);
  p->fade_ = std::move(fade);
  // While bound to a texture unit, a sampler overrides the texture's own filtering and wrapping.
  // GL_LINEAR reads the base level alone, which lets `draw` choose a mip level by moving the base.
  glGenSamplers(1, &p->sampler_);
  glSamplerParameteri(p->sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(p->sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(p->sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(p->sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenVertexArrays(1, &p->vao_);
  glGenBuffers(1, &p->vbo_);
  glGenBuffers(1, &p->ebo_);
  glBindVertexArray(p->vao_);
  // The attribute pointers below capture the buffer bound here, and the index buffer binding is
  // stored in the vertex array, so the array has to be bound first.
  glBindBuffer(GL_ARRAY_BUFFER, p->vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->ebo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return p;
}

// The GL context that holds these names must be current.
UiPainter::~UiPainter() {
  if (sampler_) glDeleteSamplers(1, &sampler_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiPainter::draw(const UiMesh& mesh, glm::vec2 canvasSize, float scale, int screenWidth, int screenHeight) {
  if (mesh.indices().empty()) return;
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cull = glIsEnabled(GL_CULL_FACE);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour mixes by source alpha, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
  // 0.5 = 0.75, and an opaque target stays at 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, screenWidth, screenHeight);

  const glm::mat4 projection = glm::ortho(0.0f, canvasSize.x, 0.0f, canvasSize.y, -1.0f, 1.0f);
  // Uniforms belong to a program, so each of the three needs its own copy of the projection. The
  // textured one comes last and is therefore the program `current` starts from.
  plain_->use();
  plain_->set("uProjection", projection);
  fade_->use();
  fade_->set("uProjection", projection);
  program_->use();
  program_->set("uProjection", projection);
  program_->set("uTexture", 0);
  const ShaderProgram* current = program_.get();
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STREAM_DRAW);
  for (const UiBatch& batch : mesh.batches()) {
    if (batch.indexCount == 0) continue;
    if (batch.clip) {
      glEnable(GL_SCISSOR_TEST);
      // Rounding outwards keeps partly covered edge pixels: x from 10.3 to 30.3 at scale 1.5 is
      // 15.45 to 45.45, so the box runs from 15 to 46.
      const int x0 = static_cast<int>(std::floor(batch.clip->x * scale));
      const int y0 = static_cast<int>(std::floor(batch.clip->y * scale));
      const int x1 = static_cast<int>(std::ceil(batch.clip->xMax() * scale));
      const int y1 = static_cast<int>(std::ceil(batch.clip->yMax() * scale));
      // GL rejects a negative size and would keep the previous box, so an empty clip becomes a box
      // of size 0 that draws nothing.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const ShaderProgram* wanted =
        (batch.liveTexture || batch.texture) ? program_.get() : (batch.fade ? fade_.get() : plain_.get());
    if (wanted != current) {
      wanted->use();
      current = wanted;
    }
    int level = 0;
    if (batch.liveTexture) {
      // With no sampler bound, the live texture is read with its own filtering.
      glBindSampler(0, 0);
      glBindTexture(GL_TEXTURE_2D, batch.liveTexture());
    } else if (batch.texture) {
      glBindTexture(GL_TEXTURE_2D, batch.texture->glTexture());
      level = levelFor(*batch.texture, batch.uvPerUnit, scale);
      // The base level is a property of the texture, not of the sampler, so it has to be set back
      // to 0 after the draw or later users of the texture would get the small copy.
      if (level > 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
      // A picture without mipmaps keeps its own (nearest) filtering.
      glBindSampler(0, batch.texture->smooth ? sampler_ : 0);
    }
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 means byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    if (level > 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindSampler(0, 0);
  glBindVertexArray(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace baize
