// The cue: the chosen models, the pivot at the cue ball and the nodes that tilt and pull it back.
#pragma once

#include <array>

#include "core/engine_types.h"

namespace baize {

struct CueState {
  // Each player's cue model, 0..5.
  std::array<int, 2> selectedCue{5, 4};
  // The cue's pull-back shown.
  float cueDistance = 0;
  // The cue's heading, degrees.
  float cueRotValueX = 0;

  // The cue pivot, placed at the cue ball and turned to the aim.
  Node* cueParentObjTransform = nullptr;
  Node* cueObjectTransform = nullptr;
  Node* cueGroupTransform = nullptr;
  Node* cueSetPosTransform = nullptr;
  Node* cueSetPosHoldingParentTrans = nullptr;
  Node* cueSetPosHoldingRotatorTrans = nullptr;
  Node* cueHelpHandAnimTrans = nullptr;
  // The six cue models.
  std::array<Node*, 6> cuesObjArray{};
};

}  // namespace baize
