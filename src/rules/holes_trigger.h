// The behaviour on a pocket's drop trigger and on its sound trigger: tells the controller of an
// object ball falling in or passing by.
#pragma once

#include "platform/scene/behaviour.h"

namespace baize {

class mainScript;

class holesTrigger : public Behaviour {
 public:
  // The name scene files give this behaviour.
  static constexpr std::string_view kTypeName = "holesTrigger";
  std::string_view typeName() const override { return kTypeName; }

  // The controller on "cueBall".
  mainScript* mainScriptScript = nullptr;
  // A sound trigger only plays the pocket sound; a drop trigger reports the ball potted.
  bool onlyForSound = false;

 protected:
  void start() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace baize
