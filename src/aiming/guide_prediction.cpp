// The guide's contact geometry: the ring at the cue ball's centre on contact, the cue ball sent
// toward the tangent line by the cut, the object ball along the line of centres thrown by spin.
#include "aiming/guide_prediction.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/physics/collision.h"
#include "platform/scene/rotation.h"

namespace baize {

namespace {

constexpr float kBallRadius = 0.5f;
// Cuts of this many degrees or more send the cue ball along the tangent line.
constexpr float kFullDeflectionCut = 5.0f;
// Degrees the object ball is thrown by full side spin.
constexpr float kSpinThrow = 6.0f;

// `rotation` turned about the world's up axis by `degrees` (its heading moved, its tilt kept).
glm::quat turnHeading(const glm::quat& rotation, float degrees) {
  return eulerToQuat(glm::vec3(0, degrees, 0)) * rotation;
}

}  // namespace

GuidePrediction predictGuide(const glm::vec3& cueBallCentre, const glm::vec3& aim, const CastHit& hit, bool ballHit,
                             float sideSpin) {
  GuidePrediction out;
  out.reflectDirection = glm::normalize(glm::reflect(aim, hit.normal));
  out.contactPosition = hit.point + kBallRadius * hit.normal;
  out.targetCentre = hit.point - kBallRadius * hit.normal;

  // The line of centres, from the cue ball at contact into the ball met.
  const glm::vec3 centres = -hit.normal;
  if (ballHit) {
    out.cutAngle = angleBetween(aim, centres);
    const glm::vec3 d = cueBallCentre - out.targetCentre;
    const float side = centres.z * d.x - centres.x * d.z;
    const float deflection = 90.0f * std::min(out.cutAngle, kFullDeflectionCut) / kFullDeflectionCut;
    const float turn = side > 0 ? -deflection : (side < 0 ? deflection : 0.0f);
    out.cueBallRotation = turnHeading(lookRotation(centres), turn);
  } else {
    out.cueBallRotation = lookRotation(out.reflectDirection);
  }
  out.targetRotation = turnHeading(lookRotation(centres), sideSpin * kSpinThrow);
  return out;
}

}  // namespace baize
