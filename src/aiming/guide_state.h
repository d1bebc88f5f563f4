// The aiming guide's elements and what it predicted, and tap to aim's pending ball.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

struct GuideState {
  // The guide's length.
  GUIDE_TYPE guideType = GUIDE_TYPE::FULL;
  // The guide is painted red: the ball in line may not be hit first.
  bool guideLineIsRed = false;
  // The guide's colours for a ball that may not and may be hit first.
  glm::vec4 guideRedColor{1.0f, 0.0f, 0.0f, 130.0f / 255.0f};
  glm::vec4 guideWhiteColor{1.0f, 1.0f, 1.0f, 120.0f / 255.0f};
  // Shows the guide on the CPU's turns too; nothing sets it.
  bool showGuideForAI = false;
  // The predicted object-ball direction.
  glm::vec3 lastTargetVector{0.0f};
  // The predicted cue-ball centre at first contact.
  glm::vec3 guideColRingPosVec{0.0f};
  // The aim direction reflected about the surface first in line.
  glm::vec3 guideReflectDirVec{0.0f};
  // The cut angle of the ball in line, degrees: 0 for a full hit.
  float guideTempAngle = 0;
  // The ball number under a pending tap, −1 for none.
  int tapToAimBallNum = -1;
  // Seconds since the scene loaded when that ball was pressed.
  float tapToAimStartTime = 0;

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
