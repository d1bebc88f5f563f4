#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/render/camera.h"
#include "platform/render/frame_signature.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_shaders.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"

namespace baize {

struct Renderer::Item {
  const MeshRenderer* renderer;
  glm::mat4 model;
  std::uint32_t layerBit;
  float distance;
};

namespace {

// 0: what stands; 1: what lies beneath it; 2: the background.
int drawGroup(const MeshRenderer& r) { return r.material->background ? 2 : (r.underneath ? 1 : 0); }

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
  if (fullscreenVao_) glDeleteVertexArrays(1, &fullscreenVao_);
}

bool Renderer::initialise() {
  initialised_ = true;
  // The plain matte variant proves the driver takes the program; the rest are built when first drawn.
  if (!useProgram(kMatte)) return false;
  if (!contactShadowTexture) contactShadowTexture = Texture::softBlob();
  shadowQuad_ = shapes::plane({1.0f, 1.0f}, 0.0f);
  return true;
}

void Renderer::gather() {
  items_.clear();
  shadowCasters_.clear();
  Node& root = engine_.scene.root();
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices().empty()) continue;
    const Node& node = r->node();
    items_.push_back({r, node.localToWorld(), 1u << node.layer(), 0.0f});
    if (r->castShadows) {
      const glm::vec3 centre = (r->mesh->boundsMin() + r->mesh->boundsMax()) * 0.5f;
      const glm::vec3 half = (r->mesh->boundsMax() - r->mesh->boundsMin()) * 0.5f * node.lossyScale();
      shadowCasters_.emplace_back(node.transformPoint(centre), std::max({half.x, half.y, half.z}));
    }
  }
  // Opaque meshes near to far in three groups (what stands, what lies beneath it, the
  // background), so a software rasteriser's early depth test skips shading most hidden pixels;
  // within a group by material, so a frame switches material as seldom as it can.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    const int ga = drawGroup(*a.renderer);
    const int gb = drawGroup(*b.renderer);
    if (ga != gb) return ga < gb;
    return a.renderer->material.get() < b.renderer->material.get();
  });
  lightDirection_ = glm::normalize(glm::vec3(0.2f, 1.0f, -0.3f));
  lightColor_ = glm::vec3(0.0f);
  for (Light* light : root.getComponentsInChildren<Light>()) {
    if (!light->enabled()) continue;
    lightDirection_ = -light->node().forward();
    lightColor_ = light->color * light->intensity;
    break;
  }
}

void Renderer::sign(FrameSignature& s) {
  gather();
  s.add(ambientHorizonColor);
  s.addTexture(contactShadowTexture.get());
  s.add(lightDirection_);
  s.add(lightColor_);
  for (const Item& item : items_) {
    s.addPointer(item.renderer);
    s.add(item.model);
    s.add(item.layerBit);
    s.add(item.renderer->castShadows);
    s.addMesh(item.renderer->mesh.get());
    s.addMaterial(*item.renderer->material);
  }
  for (const Camera* c : engine_.scene.root().getComponentsInChildren<Camera>()) {
    if (c->enabled()) s.addCamera(*c);
  }
}

