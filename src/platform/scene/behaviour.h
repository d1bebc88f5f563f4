// A component the engine calls every frame and physics step, and on contacts and triggers.
#pragma once

#include <string>

#include "platform/app/scheduler.h"
#include "platform/scene/component.h"

namespace baize {

struct Collision;
class Collider;

class Behaviour : public Component, public InvokeTarget {
 public:
  ~Behaviour() override;

  // Calls by name on this behaviour, in game time (see Scheduler).
  void invoke(const std::string& name, float delay);
  void invokeRepeating(const std::string& name, float delay, float period);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // Starts a routine that stops when this behaviour is disabled or destroyed.
  RoutineId startRoutine(Routine routine);

  // Runs the operation `name`; the default knows none and logs it once.
  void runInvoked(const std::string& name) override;

 protected:
  friend class Scene;
  friend class Node;
  // Before the first frame or physics update after the behaviour first becomes active and enabled.
  virtual void start() {}
  // Once per frame while active and enabled.
  virtual void update() {}
  // Once per physics step while active and enabled, before the physics engine steps.
  virtual void fixedUpdate() {}
  // A contact with another collider began (physics).
  virtual void onCollisionEnter(const Collision&) {}
  // Another collider entered a trigger (physics).
  virtual void onTriggerEnter(Collider&) {}
  // The application is about to close (the window closed, or the run's frames are done), before
  // the scene is torn down.
  virtual void onApplicationQuit() {}

 private:
  bool started_ = false;
  bool registered_ = false;
};

}  // namespace baize
