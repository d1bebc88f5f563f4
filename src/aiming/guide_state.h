// The aiming guide's elements and what it predicted, and tap to aim's pending ball.
#pragma once

#include <glm/vec3.hpp>

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

struct GuideState {
  // The guide's length.
  GUIDE_TYPE guideType = GUIDE_TYPE::FULL;
  // The predicted object-ball direction.
  glm::vec3 lastTargetVector{0.0f};
  // The predicted cue-ball centre at first contact.
  glm::vec3 guideColRingPosVec{0.0f};
  // The ball number under a pending tap, −1 for none.
  int tapToAimBallNum = -1;

  // The main line, the ring at the contact, the cue ball's and the target's direction markers.
  Node* guideMainLineTransform = nullptr;
  MeshRenderer* guideMainLineRenderer = nullptr;
  Node* guideColRingTransform = nullptr;
  MeshRenderer* guideColRingRenderer = nullptr;
  Node* guideDirCueBallTrans = nullptr;
  Node* guideDirCueBallScalerTrans = nullptr;
  MeshRenderer* guideDirCueBallRenderer = nullptr;
  Node* guideDirTargetTrans = nullptr;
  Node* guideDirTargetScalerTrans = nullptr;
  Node* guideDirTargetMesh = nullptr;
  MeshRenderer* guideDirTargetRenderer = nullptr;
};

}  // namespace baize