bool Renderer::render() {
  if (failed_) return false;
  drawCalls_ = 0;
  triangles_ = 0;
  gather();
  std::vector<Camera*> cameras;
  for (Camera* c : engine_.scene.root().getComponentsInChildren<Camera>()) {
    if (c->enabled()) cameras.push_back(c);
  }
  // The programs are built for the first camera: a screen without one (the loading screen) is
  // only cleared, and its first frame waits for no shader.
  if (!cameras.empty() && !initialised_ && !initialise()) return false;
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  const int width = engine_.screen.width;
  const int height = engine_.screen.height;
  // Without a screen camera that clears, the screen is cleared to the backdrop here.
  if (std::none_of(cameras.begin(), cameras.end(),
                   [](const Camera* c) { return !c->targetTexture && c->clearColor; })) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.055f, 0.102f, 0.169f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) {
    if (camera->targetTexture) {
      RenderTexture& target = *camera->targetTexture;
      if (!target.beginDrawing()) continue;
      drawCamera(*camera, target.width(), target.height());
      target.resolve();
      continue;
    }
    const Blur* blur = camera->node().getComponent<Blur>();
    const bool blurred = blur && blur->enabled() && buildBlur();
    if (!blurred) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      drawCamera(*camera, width, height);
      continue;
    }
    // Blurred: drawn off-screen at half size (a blurred picture needs neither the detail nor
    // multisampling), blurred there, then scaled up to the screen.
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    if (!screenTarget_) screenTarget_ = std::make_unique<RenderTexture>(halfWidth, halfHeight, 0);
    screenTarget_->resize(halfWidth, halfHeight);
    if (!screenTarget_->beginDrawing()) continue;
    drawCamera(*camera, halfWidth, halfHeight);
    screenTarget_->resolve();
    blurToScreen(*screenTarget_, blur->radius, width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  boundMaterial_ = nullptr;
  return true;
}

void Renderer::drawCamera(const Camera& camera, int width, int height) {
  glViewport(0, 0, width, height);
  if (camera.clearColor) {
    const glm::vec4& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  projection_ = camera.projectionMatrix();
  targetHeight_ = std::max(1, height);
  viewProjection_ = projection_ * camera.worldToCameraMatrix();
  eye_ = camera.node().position();
  ++camera_;
  lit_ = nullptr;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // Meshes are wound for the game's left-handed world, which the z flip of the view mirrors.
  glFrontFace(GL_CW);
  boundMaterial_ = nullptr;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawItems(eye_, camera.cullingMask, Pass::Opaque);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawContactShadows();
  glDepthMask(GL_TRUE);
  drawItems(eye_, camera.cullingMask, Pass::SmoothEdges);
  glDepthMask(GL_FALSE);
  drawItems(eye_, camera.cullingMask, Pass::Transparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

glm::vec2 Renderer::pixelScale() const {
  // A perspective grows with distance, an orthographic view does not; a blend of the two (the
  // camera's change of view) lies between, as its last element says.
  return {2.0f / (std::max(projection_[1][1], 1e-6f) * targetHeight_), glm::clamp(projection_[3][3], 0.0f, 1.0f)};
}

float Renderer::pixelSizeAt(float distance) const {
  const glm::vec2 scale = pixelScale();
  return scale.x * glm::mix(distance, 1.0f, scale.y);
}

bool Renderer::inView(const Item& item) const {
  const Mesh& mesh = *item.renderer->mesh;
  const glm::vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
  const glm::vec3 centre(item.model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
  // No corner of the box lies farther from its centre than its half extents along each of the
  // transform's axes added up.
  const float radius = std::abs(half.x) * glm::length(glm::vec3(item.model[0])) +
                       std::abs(half.y) * glm::length(glm::vec3(item.model[1])) +
                       std::abs(half.z) * glm::length(glm::vec3(item.model[2]));
  // What the vertex shader widens a mesh by: a ball's pixel and a half, a line's width.
  const float widening = (1.5f + 0.5f * item.renderer->pixelWidth) * pixelSizeAt(glm::length(centre - eye_) + radius);
  // The view's six clip planes, each a sum or difference of the last row and another.
  const glm::mat4& m = viewProjection_;
  const glm::vec4 rows[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                             {m[0][1], m[1][1], m[2][1], m[3][1]},
                             {m[0][2], m[1][2], m[2][2], m[3][2]},
                             {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      const glm::vec4 plane = rows[3] + side * rows[axis];
      const float length = glm::length(glm::vec3(plane));
      if (length <= 0.0f) continue;
      if ((glm::dot(glm::vec3(plane), centre) + plane.w) / length < -(radius + widening)) return false;
    }
  }
  return true;
}

void Renderer::drawItems(const glm::vec3& eye, std::uint32_t mask, Pass pass) {
  std::vector<Item*> order;
  for (Item& item : items_) {
    const Material& m = *item.renderer->material;
    const Pass own = m.transparent ? Pass::Transparent : (m.smoothEdges ? Pass::SmoothEdges : Pass::Opaque);
    if ((item.layerBit & mask) == 0 || own != pass || !inView(item)) continue;
    order.push_back(&item);
  }
  if (pass != Pass::Opaque) {
    // Far to near, so each blends over what lies behind it.
    for (Item* item : order) item->distance = glm::length(glm::vec3(item->model[3]) - eye);
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->distance > b->distance; });
  }
  for (const Item* item : order) {
    // What lies beneath takes no pixel from a mesh drawn before it at the same depth.
    if (pass == Pass::Opaque) glDepthFunc(drawGroup(*item->renderer) == 1 ? GL_LESS : GL_LEQUAL);
    if (!applyMaterial(*item->renderer->material)) return;
    const Mesh& mesh = *item->renderer->mesh;
    if (pass == Pass::SmoothEdges) {
      const glm::vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f * item->renderer->node().lossyScale();
      lit_->set("uEdgeRadius", std::max({half.x, half.y, half.z}));
      lit_->set("uInflate", 1.5f * pixelSizeAt(item->distance));
    }
    lit_->set("uInflatePixels", 0.5f * item->renderer->pixelWidth);
    lit_->set("uModel", item->model);
    lit_->set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item->model))));
    mesh.bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += mesh.triangleCount();
  }
}

