// The aiming guide's prediction over plain data: from the cast along the aim, where the cue ball
// meets the first thing in line and which way each ball leaves that contact.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace baize {

struct CastHit;

// What the guide predicts for one cast; directions are unit vectors, angles degrees.
struct GuidePrediction {
  // The cue ball's centre at the contact: the ring's place.
  glm::vec3 contactPosition{0.0f};
  // The aim reflected about the surface met.
  glm::vec3 reflectDirection{0.0f};
  // Turn of the cue-ball marker; its forward is the cue ball's path after the contact.
  glm::quat cueBallRotation{1, 0, 0, 0};
  // Centre of the ball met (meaningful when a ball was met).
  glm::vec3 targetCentre{0.0f};
  // Turn of the object-ball marker; its forward is that ball's path after the contact.
  glm::quat targetRotation{1, 0, 0, 0};
  // The cut: angle between the aim and the line of centres; 0 unless a ball was met.
  float cutAngle = 0;

  // The object ball's path after the contact.
  glm::vec3 targetDirection() const { return targetRotation * glm::vec3(0, 0, 1); }
};

// Predicts the contact of a cast of ball-sized radius from `cueBallCentre` along the unit `aim`
// that met `hit`; `ballHit` tells a ball from a cushion, `sideSpin` (−1..1) throws the object ball.
GuidePrediction predictGuide(const glm::vec3& cueBallCentre, const glm::vec3& aim, const CastHit& hit, bool ballHit,
                             float sideSpin);

}  // namespace baize
