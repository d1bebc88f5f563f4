// The cue: the chosen models, the pivot at the cue ball and the nodes that tilt and pull it back,
// the holder that carries the models and its parking spot at the table's edge.
#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "core/engine_types.h"

namespace baize {

struct CueState {
  // Each player's cue model, 0..5.
  std::array<int, 2> selectedCue{5, 4};
  // The cue's pull-back shown: 0 at the ball, 1 at full power.
  float cueDistance = 0;
  // The cue's heading, degrees.
  float cueRotValueX = 0;
  // The cue's tilt over what lies behind the cue ball, its target and spring state, degrees.
  float cueRotValueY = 0;
  float cueRotTargetY = 0;
  float cueRotVelY = 0;
  // Spring states of the holder's local position and local angles.
  glm::vec3 cueSetPosAnimVel{0.0f};
  glm::vec3 cueSetPosRotAnimVel{0.0f};

  // The cue pivot, placed at the cue ball and turned to the aim.
  Node* cueParentObjTransform = nullptr;
  // The tilt node (local x angle), the pull-back and tip-offset node, and the holder of the models.
  Node* cueObjectTransform = nullptr;
  Node* cueGroupTransform = nullptr;
  Node* cueSetPosTransform = nullptr;
  // The parking spot and its rotator, the holder's parent while the cue is away.
  Node* cueSetPosHoldingParentTrans = nullptr;
  Node* cueSetPosHoldingRotatorTrans = nullptr;
  Node* cueHelpHandAnimTrans = nullptr;
  // The six cue models.
  std::array<Node*, 6> cuesObjArray{};
};

}  // namespace baize