void Renderer::drawContactShadows() {
  if (shadowCasters_.empty()) return;
  // Two blobs on the surface under each caster: a tight dark one where it touches, and a wider,
  // fainter one thrown along the light. Each kind is one mesh in world space, drawn at once: the
  // blobs are black, so however they overlap the order they blend in makes no difference.
  boundMaterial_ = nullptr;
  if (!useProgram(kUnlit | kTextured)) return;
  lit_->set("uUvTransform", glm::vec4(1, 1, 0, 0));
  lit_->set("uInflatePixels", 0.0f);
  lit_->set("uModel", glm::mat4(1.0f));
  lit_->set("uNormalMatrix", glm::mat3(1.0f));
  glBindTexture(GL_TEXTURE_2D, contactShadowTexture->glTexture());
  const float slope = std::max(lightDirection_.y, 0.25f);
  struct Kind {
    float size;
    float alpha;
  };
  constexpr Kind kinds[2] = {{2.3f, 0.5f}, {1.35f, 0.85f}};
  for (int k = 0; k < 2; ++k) {
    Mesh& blobs = shadowBlobs_[k];
    blobs.set({}, {});
    for (const glm::vec4& caster : shadowCasters_) {
      const glm::vec3 centre(caster);
      const float r = caster.w;
      const glm::vec3 ground(centre.x, centre.y - r + 0.012f, centre.z);
      const glm::vec3 at =
          k == 0 ? ground - glm::vec3(lightDirection_.x, 0.0f, lightDirection_.z) * (r / slope) : ground;
      blobs.append(*shadowQuad_, at, glm::vec3(r * kinds[k].size, 1.0f, r * kinds[k].size));
    }
    lit_->set("uColor", glm::vec4(0, 0, 0, kinds[k].alpha));
    blobs.bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(blobs.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += blobs.triangleCount();
  }
}

bool Renderer::useProgram(int variant) {
  std::unique_ptr<ShaderProgram>& program = variants_[variant];
  if (!program) {
    if (failed_) return false;
    const int kind = variant & 3;
    std::string defines = kind == kUnlit ? "#define UNLIT\n" : (kind == kMatte ? "" : "#define GLOSSY\n");
    if (kind == kSphere) defines += "#define SPHERE_EDGE\n";
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kVignette) defines += "#define VIGNETTE\n";
    std::string error;
    program = ShaderProgram::compile(defines + shaders::kLitVertex, defines + shaders::kLitFragment, error);
    if (!program) {
      log::error("cannot build the 3D shaders: " + error);
      failed_ = true;
      return false;
    }
  }
  if (program.get() != lit_) {
    lit_ = program.get();
    lit_->use();
  }
  if (variantCamera_[variant] != camera_) {
    variantCamera_[variant] = camera_;
    lit_->set("uViewProjection", viewProjection_);
    lit_->set("uEye", eye_);
    lit_->set("uLightDir", lightDirection_);
    lit_->set("uLightColor", lightColor_);
    lit_->set("uAmbient", glm::vec3(ambientHorizonColor));
    lit_->set("uMainTex", 0);
    lit_->set("uEdgeRadius", 0.0f);
    lit_->set("uInflate", 0.0f);
    lit_->set("uInflatePixels", 0.0f);
    lit_->set("uPixelScale", pixelScale());
  }
  return true;
}

