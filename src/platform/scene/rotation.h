// Euler angles and headings in the game's convention: left-handed, y up, degrees.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace baize {

// The rotation of Euler angles (x, y, z) in degrees: z first, then x, then y, about fixed axes.
glm::quat eulerToQuat(const glm::vec3& degrees);
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 quatToEuler(const glm::quat& rotation);
// The rotation turning (0, 0, 1) onto `forward` with its up as near `up` as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// The unsigned angle between two vectors in degrees, 0 to 180; 0 when either is zero.
float angleBetween(const glm::vec3& a, const glm::vec3& b);
// An angle in degrees brought into [0, 360).
float wrapDegrees360(float degrees);

}  // namespace baize
