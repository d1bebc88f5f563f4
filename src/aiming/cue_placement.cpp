// The cue: bringing the player's model out and putting it away through the parking spot at the
// table's edge, the holder flying between them, and the cue's tilt, pull-back, tip offset and heading.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>

#include "aiming/camera_rig_springs.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collision.h"
#include "platform/scene/rotation.h"
#include "scene/cue_designs.h"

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
// The cue's underside passes this far above the top of what lies behind the cue ball, and the
// tilt is searched in steps of this many degrees.
constexpr float kTopClearance = 0.03f;
constexpr float kTiltStep = 0.5f;
// How far past the sweep's hit the top of the obstacle is read: half a ball, so a ball's crown
// or a cushion's top, and never the cloth in front of it.
constexpr float kTopProbeBeyond = 0.5f;
constexpr float kTopProbeHeight = 10;
// The cue's rest distance behind its tip position, and the pull-back at full power.
constexpr float kCueRestDistance = 0.6f;
constexpr float kCuePullBack = 3.5f;

// The lowest tilt from `from` up to the steepest at which the cue's underside clears `top` where
// it passes over the obstacle `distance` behind the pivot (horizontally), with the tip `tip`
// from the pivot along the cue: the steepest when none does.
float tiltOver(float from, float pivotHeight, float distance, float top, float tip) {
  for (float tilt = from; tilt < kMaxTilt; tilt += kTiltStep) {
    const float c = std::cos(glm::radians(tilt));
    // Over the obstacle's near edge, or at the tip when the tip already lies past it.
    const float over = std::max(distance, tip * c);
    const float underside =
        pivotHeight + over * std::tan(glm::radians(tilt)) - cue_designs::radiusAt(-(over / c - tip)) / c;
    if (underside >= top + kTopClearance) return tilt;
  }
  return kMaxTilt;
}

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
  // Coming out, the cue starts from where it was parked, up to a hide distance past its place ahead
  // of the spot: with the cue ball nearer the table's edge than that, the spot steps back so the
  // cue starts behind the ball, never through it.
  const float reach = kParkedHolderPosition.z + kParkedHideDistance + kCueRestDistance;
  if (val && glm::distance(spot, ball) < reach) spot = ball - reach * forward;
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
    // With the cue ball in hand seen from above, the cue vanishes at once: its flight to the
    // table's edge would lie across the view, off the table.
    const bool outOfPlay = bBallInHand && cameraMode == CAMERA_MODE::TOP;
    if (Node* model = cuesObjArray[current];
        (away < kParkedHideDistance || outOfPlay) && model && model->activeSelf()) {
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
      // The cue is thick and the rail stands above the cushion's nose: lift it further, within
      // the same limit, until its underside clears the top of what it passes over.
      const glm::vec3 edge = hit.point;
      const glm::vec3 probe = edge + backward * kTopProbeBeyond + glm::vec3(0.0f, kTopProbeHeight, 0.0f);
      CastHit top;
      if (engine().physics.raycast(probe, {0.0f, -1.0f, 0.0f}, top, kTopProbeHeight + 1.0f,
                                   static_cast<std::uint32_t>(ballLineLayerMask))) {
        const float distance = glm::length(glm::vec2(edge.x - origin.x, edge.z - origin.z));
        const float tip = kCuePullBack * cueDistance + kCueRestDistance;
        cueRotTargetY = tiltOver(cueRotTargetY, origin.y, distance, std::max(top.point.y, edge.y), tip);
      }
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