bool Renderer::applyMaterial(const Material& m) {
  if (boundMaterial_ == &m) return true;
  boundMaterial_ = &m;
  const bool glossy = m.specular > 0.0f || m.reflection > 0.0f || m.sheen > 0.0f;
  const int kind = m.unlit ? kUnlit : (m.smoothEdges ? kSphere : (glossy ? kGlossy : kMatte));
  const bool vignette = !m.unlit && m.vignette != 0.0f;
  if (!useProgram(kind | (m.mainTexture ? kTextured : 0) | (vignette ? kVignette : 0))) return false;
  lit_->set("uColor", m.color);
  lit_->set("uUvTransform", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
  lit_->set("uSpecular", m.specular);
  lit_->set("uShininess", m.shininess);
  lit_->set("uReflection", m.reflection);
  lit_->set("uSheen", m.sheen);
  if (vignette) lit_->set("uVignette", glm::vec3(m.vignette, m.vignetteHalfExtents));
  if (m.mainTexture) glBindTexture(GL_TEXTURE_2D, m.mainTexture->glTexture());
  return true;
}

bool Renderer::buildBlur() {
  if (blur_ || blurFailed_) return blur_ != nullptr;
  std::string error;
  blur_ = ShaderProgram::compile(shaders::kBlurVertex, shaders::kBlurFragment, error);
  if (!blur_) {
    log::error("cannot build the blur shader, views are drawn sharp: " + error);
    blurFailed_ = true;
    return false;
  }
  glGenVertexArrays(1, &fullscreenVao_);
  return true;
}

void Renderer::blurToScreen(RenderTexture& source, float radius, int width, int height) {
  // Two separable passes at half size, then scaled up to the screen with the filtering smoothing
  // it: every pass over the whole screen costs a software rasteriser dearly.
  const int w = std::max(1, width / 2);
  const int h = std::max(1, height / 2);
  for (auto& target : blurTargets_) {
    if (!target) target = std::make_unique<RenderTexture>(w, h, 0);
    target->resize(w, h);
  }
  const float step = std::max(0.5f, radius * static_cast<float>(height) / 720.0f) / 4.0f;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  blur_->use();
  blur_->set("uSource", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(fullscreenVao_);
  auto pass = [&](const Texture& from, RenderTexture& to, glm::vec2 direction) {
    if (!to.beginDrawing()) return false;
    blur_->set("uStep", direction);
    glBindTexture(GL_TEXTURE_2D, from.glTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    to.resolve();
    ++drawCalls_;
    return true;
  };
  RenderTexture& a = *blurTargets_[0];
  RenderTexture& b = *blurTargets_[1];
  const bool blurred = pass(*source.texture(), a, glm::vec2(step / w, 0.0f)) &&
                       pass(*a.texture(), b, glm::vec2(0.0f, step / h)) &&
                       pass(*b.texture(), a, glm::vec2(step * 1.5f / w, 0.0f)) &&
                       pass(*a.texture(), b, glm::vec2(0.0f, step * 1.5f / h));
  // A target the driver refuses leaves the view sharp rather than missing.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, blurred ? b.resolvedFramebuffer() : source.resolvedFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace baize
