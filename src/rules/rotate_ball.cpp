// Object balls: slowed in steps until they stop, their mesh turned as they roll, pressed onto the
// cloth, sounding their knocks, and counted once per shot at a cushion.
#include "rules/rotate_ball.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "platform/scene/scene.h"
#include "rules/ball_number.h"

namespace baize {

namespace {

// Knocks are heard only when the ball moves away from what it met within these angles, degrees.
constexpr float kBallKnockAngle = 84;
constexpr float kCushionKnockAngle = 80;
// Speed below which a contact makes no sound.
constexpr float kSilentSpeed = 0.05f;

bool isCushion(const Collider& collider) {
  return collider.compareTag("colSideTag") || collider.compareTag("colSideEndTag") || collider.compareTag("colHoleTag");
}

float speedOf(const RigidBody* body) { return body ? glm::length(body->velocity()) : 0.0f; }

}  // namespace

void rotateBall::start() {
  thisTransform = &node();
  thisRigidbody = node().getComponent<RigidBody>();
  innerMeshTransform = node().find("ballMesh");
  if (Node* cueBall = scene().find("cueBall")) mainScriptComp = cueBall->getComponent<mainScript>();
  if (!thisRigidbody) log::warning("Ball '" + node().name() + "' has no rigid body to roll");
  if (!mainScriptComp) log::warning("Ball '" + node().name() + "' finds no mainScript on \"cueBall\"");
  if (innerMeshTransform) {
    Random& random = engine().random;
    innerMeshTransform->setEulerAngles(
        {random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f)});
  }
}

void rotateBall::fixedUpdate() {
  if (!thisRigidbody || thisRigidbody->isKinematic()) return;
  const glm::vec3 velocity = thisRigidbody->velocity();
  const float speed = glm::length(velocity);
  if (speed > GameConstants::BALL_STOPPER_CHECK_A) {
    thisRigidbody->setVelocity(velocity * GameConstants::BALL_STOPPER_A);
  } else if (speed > GameConstants::BALL_STOPPER_CHECK_B) {
    thisRigidbody->setVelocity(velocity * GameConstants::BALL_STOPPER_B);
  } else if (speed > 0) {
    const glm::vec3 slowed = velocity * GameConstants::BALL_STOPPER_C;
    thisRigidbody->setVelocity(glm::length(slowed) < GameConstants::BALL_STANDING_VEL ? glm::vec3(0.0f) : slowed);
  }

  const glm::vec3 rolling = thisRigidbody->velocity();
  if (innerMeshTransform && glm::length(rolling) > GameConstants::BALL_STANDING_VEL) {
    constexpr float k = GameConstants::BALL_ROT_SPEED;
    innerMeshTransform->rotateWorld({k * rolling.z, 0, -k * rolling.x});
  }
  thisRigidbody->addForce({0, -kBallWeight, 0});
}

void rotateBall::onCollisionEnter(const Collision& collision) {
  if (!thisRigidbody || !collision.collider) return;
  const glm::vec3 velocity = thisRigidbody->velocity();
  const float speed = glm::length(velocity);
  const ContactPoint& contact = collision.contact();

  // Of two object balls meeting, only the faster one sounds; the cue ball sounds its own contacts.
  if (speed > kSilentSpeed && collision.collider->compareTag("ballTag") &&
      angleBetween(velocity, contact.normal) < kBallKnockAngle && contact.thisCollider && contact.otherCollider &&
      speedOf(contact.thisCollider->attachedRigidBody()) > speedOf(contact.otherCollider->attachedRigidBody())) {
    if (mainScriptComp) mainScriptComp->playBallHitSound(std::clamp(speed / 30, 0.04f, 1.0f));
  }

  if (!isCushion(*collision.collider)) return;
  const auto number = parseBallNumber(node().name());
  const int index = number ? *number - 1 : -1;
  if (index >= 0 && index < static_cast<int>(mainScript::railHitBallArray.size()) &&
      mainScript::railHitBallArray[index] != 1) {
    mainScript::railHitCountInThisShot += 1;
    mainScript::railHitBallArray[index] = 1;
  }
  if (angleBetween(velocity, contact.normal) < kCushionKnockAngle && mainScriptComp) {
    mainScriptComp->playRailHitSound(thisTransform->position(), std::clamp(speed / 45, 0.06f, 1.0f));
  }
}

}  // namespace baize
