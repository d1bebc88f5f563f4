/*
 * Builds a camera's view and projection matrices and converts points between world, viewport and
 * screen through them. The projection comes either from the perspective settings or from a matrix
 * the game set, refitted to the target's present aspect on every request. The point and ray
 * conversions all go through the same two matrices, so drawing and picking agree as long as they
 * use the same target size.
 */
#include "platform/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/app/engine.h"
#include "platform/render/render_texture.h"
#include "platform/scene/node.h"

namespace baize {

// Going from aspect 1 to 2 halves row 0, so what was at clip x 1 lands at 0.5 and twice the width
// fits; going from 2 to 1 halves row 1 instead. A zero, negative or NaN aspect returns the matrix
// unchanged.
glm::mat4 fitProjectionToAspect(glm::mat4 projection, float from, float to) {
  if (!(from > 0) || !(to > 0) || from == to) return projection;
  // Row 0 of the matrix gives clip x and row 1 clip y; scaling one of them changes the width or
  // the height the view takes in, and commutes with blending two projections element-wise.
  const int row = to > from ? 0 : 1;
  const float scale = to > from ? from / to : to / from;
  for (int column = 0; column < 4; ++column) projection[column][row] *= scale;
  return projection;
}

glm::mat4 Camera::perspective(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

const glm::mat4& Camera::projectionMatrix() const {
  // Recomputed on each call into one shared member, so a reference kept by a caller changes with
  // the next call.
  projection_ = projectionFor(aspect());
  return projection_;
}

glm::mat4 Camera::projectionFor(float aspect) const {
  return customProjection_ ? fitProjectionToAspect(custom_, customAspect_, aspect) : perspective(aspect);
}

void Camera::setProjectionMatrix(const glm::mat4& projection, float madeForAspect) {
  custom_ = projection;
  customAspect_ = madeForAspect > 0 ? madeForAspect : aspect();
  customProjection_ = true;
}

void Camera::resetProjectionMatrix() { customProjection_ = false; }

glm::mat4 Camera::worldToCameraMatrix() const {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), node().position()) * glm::mat4_cast(node().rotation());
  // The node looks along its own +z, while the projection expects points in front at negative z;
  // hence the flip, and the `-eye.z` used as distance. Node scale is left out.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::vec2 Camera::pixelSize() const {
  if (targetTexture) return {targetTexture->width(), targetTexture->height()};
  const Screen& s = engine().screen;
  return {s.width, s.height};
}

float Camera::aspect() const {
  const glm::vec2 size = pixelSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * eye;
  // A point in the camera's own plane has w 0 under a perspective, and the small stand-by value
  // avoids dividing by it.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = worldToViewportPoint(world);
  const glm::vec2 size = pixelSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
  const Ray ray = viewportPointToRay({viewport.x, viewport.y});
  // The ray starts on the near plane; walk on to the requested distance along the view axis.
  const glm::vec3 forward = node().forward();
  const float along = glm::dot(ray.direction, forward);
  const float startDepth = glm::dot(ray.origin - node().position(), forward);
  // Depth is measured along forward, not along the slanted ray: for depth 10, a start at 1 and
  // `along` 0.8, the walk is 9 / 0.8 = 11.25.
  return ray.pointAt(along != 0.0f ? (viewport.z - startDepth) / along : 0.0f);
}

Ray Camera::viewportPointToRay(const glm::vec2& viewport) const {
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  const glm::vec2 ndc = viewport * 2.0f - 1.0f;
  // Clip z runs from -1 at the near plane to 1 at the far plane; dividing by w turns both ends
  // into world points.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 size = pixelSize();
  return viewportPointToRay(screen / glm::max(size, glm::vec2(1.0f)));
}

}  // namespace baize
