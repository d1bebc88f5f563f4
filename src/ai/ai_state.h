// The computer opponent's state: the ball and pocket it chose, what it measured on the way, and
// the cue's turning and stroke while it plays.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace baize {

struct AiState {
  // The target ball, an index into the balls (ball number − 1).
  int aiBallNum = 0;
  // The pocket angles of the ball under evaluation, one per pocket, degrees.
  std::array<float, 6> aiAllPossibleHoleAngles{};
  // Per candidate ball: the index of its best pocket, and that pocket's angle (0 when not playable).
  std::vector<int> aiBestPossibleHoleNumPerBall;
  std::vector<float> aiBestPossibleHoleAnglePerBall;

  // The strike power handed to the strike.
  float aiHitForce = 0;
  // The aimed pot's heading change per step, degrees.
  float aiTurningSpeed = 0;
  // The aimed pot turns the heading up (true) or down.
  bool aisaHoleIsOnLeft = true;
  // From the target ball's centre to the chosen pocket, and that pocket's index.
  glm::vec3 aisaTargetToHoleDir{0.0f};
  int aisaTargetHole = 0;
  // The rebound sweep's starting heading, degrees, and whether it found its path.
  float aiReboundTurningStartCueX = 0;
  bool aiReboundTargetFound = false;
  // The heading the sweep has reached, degrees; the cue is set onto it once the sweep has found its
  // shot.
  float aiSearchHeading = 0;
  // The cue's travel per stroke step: positive while drawing back, negative while pushing.
  float aiCueAnimValue = 0;
};

}  // namespace baize
