#include "platform/render/renderer.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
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

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
  if (fullscreenVao_) glDeleteVertexArrays(1, &fullscreenVao_);
}

bool Renderer::initialise() {
  initialised_ = true;
  std::string error;
  lit_ = ShaderProgram::compile(shaders::kLitVertex, shaders::kLitFragment, error);
  if (lit_) blur_ = ShaderProgram::compile(shaders::kBlurVertex, shaders::kBlurFragment, error);
  if (!lit_ || !blur_) {
    log::error("cannot build the 3D shaders: " + error);
    failed_ = true;
    return false;
  }
  glGenVertexArrays(1, &fullscreenVao_);
  white_ = Texture::fromPixels(1, 1, {255, 255, 255, 255});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  screenMultisampled_ = samples > 1;
  if (!screenMultisampled_) log::info("the window has no multisampling; drawing the table off-screen at 4x");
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
    if (r->castShadows && static_cast<int>(shadowCasters_.size()) < kMaxShadowCasters) {
      const glm::vec3 centre = (r->mesh->boundsMin() + r->mesh->boundsMax()) * 0.5f;
      const glm::vec3 half = (r->mesh->boundsMax() - r->mesh->boundsMin()) * 0.5f * node.lossyScale();
      shadowCasters_.emplace_back(node.transformPoint(centre), std::max({half.x, half.y, half.z}));
    }
  }
  // Opaque meshes grouped by material, so a frame switches material as seldom as it can.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.renderer->material < b.renderer->material; });
  lightDirection_ = glm::normalize(glm::vec3(0.2f, 1.0f, -0.3f));
  lightColor_ = glm::vec3(0.0f);
  for (Light* light : root.getComponentsInChildren<Light>()) {
    if (!light->enabled()) continue;
    lightDirection_ = -light->node().forward();
    lightColor_ = light->color * light->intensity;
    break;
  }
}

bool Renderer::render() {
  if (!initialised_) initialise();
  if (failed_) return false;
  drawCalls_ = 0;
  triangles_ = 0;
  gather();
  std::vector<Camera*> cameras;
  for (Camera* c : engine_.scene.root().getComponentsInChildren<Camera>()) {
    if (c->enabled()) cameras.push_back(c);
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  const int width = engine_.screen.width;
  const int height = engine_.screen.height;
  for (Camera* camera : cameras) {
    if (camera->targetTexture) {
      RenderTexture& target = *camera->targetTexture;
      if (!target.beginDrawing()) continue;
      drawCamera(*camera, target.width(), target.height());
      target.resolve();
      continue;
    }
    const Blur* blur = camera->node().getComponent<Blur>();
    const bool blurred = blur && blur->enabled();
    if (screenMultisampled_ && !blurred) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      drawCamera(*camera, width, height);
      continue;
    }
    if (!screenTarget_) screenTarget_ = std::make_unique<RenderTexture>(width, height, 4);
    screenTarget_->resize(width, height);
    if (!screenTarget_->beginDrawing()) continue;
    drawCamera(*camera, width, height);
    screenTarget_->resolve();
    if (blurred) {
      blurToScreen(*screenTarget_, blur->radius, width, height);
    } else {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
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
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const glm::vec3 eye = camera.node().position();
  lit_->use();
  lit_->set("uViewProjection", viewProjection);
  lit_->set("uEye", eye);
  lit_->set("uLightDir", lightDirection_);
  lit_->set("uLightColor", lightColor_);
  lit_->set("uAmbient", glm::vec3(ambientHorizonColor));
  lit_->set("uMainTex", 0);
  lit_->set("uShadowCount", static_cast<int>(shadowCasters_.size()));
  if (!shadowCasters_.empty()) {
    glUniform4fv(glGetUniformLocation(lit_->glProgram(), "uShadowSpheres"), static_cast<GLsizei>(shadowCasters_.size()),
                 &shadowCasters_[0].x);
  }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // Meshes are wound for the game's left-handed world, which the z flip of the view mirrors.
  glFrontFace(GL_CW);
  boundMaterial_ = nullptr;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawItems(eye, camera.cullingMask, false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(eye, camera.cullingMask, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::drawItems(const glm::vec3& eye, std::uint32_t mask, bool transparent) {
  std::vector<Item*> order;
  for (Item& item : items_) {
    if ((item.layerBit & mask) == 0 || item.renderer->material->transparent != transparent) continue;
    order.push_back(&item);
  }
  if (transparent) {
    // Far to near, so nearer glass covers farther.
    for (Item* item : order) item->distance = glm::length(glm::vec3(item->model[3]) - eye);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->distance > b->distance; });
  }
  for (const Item* item : order) {
    applyMaterial(*item->renderer->material);
    lit_->set("uModel", item->model);
    lit_->set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item->model))));
    const Mesh& mesh = *item->renderer->mesh;
    mesh.bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += mesh.triangleCount();
  }
}

void Renderer::applyMaterial(const Material& m) {
  if (boundMaterial_ == &m) return;
  boundMaterial_ = &m;
  lit_->set("uColor", m.color);
  lit_->set("uUvTransform", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
  lit_->set("uSpecular", m.specular);
  lit_->set("uShininess", m.shininess);
  lit_->set("uReflection", m.reflection);
  lit_->set("uSheen", m.sheen);
  lit_->set("uVignette", glm::vec3(m.vignette, m.vignetteHalfExtents));
  lit_->set("uUnlit", m.unlit ? 1.0f : 0.0f);
  lit_->set("uReceiveShadows", m.receiveShadows ? 1.0f : 0.0f);
  glBindTexture(GL_TEXTURE_2D, (m.mainTexture ? m.mainTexture : white_)->glTexture());
}

void Renderer::blurToScreen(RenderTexture& source, float radius, int width, int height) {
  // Two separable passes at half size, then drawn up to the screen with the filtering smoothing it.
  const int w = std::max(1, width / 2);
  const int h = std::max(1, height / 2);
  for (auto& target : blurTargets_) {
    if (!target) target = std::make_unique<RenderTexture>(w, h, 0);
    target->resize(w, h);
  }
  const float step = std::max(0.5f, radius * static_cast<float>(height) / 720.0f) / 3.0f;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  blur_->use();
  blur_->set("uSource", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(fullscreenVao_);
  auto pass = [&](const Texture& from, RenderTexture* to, glm::vec2 direction) {
    if (to) {
      if (!to->beginDrawing()) return;
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
    }
    blur_->set("uStep", direction);
    glBindTexture(GL_TEXTURE_2D, from.glTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (to) to->resolve();
    ++drawCalls_;
  };
  pass(*source.texture(), blurTargets_[0].get(), glm::vec2(step / w, 0.0f));
  pass(*blurTargets_[0]->texture(), blurTargets_[1].get(), glm::vec2(0.0f, step / h));
  pass(*blurTargets_[1]->texture(), blurTargets_[0].get(), glm::vec2(step * 2.0f / w, 0.0f));
  pass(*blurTargets_[0]->texture(), nullptr, glm::vec2(0.0f, step * 2.0f / h));
}

}  // namespace baize
