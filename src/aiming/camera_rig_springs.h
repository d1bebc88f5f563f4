// The springs that glide the camera and the cue holder into place under their parents.
#pragma once

#include <glm/vec3.hpp>

#include "core/extension_methods.h"
#include "platform/scene/node.h"

namespace baize {

// One step of each of `node`'s local Euler angles toward 0 with an angle spring of `smoothTime`
// seconds over `dt`; each angle keeps its own component of `velocity`.
inline void easeLocalAnglesToZero(Node& node, glm::vec3& velocity, float smoothTime, float dt) {
  glm::vec3 angles = node.localEulerAngles();
  for (int i = 0; i < 3; ++i) angles[i] = smoothDampAngle(angles[i], 0.0f, velocity[i], smoothTime, dt);
  node.setLocalEulerAngles(angles);
}

// One step of `node`'s local position toward `target` with a spring of `smoothTime` seconds over `dt`.
inline void easeLocalPosition(Node& node, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float dt) {
  node.setLocalPosition(smoothDamp(node.localPosition(), target, velocity, smoothTime, dt));
}

}  // namespace baize
