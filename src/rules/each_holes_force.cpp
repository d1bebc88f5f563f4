// Pocket pull: a ball entering the pull trigger loses its height lock so it can fall, and is
// pulled, or on the two steering pockets turned, toward the pocket at ball-centre height.
#include "rules/each_holes_force.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "core/main_script.h"
#include "platform/app/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "rules/ball_number.h"

namespace baize {

void eachHolesForce::start() {
  thisPosition = node().position();
  std::string digits = node().name();
  constexpr std::string_view kPrefix = "Capsule";
  for (auto at = digits.find(kPrefix); at != std::string::npos; at = digits.find(kPrefix))
    digits.erase(at, kPrefix.size());
  const auto number = parseBallNumber(digits);
  if (!number) log::warning("Pocket pull trigger '" + node().name() + "' has no number in its name");
  thisTriggerNumber = number.value_or(0);
}

void eachHolesForce::onTriggerEnter(Collider& other) {
  if (!other.compareTag("ballTag") && other.name() != "cueBall") return;
  RigidBody* body = other.attachedRigidBody();
  if (!body) return;
  targetRigidbody = body;
  body->setConstraints(body->constraints() & ~constraint::kFreezePositionY);

  const glm::vec3 pocket{thisPosition.x, mainScript::CUEBALL_START_POS.y, thisPosition.z};
  const glm::vec3 toPocket = pocket - body->position();
  const float distance = glm::length(toPocket);
  if (distance <= 0) return;  // already at the pocket's centre: nothing to pull along
  const glm::vec3 direction = toPocket / distance;
  const float speed = glm::length(body->velocity());

  const bool steers = thisTriggerNumber == 1 || thisTriggerNumber == 4;
  if (speed >= kFastBallSpeed) {
    if (steers) body->setVelocity(direction * speed);
    return;
  }
  body->addForce(direction * std::clamp(speed, kMinPull, kMaxPull), ForceMode::Impulse);
}

}  // namespace baize
