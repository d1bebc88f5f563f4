// The behaviour on every object ball: damping per physics step, the visible roll of its mesh, its
// weight on the cloth, its contact sounds and its cushion count for the shot.
#pragma once

#include "platform/scene/behaviour.h"

namespace baize {

class RigidBody;
class mainScript;

class rotateBall : public Behaviour {
 public:
  // The name scene files give this behaviour.
  static constexpr std::string_view kTypeName = "rotateBall";
  std::string_view typeName() const override { return kTypeName; }

  // The ball's node, its body and its child "ballMesh", the mesh that is turned as it rolls.
  Node* thisTransform = nullptr;
  RigidBody* thisRigidbody = nullptr;
  Node* innerMeshTransform = nullptr;
  // The controller on "cueBall", which plays the sounds.
  mainScript* mainScriptComp = nullptr;

  // Downward force on a ball, pulling it into a pocket once its height is free.
  static constexpr float kBallWeight = 60;

 protected:
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace baize
