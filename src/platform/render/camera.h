// The camera: a view from its node along the node's forward, a projection that is a plain 4x4
// matrix the game may set and blend, and conversions between world, viewport and screen points.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "platform/scene/component.h"

namespace baize {

class RenderTexture;

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 pointAt(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  std::string_view typeName() const override { return "Camera"; }

  // Vertical field of view in degrees and clip distances of the default perspective.
  float fieldOfView = 45.0f;
  float nearClipPlane = 1.0f;
  float farClipPlane = 1000.0f;
  // Cameras draw in ascending depth; a higher one draws over a lower one.
  float depth = 0.0f;
  // Layers drawn: bit n for layer n.
  std::uint32_t cullingMask = 0xffffffffu;
  // Clears to `backgroundColor` before drawing; otherwise draws over what is there.
  bool clearColor = true;
  glm::vec4 backgroundColor{0.055f, 0.102f, 0.169f, 1.0f};
  // Draws into this texture instead of the screen (the live view of the table in a menu).
  std::shared_ptr<RenderTexture> targetTexture;

  // The projection. Until the game sets one, a perspective of the settings above that follows
  // the target's aspect ratio. A projection that is set is made for the target's aspect of that
  // moment, or for `madeForAspect` (width / height) when one is given; when the target's shape differs it
  // is fitted to it (`fitProjectionToAspect`), so a resized window never stretches the view.
  const glm::mat4& projectionMatrix() const;
  // The projection as it would be for a target of width / height `aspect`.
  glm::mat4 projectionFor(float aspect) const;
  void setProjectionMatrix(const glm::mat4& projection, float madeForAspect = 0);
  // Back to the perspective of the settings above.
  void resetProjectionMatrix();
  // World to eye space: the node's inverse pose with z flipped for OpenGL's clip space.
  glm::mat4 worldToCameraMatrix() const;

  // Pixels of the target: the render texture's, otherwise the screen's.
  glm::vec2 pixelSize() const;
  // The target's width / height.
  float aspect() const;
  // x and y in 0..1 from the bottom-left of the target; z the distance in front of the camera.
  glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
  // x and y in pixels from the bottom-left; z the distance in front of the camera.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // The world point at viewport (x, y) and distance z in front of the camera.
  glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
  // The ray through a point of the viewport (0..1) or the screen (pixels, bottom-left origin),
  // starting on the near plane.
  Ray viewportPointToRay(const glm::vec2& viewport) const;
  Ray screenPointToRay(const glm::vec2& screen) const;

 private:
  glm::mat4 perspective(float aspect) const;
  glm::mat4 custom_{1.0f};
  float customAspect_ = 1;
  mutable glm::mat4 projection_{1.0f};
  bool customProjection_ = false;
};

// `projection`, made for a target of aspect `from` (width / height), for a target of aspect `to`:
// a wider target sees more at the sides, a narrower one more above and below, so shapes keep their
// proportions and what the view showed across stays in it.
glm::mat4 fitProjectionToAspect(glm::mat4 projection, float from, float to);

// Blurs what its camera draws to the screen, behind the interface; enable and disable it to
// switch the blur on and off.
class Blur : public Component {
 public:
  std::string_view typeName() const override { return "Blur"; }
  // Blur radius in pixels at 720 lines.
  float radius = 6.0f;
};

}  // namespace baize
