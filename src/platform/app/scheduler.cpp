#include "platform/app/scheduler.h"

#include <algorithm>
#include <limits>

namespace baize {

void Scheduler::add(InvokeTarget& target, const std::string& name, float delay, double period) {
  calls_.push_back(Call{&target, name, now_ + std::max(0.0f, delay), period, sequence_++,
                        std::numeric_limits<std::uint64_t>::max(), false});
}

void Scheduler::invoke(InvokeTarget& target, const std::string& name, float delay) { add(target, name, delay, -1.0); }

void Scheduler::invokeRepeating(InvokeTarget& target, const std::string& name, float delay, float period) {
  add(target, name, delay, std::max(0.0f, period));
}

void Scheduler::cancelInvoke(InvokeTarget& target, const std::string& name) {
  for (Call& c : calls_) {
    if (c.target == &target && c.name == name) c.cancelled = true;
  }
}

void Scheduler::cancelInvoke(InvokeTarget& target) {
  for (Call& c : calls_) {
    if (c.target == &target) c.cancelled = true;
  }
}

bool Scheduler::isInvoking(const InvokeTarget& target, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.target == &target && c.name == name; });
}

bool Scheduler::isInvoking(const InvokeTarget& target) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.target == &target; });
}

void Scheduler::runDue(double now, std::uint64_t frame) {
  now_ = now;
  // Calls scheduled by the calls run here with a delay of 0 are due at once and run in this same
  // pass; a repeating call runs at most once per frame, so the loop always ends.
  for (;;) {
    std::size_t best = calls_.size();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      if (c.cancelled || c.due > now || c.lastFrame == frame) continue;
      if (best == calls_.size() || c.due < calls_[best].due ||
          (c.due == calls_[best].due && c.sequence < calls_[best].sequence)) {
        best = i;
      }
    }
    if (best == calls_.size()) break;
    Call& call = calls_[best];
    InvokeTarget* target = call.target;
    const std::string name = call.name;
    if (call.period < 0) {
      call.cancelled = true;
    } else {
      call.lastFrame = frame;
      call.due = std::max(call.due + call.period, now);
    }
    target->runInvoked(name);  // may add or cancel calls; `call` may dangle from here on
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

RoutineId Scheduler::startRoutine(const void* owner, Routine routine) {
  const RoutineStep first = routine();
  if (first == RoutineStep::Done) return 0;
  const RoutineId id = nextRoutineId_++;
  routines_.push_back(Running{id, owner, std::move(routine), first});
  return id;
}

void Scheduler::stopRoutine(RoutineId id) {
  for (Running& r : routines_) {
    if (r.id == id) r.waiting = RoutineStep::Done;
  }
}

void Scheduler::stopRoutines(const void* owner) {
  for (Running& r : routines_) {
    if (r.owner == owner) r.waiting = RoutineStep::Done;
  }
}

bool Scheduler::isRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const Running& r) { return r.id == id && r.waiting != RoutineStep::Done; });
}

void Scheduler::tick(RoutineStep phase) {
  // Routines started during this pass are not ticked again in it: they already ran once.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (routines_[i].waiting != phase || routines_[i].endOfNextFrame) continue;
    Routine routine = std::move(routines_[i].routine);
    const RoutineStep step = routine();
    // The vector may have grown, and the routine may have been stopped while it ran.
    Running& r = routines_[i];
    r.routine = std::move(routine);
    if (r.waiting != RoutineStep::Done) r.waiting = step;
    r.endOfNextFrame = phase == RoutineStep::EndOfFrame && r.waiting == RoutineStep::EndOfFrame;
  }
  std::erase_if(routines_, [](const Running& r) { return r.waiting == RoutineStep::Done; });
}

void Scheduler::tickRoutines() {
  tick(RoutineStep::NextFrame);
  for (Running& r : routines_) r.endOfNextFrame = false;
}

void Scheduler::tickEndOfFrameRoutines() { tick(RoutineStep::EndOfFrame); }

void Scheduler::clear() {
  calls_.clear();
  routines_.clear();
}

}  // namespace baize
