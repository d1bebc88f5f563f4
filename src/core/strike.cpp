// The strike: the cue ball's speed along the aim and the prediction it records, the contact step
// that makes the first contact follow that prediction (with the break spread, draw and follow),
// and freezing and releasing the balls.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "rules/ball_number.h"

namespace baize {

namespace {

// The strike's speed per unit of power.
constexpr float kSpeedPerPower = 100;
// How far the strike's sweep looks along the aim.
constexpr float kStrikeSweepLength = 100;
// The sweep's ball is the guide's predicted contact when they meet within this distance.
constexpr float kSameContact = 0.5f;
// The scripted contact happens this far before the predicted contact position.
constexpr float kContactLead = 0.3f;
// Cuts up to this many degrees leave the cue ball a fixed share of the speed.
constexpr float kFullHitCut = 8;
constexpr float kFullHitCueBallShare = 0.11f;
// Share of the struck ball's speed the other balls of the break spread get.
constexpr float kBreakSpreadShare = 0.5f;
// A struck ball faster than this makes the cue ball visibly twist.
constexpr float kTwistSpeed = 15;
// Draw and follow fade by this factor every physics step.
constexpr float kSpinFade = 0.94f;
// The cue ball leaves a break contact with this share of its speed.
constexpr float kBreakReleaseDivisor = 5;

}  // namespace

void mainScript::hitTheBall(float shotPower) {
  if (bGameOver) return;
  if (!thisTransform || !thisRigidbody || !cueParentObjTransform) {
    logOnce("mainScript cannot strike: the cue ball or the cue pivot is not bound");
    return;
  }

  recordPracticeStroke();
  beginShotRecording();
  canRePlaceCueBall = false;
  strikeCount += 1;
  for (Node* shown : {placeCueBtnObj, spinBtnObj, guiBallDisplayObj}) {
    if (shown) shown->setActive(false);
  }

  const glm::vec3 aim = cueParentObjTransform->forward();
  cueBallPosOnHit = thisTransform->position();
  aimColRingPosOnHit = guideColRingPosVec;
  if (guideDirCueBallTrans) cueBallReboundVector = guideDirCueBallTrans->forward();

  const float speed = kSpeedPerPower * shotPower;
  thisRigidbody->setVelocity(aim * speed);

  // The sweep sees only balls, the guide cushions too: a ball found beyond the cushion the guide
  // stops at (one lying in a pocket's mouth past a rail) is not the contact the guide predicted.
  CastHit contact;
  checkFixedUpdateBallTouch =
      engine().physics.sphereCast(cueBallPosOnHit, S_CAST_RADIUS_BIG, aim, contact, kStrikeSweepLength,
                                  static_cast<std::uint32_t>(ballsLayerMask)) &&
      glm::distance(cueBallPosOnHit + aim * contact.distance, aimColRingPosOnHit) < kSameContact;
  if (checkFixedUpdateBallTouch) {
    velocityOnHit = speed;
    firstTargetBallToHit = &contact.collider->node();
    angleOnHit = angleBetween(aim, -contact.normal);
    cueBallToAimColRingDistanceOnHit = glm::distance(cueBallPosOnHit, aimColRingPosOnHit);
    cueBallHitVector = aim;
  }

  playSoundFX(cueballHitSounds[engine().random.range(0, static_cast<int>(cueballHitSounds.size()))], 1);
  toggleSelectedCue(false);
  showGuideWithType(GUIDE_TYPE::NO);

  ballIsStanding = false;
  collidedWithSide = false;
  spinApply = false;
  resetShotRecord();

  if (snookerTargetBall != 1 && checkFixedUpdateBallTouch) {
    snookerNominatedBall = colourValueOf(parseBallNumber(firstTargetBallToHit->name()).value_or(0));
  }

  const CONTROLS control = controlMode[toInt(currentTurn)];
  if (control == CONTROLS::SET_POWER && !aiPlaying) controlSetPowerLastPower = shotPower;

  showPowerMeter(false);
  hideBottomBlinkingText();

  if (!aiPlaying) retireHelpHand(control);
}

void mainScript::resetShotRecord() {
  cueRailHit = false;
  ballPottedInThisTurn = false;
  firstBallTouched = false;
  foulInThisTurn = false;
  cueBallPotted = false;
  snookerFirstTouchedBallNum = 0;
  snookerBallInvolvedInFoul = 0;
  snookerPointsCurShot = 0;
  railHitCountInThisShot = 0;
  railHitBallArray.fill(0);
}

void mainScript::strikeContactStep() {
  if (!thisTransform || !thisRigidbody) return;
  if (checkFixedUpdateBallTouch && !firstBallTouched && !ballIsStanding &&
      glm::distance(thisTransform->position(), cueBallPosOnHit) > cueBallToAimColRingDistanceOnHit - kContactLead) {
    scriptFirstContact();
  }
  if (spinApply) {
    thisRigidbody->setVelocity(thisRigidbody->velocity() + cueBallHitVector * spinValues.y);
    spinValues.y *= kSpinFade;
  }
}

void mainScript::scriptFirstContact() {
  checkFixedUpdateBallTouch = false;
  firstBallTouched = true;
  const float cueBallSpeed = glm::length(thisRigidbody->velocity());

  const int targetNumber = parseBallNumber(firstTargetBallToHit->name()).value_or(0);
  const glm::vec3 targetVelocity = lastTargetVector * velocityOnHit * std::abs(1 - angleOnHit / 90);
  if (RigidBody* target = firstTargetBallToHit->getComponent<RigidBody>()) target->setVelocity(targetVelocity);
  if (glm::length(targetVelocity) > kTwistSpeed)
    spinRotationY = static_cast<float>(engine().random.range(1, 3) * 20 - 30);

  const bool breakContact = strikeCount == 1 && gameMode != GAME_MODE::SNOOKER;
  if (breakContact) {
    breakForceArray = gameMode == GAME_MODE::UK_EIGHT_BALL ? breakForceUK8BallArray
                      : gameMode == GAME_MODE::NINE_BALL   ? breakForce9BallArray
                                                           : breakForce8BallArray;
    for (const int k : breakForceArray) {
      if (k + 1 == targetNumber || !onTable(ballsArray[k]) || !ballsRigidbodyArray[k]) continue;
      ballsRigidbodyArray[k]->setVelocity(lastTargetVector * velocityOnHit * kBreakSpreadShare);
    }
    thisRigidbody->setKinematic(true);
    invoke("setCueBallNonKinematicInvoke", 0.001f);
  }

  playBallHitSound(std::clamp(cueBallSpeed / 30, 0.04f, 1.0f));

  const float share = angleOnHit > kFullHitCut ? angleOnHit / 90 : kFullHitCueBallShare;
  thisRigidbody->setVelocity(cueBallReboundVector * share * velocityOnHit);

  collidedWithSide = true;
  spinApply = true;
  checkFirstLegalBallTouch(targetNumber);
}

void mainScript::setCueBallNonKinematicInvoke() {
  if (!thisRigidbody) return;
  thisRigidbody->setKinematic(false);
  thisRigidbody->setVelocity(cueBallReboundVector * velocityOnHit / kBreakReleaseDivisor);
}

void mainScript::snookerNonKinematicAfterReSpot() {
  if (!bBallInHand) setAllBallKinematic(false, kNoBall);
}

void mainScript::setAllBallKinematic(bool val, int exception) {
  for (int i = 0; i < TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    if (i == exception || !onTable(ballsArray[i]) || !ballsRigidbodyArray[i]) continue;
    ballsRigidbodyArray[i]->setKinematic(val);
  }
}

}  // namespace baize
