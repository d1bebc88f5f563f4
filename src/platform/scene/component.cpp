#include "platform/scene/component.h"

#include <cstdlib>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace baize {

Scene& Component::scene() const { return node_->scene(); }

Engine& Component::engine() const {
  Engine* e = node_->scene().engine();
  // A component of a scene without an engine has nothing to hand out: stop in every build rather
  // than hand on a null reference.
  if (!e) {
    log::error("a component asked for the engine of a scene that has none");
    std::abort();
  }
  return *e;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshActivity();
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::stopRoutines() {
  // A behaviour's routines end when it stops being active.
  auto* self = dynamic_cast<Behaviour*>(this);
  if (Engine* e = node_->scene().engine(); e && self) e->scheduler.stopRoutines(self);
}

void Component::refreshActivity() {
  const bool active = node_->activeInHierarchy();
  if (active && !awoken_) {
    awoken_ = true;
    awake();
  }
  const bool shouldLive = node_->activeInHierarchy() && enabled_;  // awake may change it
  if (shouldLive == live_) return;
  live_ = shouldLive;
  if (live_) {
    onEnable();
    if (auto* b = dynamic_cast<Behaviour*>(this)) node_->scene().becameLive(*b);
  } else {
    onDisable();
    stopRoutines();
  }
}

}  // namespace baize
