// The cue: bringing the player's model out and putting it away through the parking spot at the
// table's edge, the holder flying between them, and the cue's tilt, pull-back, tip offset and heading.
#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>

#include "aiming/camera_rig_springs.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collision.h"
#include "platform/scene/rotation.h"

namespace baize {

namespace {

// How far behind the cue ball the parking ray starts, and its length.
constexpr float kParkingRayLength = 100;
// Sideways step from the table's edge for the cue coming out and going away.
constexpr float kParkingSideOut = 1;
constexpr float kParkingSideAway = 4;
// Farthest a parking spot found without the bounding box lies from the table's centre.
constexpr float kParkingMaxRadius = 32;
// The holder's place under the parking rotator, and the distances at which it straightens and vanishes.
constexpr glm::vec3 kParkedHolderPosition{0.0f, 0.0f, 6.0f};
constexpr float kParkedStraightenDistance = 10;
constexpr float kParkedHideDistance = 1;
// The sweep behind the cue ball that the cue lifts over: its radius, how far above the hit the
// cue passes, and the steepest tilt, degrees.
constexpr float kTiltSweepRadius = 0.11f;
constexpr float kTiltClearance = 0.44f;
constexpr float kMaxTilt = 20;
// The cue's rest distance behind its tip position, and the pull-back at full power.
constexpr float kCueRestDistance = 0.6f;
constexpr float kCuePullBack = 3.5f;

}  // namespace

void mainScript::toggleSelectedCue(bool val) {
  Node* pivot = cueParentObjTransform;
  Node* holder = cueSetPosTransform;
  Node* parking = cueSetPosHoldingParentTrans;
  Node* parent = val ? cueGroupTransform : cueSetPosHoldingRotatorTrans;
  if (!pivot || !holder || !parking || !parent) return;

  if (val) {
    const int shown = std::clamp(selectedCue[toInt(currentTurn)], 0, TOTAL_CUE_COUNT - 1);
    for (int i = 0; i < TOTAL_CUE_COUNT; ++i) {
      if (Node* model = cuesObjArray[i]) model->setActive(i == shown);
    }
  }

  // The parking spot is where the line of aim, traced back from the cue ball, leaves the table.
  const glm::vec3 ball = node().position();
  const glm::vec3 forward = pivot->forward();
  glm::vec3 spot = ball - kParkingRayLength * forward;
  CastHit hit;
  if (engine().physics.raycast(spot, forward, hit, kParkingRayLength,
                               static_cast<std::uint32_t>(boundingBoxLayerMask))) {
    spot = hit.point + (val ? kParkingSideOut : kParkingSideAway) * pivot->right();
  } else if (!val) {
    const glm::vec3 centre{0.0f, CUEBALL_START_POS.y, 0.0f};
    if (glm::distance(spot, centre) > kParkingMaxRadius)
      spot = centre + glm::normalize(spot - centre) * kParkingMaxRadius;
  }
  parking->setPosition(spot);
  parking->lookAt(ball);

  if (val && cueObjectTransform) {
    glm::vec3 angles = cueObjectTransform->localEulerAngles();
    angles.x = 0;
    cueObjectTransform->setLocalEulerAngles(angles);
  }
  holder->setParent(parent, true);
}

void mainScript::cueHolderUpdate() {
  Node* holder = cueSetPosTransform;
  if (!holder || !holder->parent()) return;
  const float dt = engine().time.deltaTime;
  if (holder->parent() == cueGroupTransform) {
    easeLocalPosition(*holder, glm::vec3(0.0f), cueSetPosAnimVel, 0.3f, dt);
    easeLocalAnglesToZero(*holder, cueSetPosRotAnimVel, 0.15f, dt);
  } else if (holder->parent() == cueSetPosHoldingRotatorTrans) {
    easeLocalPosition(*holder, kParkedHolderPosition, cueSetPosAnimVel, 0.4f, dt);
    const float away = glm::distance(holder->localPosition(), kParkedHolderPosition);
    if (away < kParkedStraightenDistance) easeLocalAnglesToZero(*holder, cueSetPosRotAnimVel, 0.3f, dt);
    const int current = std::clamp(selectedCue[toInt(currentTurn)], 0, TOTAL_CUE_COUNT - 1);
    if (Node* model = cuesObjArray[current]; away < kParkedHideDistance && model && model->activeSelf()) {
      model->setActive(false);
    }
  }
}

void mainScript::cuePlacementUpdate() {
  Node* pivot = cueParentObjTransform;
  if (!pivot || !cueObjectTransform || !cueGroupTransform) return;

  if (ballIsStanding) {
    const glm::vec3 origin = pivot->position();
    const glm::vec3 backward = -pivot->forward();
    CastHit hit;
    if (engine().physics.sphereCast(origin, kTiltSweepRadius, backward, hit, kParkingRayLength,
                                    static_cast<std::uint32_t>(ballLineLayerMask))) {
      const glm::vec3 over = hit.point + glm::vec3(0.0f, kTiltClearance, 0.0f) - origin;
      cueRotTargetY = std::clamp(angleBetween(backward, over), 0.0f, kMaxTilt);
    }
  }
  cueRotValueY = smoothDampAngle(cueRotValueY, cueRotTargetY, cueRotVelY, 0.07f, engine().time.deltaTime);
  glm::vec3 tilt = cueObjectTransform->localEulerAngles();
  tilt.x = cueRotValueY;
  cueObjectTransform->setLocalEulerAngles(tilt);

  cueGroupTransform->setLocalPosition({spinCuePos.x, spinCuePos.y, -(kCuePullBack * cueDistance + kCueRestDistance)});

  if (!aiPlaying) {
    cueRotValueX = inputToRotValue.x;
    pivot->setRotation(eulerToQuat({0.0f, cueRotValueX, 0.0f}));
  }
}

}  // namespace baize
