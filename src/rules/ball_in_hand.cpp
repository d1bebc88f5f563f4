// Ball in hand: the player picks the cue ball up and places it inside the area the game allows.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "rules/ball_in_hand_area.h"

namespace baize {

namespace {

// Two balls touch when their centres are this far apart on the cloth.
constexpr float kBallDiameter = 1.0f;
// Directions tried around a ball when pushing straight out of it leaves the allowed area.
constexpr int kClearDirections = 32;
// The outline of the ball-in-hand area: its width and its height under the balls' centres, just
// above the cloth and the table's own markings and under the ball-in-hand ring.
constexpr float kAreaOutlineWidth = 0.18f;
constexpr float kAreaOutlineHeight = -0.488f;

float apartOnCloth(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0;
  return glm::distance(a, b);
}

glm::vec3 insideArea(const mainScript& g, glm::vec3 p) { return g.cueBallInHandArea().clamp(p); }

// The object ball on the table that `p` overlaps, if any.
const Node* overlapped(const mainScript& g, glm::vec3 p) {
  for (const Node* ball : g.ballsArray) {
    if (onTable(ball) && apartOnCloth(p, ball->position()) < kBallDiameter - 1e-4f) return ball;
  }
  return nullptr;
}

bool allowed(const mainScript& g, glm::vec3 p) {
  return apartOnCloth(insideArea(g, p), p) < 1e-4f && !overlapped(g, p);
}

// A cue ball left overlapping an object ball would push it away when the balls are released, so
// an object ball could roll, even into a pocket, without a stroke. The ball moves out of the one it
// overlaps along the line between their centres until they just touch; where that leaves the
// allowed area or meets another ball, the nearest clear place on that ball's rim inside the area.
glm::vec3 clearOfBalls(const mainScript& g, glm::vec3 p) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Node* ball = overlapped(g, p);
    if (!ball) return p;
    const glm::vec3 centre = ball->position();
    glm::vec3 away = p - centre;
    away.y = 0;
    const float length = glm::length(away);
    // Two centres on the same point give no direction: the cue ball goes back toward the breaker.
    away = length > 0 ? away / length : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 out = {centre.x + away.x * kBallDiameter, p.y, centre.z + away.z * kBallDiameter};
    if (allowed(g, out)) return out;
    glm::vec3 best = p;
    float bestDistance = -1;
    for (int k = 0; k < kClearDirections; ++k) {
      const float angle = glm::two_pi<float>() * static_cast<float>(k) / kClearDirections;
      const glm::vec3 candidate = {centre.x + std::sin(angle) * kBallDiameter, p.y,
                                   centre.z + std::cos(angle) * kBallDiameter};
      const float distance = apartOnCloth(candidate, p);
      if (allowed(g, candidate) && (bestDistance < 0 || distance < bestDistance)) {
        best = candidate;
        bestDistance = distance;
      }
    }
    if (bestDistance >= 0) return best;
    p = insideArea(g, out);
  }
  return p;
}

}  // namespace

void mainScript::goToBallInHand() {
  show(placeCueBtnObj, false);
  show(spinBtnObj, false);
  bBallInHand = true;
  if (ballInHandIndicatorTrans) {
    const glm::vec3 ball = thisTransform->position();
    ballInHandIndicatorTrans->setPosition({ball.x, ballInHandIndicatorTrans->position().y, ball.z});
  }
  showBallInHandMarks(true);
  show(okBtnObj, true);
  showBottomBlinkingText("Place the Cue Ball");
  toggleSelectedCue(false);
  showGuideWithType(GUIDE_TYPE::NO);
  if (!dontGoToTopBallInHand) {
    cameraPrevMode = cameraMode;
    cameraMode = CAMERA_MODE::TOP;
    cameraSwitchMode(CAMERA_MODE::TOP);
  }
  showPowerMeter(false);
  setAllBallKinematic(true, 99);
  cueRotValueX = inputToRotValue.x;
  if (cueParentObjTransform) cueParentObjTransform->setRotation(eulerToQuat({0.0f, inputToRotValue.x, 0.0f}));
}

BallInHandArea mainScript::cueBallInHandArea() const {
  return ballInHandArea(gameMode, strikeCount, CUEBALL_START_POS, CUEBALL_START_SNOOKER_POS, MAX_PLAY_AREA_LIMIT);
}

void mainScript::showBallInHandMarks(bool shown) {
  show(ballInHandIndicatorObj, shown);
  const BallInHandArea area = cueBallInHandArea();
  const bool outlined = shown && area.restricted;
  if (outlined && ballInHandAreaRenderer) {
    std::vector<glm::vec3> path;
    for (glm::vec2 p : area.outline()) path.emplace_back(p.x, 0.0f, p.y);
    const float half = kAreaOutlineWidth * 0.5f;
    ballInHandAreaRenderer->mesh =
        shapes::extrude({{-half, kAreaOutlineHeight}, {half, kAreaOutlineHeight}}, path, true);
  }
  show(ballInHandAreaRenderer, outlined);
}

void mainScript::limitBallInHand() {
  const glm::vec3 p = clearOfBalls(*this, insideArea(*this, thisTransform->position()));
  thisTransform->setPosition(p);
  if (cueParentObjTransform) cueParentObjTransform->setPosition(p);
  if (thisRigidbody && thisRigidbody->velocity() != glm::vec3(0.0f)) thisRigidbody->setVelocity(glm::vec3(0.0f));
}

void mainScript::onClickPlaceCueOkBtn() {
  if (bGameOver) return;
  bBallInHand = false;
  canRePlaceCueBall = true;
  if (strikeCount == 0 && thisTransform->position().x != 0.12f) resetCueAndCamDirection(-1);
  if (!dontGoToTopBallInHand) {
    cameraMode = cameraPrevMode;
    cameraSwitchMode(cameraMode);
  }
  toggleSelectedCue(true);
  showGuideWithType(guideType);
  showBallInHandMarks(false);
  setAllBallKinematic(false, 99);
  show(placeCueBtnObj, true);
  show(spinBtnObj, true);
  if (showsBallDisplay()) show(guiBallDisplayObj, true);
  show(okBtnObj, false);
  hideBottomBlinkingText();
  showPowerMeter(true);
}

void mainScript::onClickReplaceCueBtn() { goToBallInHand(); }

}  // namespace baize
