// What the cue ball meets while the balls roll: a pocket, cushions (the first one redirects it as
// the guide showed) and balls, and the rule on which ball may be touched first.
#include <algorithm>
#include <glm/geometric.hpp>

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

// Below this height under the start the cue ball is dropping into a pocket, not on the cloth.
constexpr float kDroppingDepth = 0.05f;
// Contacts closer to the normal than this sound (degrees between the velocity and the normal).
constexpr float kSoundingAngle = 80;
// Contacts faster than this twist the cue ball.
constexpr float kTwistSpeed = 15;
// Fouls are announced for this many seconds.
constexpr float kNoticeSeconds = 3;

}  // namespace

void mainScript::onTriggerEnter(Collider& other) {
  if (bGameOver) return;
  if (other.name() == "holesTrigger") {
    foulInThisTurn = true;
    cueBallPotted = true;
    if (thisRigidbody) {
      thisRigidbody->setVelocity(glm::vec3(0.0f));
      thisRigidbody->setConstraints(thisRigidbody->constraints() | constraint::kFreezePositionY);
    }
    spinRotationY = 0;
    // The matrix challenge takes a life with a notice of its own instead (solo rules), and the time
    // trial adds its penalty after this notice.
    if (gameMode != GAME_MODE::MATRIX) showNotification("Scratch!\nCue Ball Pocketed", kNoticeSeconds);
    if (modeType == MODE_TYPE::SOLO) soloCueBallPotted();
  } else if (other.name() == "holesSoundTrigger") {
    holesSoundTriggerOnEnter();
  }
}

void mainScript::onCollisionEnter(const Collision& collision) {
  if (bGameOver || !thisRigidbody || !thisTransform || !collision.collider) return;
  const Collider& other = *collision.collider;

  if (other.compareTag("colSideTag") || other.compareTag("colSideEndTag")) {
    if (thisTransform->position().y <= CUEBALL_START_POS.y - kDroppingDepth) return;
    // Only a rolling shot is redirected: a cue ball laid against a cushion, in hand or at rest,
    // stays where it is.
    if (!collidedWithSide && !ballIsStanding && !bBallInHand) {
      // The first deflection of the shot goes where the guide showed it.
      const float speed = glm::length(thisRigidbody->velocity());
      thisTransform->setPosition(aimColRingPosOnHit);
      thisRigidbody->setVelocity(cueBallReboundVector * speed);
      collidedWithSide = true;
    }
    cueRailHit = true;
    spinApply = false;
    spinRotationY = 0;
    const glm::vec3 velocity = thisRigidbody->velocity();
    const float speed = glm::length(velocity);
    if (angleBetween(velocity, collision.contact().normal) < kSoundingAngle) {
      playRailHitSound(thisTransform->position(), std::clamp(speed / 45, 0.06f, 1.0f));
    }
    return;
  }

  if (!other.compareTag("ballTag")) return;
  const float speed = glm::length(thisRigidbody->velocity());
  const float otherSpeed = collision.rigidBody ? glm::length(collision.rigidBody->velocity()) : 0.0f;
  if (speed > kTwistSpeed || otherSpeed > kTwistSpeed) {
    spinRotationY = static_cast<float>(engine().random.range(1, 3) * 20 - 30);
  } else if (spinRotationY > 0) {
    spinRotationY = 0;
  }

  if (!firstBallTouched) {
    if (bBallInHand || checkFixedUpdateBallTouch || ballIsStanding) return;
    // Either the shot reached a ball after its cushion redirect, or the cue ball grazed a ball the
    // strike's sweep (slightly narrower than a ball) passed by. In the second case this contact is
    // the shot's first deflection, so no cushion later moves the cue ball to the stale prediction.
    collidedWithSide = true;
    checkFirstLegalBallTouch(parseBallNumber(other.name()).value_or(0));
    firstBallTouched = true;
  }

  if (bBallInHand) return;
  if (speed > 0.05f) playBallHitSound(std::clamp(speed / 30, 0.04f, 1.0f));
}

void mainScript::checkFirstLegalBallTouch(int intName) {
  const int turn = toInt(currentTurn);
  switch (gameMode) {
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL: {
      if (UK8BallFirstFreeShot) return;
      if (intName == kEightBallNumber) {
        if (ballsPottedArray[toInt(ballsAssignment[turn])] == kGroupSize) return;
        foulInThisTurn = true;
        showNotification("Foul!\n8 Ball Hit!", kNoticeSeconds);
        return;
      }
      if (!ballsAssigned || groupOf(intName) == ballsAssignment[turn]) return;
      foulInThisTurn = true;
      showNotification("Foul!\nIllegal Ball Hit!", kNoticeSeconds);
      return;
    }
    case GAME_MODE::NINE_BALL:
      if (intName == nineBallNextTarget + 1) return;
      foulInThisTurn = true;
      showNotification("Foul!\nIllegal Ball Hit!", kNoticeSeconds);
      return;
    case GAME_MODE::SNOOKER:
      snookerFirstContact(intName);
      return;
    default:
      // The solo challenges allow any ball.
      return;
  }
}

}  // namespace baize
