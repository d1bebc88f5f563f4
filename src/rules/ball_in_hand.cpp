// Ball in hand: the player picks the cue ball up and places it inside the area the game allows.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"

namespace baize {

namespace {

// The radius of the D around the cue ball's start in UK eight-ball and snooker.
constexpr float kDRadius = 4.5f;
// Two balls touch when their centres are this far apart on the cloth.
constexpr float kBallDiameter = 1.0f;
// Directions tried around a ball when pushing straight out of it leaves the allowed area.
constexpr int kClearDirections = 32;

float apartOnCloth(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0;
  return glm::distance(a, b);
}

// Where the cue ball may be placed: inside the D in UK eight-ball and snooker, behind the head
// string or the baulk line as the stroke count allows, and on the bed.
glm::vec3 insideArea(const mainScript& g, glm::vec3 p) {
  const bool inD = g.gameMode == GAME_MODE::UK_EIGHT_BALL || g.gameMode == GAME_MODE::SNOOKER;
  // Within the D on the cloth's plane; the height stays as it is.
  glm::vec3 fromStart = p - g.CUEBALL_START_POS;
  fromStart.y = 0;
  if (inD && glm::length(fromStart) > kDRadius) {
    const glm::vec3 onCircle = g.CUEBALL_START_POS + kDRadius * glm::normalize(fromStart);
    p = {onCircle.x, p.y, onCircle.z};
  }
  float farLimit = g.CUEBALL_START_POS.z;
  if (g.gameMode == GAME_MODE::SNOOKER) {
    farLimit = g.CUEBALL_START_SNOOKER_POS.z;
  } else if (g.strikeCount > 0 && g.gameMode != GAME_MODE::UK_EIGHT_BALL) {
    farLimit = g.MAX_PLAY_AREA_LIMIT.z;
  }
  p.x = std::clamp(p.x, -g.MAX_PLAY_AREA_LIMIT.x, g.MAX_PLAY_AREA_LIMIT.x);
  p.z = std::clamp(p.z, -g.MAX_PLAY_AREA_LIMIT.z, farLimit);
  return p;
}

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
  show(ballInHandIndicatorObj, true);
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
  show(ballInHandIndicatorObj, false);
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
