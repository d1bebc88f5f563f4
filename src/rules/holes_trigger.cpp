// Pocket triggers: object balls only; the cue ball's own trigger handling sees to it.
#include "rules/holes_trigger.h"

#include "core/main_script.h"
#include "platform/app/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "rules/ball_number.h"

namespace baize {

// Looks the controller up once. When it is not found, the pointer stays null and onTriggerEnter
// ignores every ball, so the warning is the only sign.
void holesTrigger::start() {
  if (Node* cueBall = scene().find("cueBall")) mainScriptScript = cueBall->getComponent<mainScript>();
  if (!mainScriptScript) log::warning("Pocket trigger '" + node().name() + "' finds no mainScript on \"cueBall\"");
}

void holesTrigger::onTriggerEnter(Collider& other) {
  if (!other.compareTag("ballTag") || !mainScriptScript) return;
  if (onlyForSound) {
    mainScriptScript->holesSoundTriggerOnEnter();
    return;
  }
  // A name without a ball number is dropped silently; the number passed on counts from 1.
  if (const auto number = parseBallNumber(other.name())) mainScriptScript->holesTriggerOnEnter(*number);
}

}  // namespace baize
