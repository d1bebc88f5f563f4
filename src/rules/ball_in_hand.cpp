// Ball in hand: the player picks the cue ball up and places it inside the area the game allows.
#include <algorithm>
#include <glm/geometric.hpp>

#include "core/main_script.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"

namespace baize {

namespace {

// The radius of the D around the cue ball's start in UK eight-ball and snooker.
constexpr float kDRadius = 4.5f;

void show(Node* node, bool visible) {
  if (node) node->setActive(visible);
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
  // The power control is hidden (showPowerMeter(false)) and the object balls frozen
  // (setAllBallKinematic(true, 99)) here once the power controls and the strike are built.
  cueRotValueX = inputToRotValue.x;
  if (cueParentObjTransform) cueParentObjTransform->setRotation(eulerToQuat({0.0f, inputToRotValue.x, 0.0f}));
}

void mainScript::limitBallInHand() {
  const bool inD = gameMode == GAME_MODE::UK_EIGHT_BALL || gameMode == GAME_MODE::SNOOKER;
  glm::vec3 p = thisTransform->position();
  // Within the D on the cloth's plane; the height stays as it is.
  glm::vec3 fromStart = p - CUEBALL_START_POS;
  fromStart.y = 0;
  if (inD && glm::length(fromStart) > kDRadius) {
    const glm::vec3 onCircle = CUEBALL_START_POS + kDRadius * glm::normalize(fromStart);
    p = {onCircle.x, p.y, onCircle.z};
  }
  float farLimit = CUEBALL_START_POS.z;
  if (gameMode == GAME_MODE::SNOOKER) {
    farLimit = CUEBALL_START_SNOOKER_POS.z;
  } else if (strikeCount > 0 && gameMode != GAME_MODE::UK_EIGHT_BALL) {
    farLimit = MAX_PLAY_AREA_LIMIT.z;
  }
  p.x = std::clamp(p.x, -MAX_PLAY_AREA_LIMIT.x, MAX_PLAY_AREA_LIMIT.x);
  p.z = std::clamp(p.z, -MAX_PLAY_AREA_LIMIT.z, farLimit);
  thisTransform->setPosition(p);
  if (cueParentObjTransform) cueParentObjTransform->setPosition(p);
  if (thisRigidbody && thisRigidbody->velocity() != glm::vec3(0.0f)) thisRigidbody->setVelocity(glm::vec3(0.0f));
}

}  // namespace baize
