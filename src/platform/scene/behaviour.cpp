/*
 * Passes a behaviour's timed calls and routines on to the engine's scheduler, with the behaviour
 * itself as target or owner, and withdraws them when it is destroyed.
 */
#include "platform/scene/behaviour.h"

#include <set>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace baize {

Behaviour::~Behaviour() {
  // Asks the scene directly because engine() aborts when there is none. The node and scene must
  // still exist at this point.
  if (Engine* e = node().scene().engine()) {
    e->scheduler.cancelInvoke(*this);
    e->scheduler.stopRoutines(this);
  }
}

void Behaviour::invoke(const std::string& name, float delay) { engine().scheduler.invoke(*this, name, delay); }

void Behaviour::invokeRepeating(const std::string& name, float delay, float period) {
  engine().scheduler.invokeRepeating(*this, name, delay, period);
}

void Behaviour::cancelInvoke(const std::string& name) { engine().scheduler.cancelInvoke(*this, name); }
void Behaviour::cancelInvoke() { engine().scheduler.cancelInvoke(*this); }
bool Behaviour::isInvoking(const std::string& name) const { return engine().scheduler.isInvoking(*this, name); }

RoutineId Behaviour::startRoutine(Routine routine) { return engine().scheduler.startRoutine(this, std::move(routine)); }

void Behaviour::runInvoked(const std::string& name) {
  // Shared by all behaviours and keyed by type and operation, so a second object of the same type
  // with the same unknown name logs nothing.
  static std::set<std::string> reported;
  const std::string key = std::string(typeName()) + "." + name;
  if (reported.insert(key).second) {
    log::warning("no operation named \"" + name + "\" on " + std::string(typeName()) + " of \"" + node().path() + "\"");
  }
}

}  // namespace baize
