// The solo challenges' progress: the score, the time-trial clock, the matrix lives and practice.
#pragma once

#include <array>

namespace baize {

struct SoloState {
  // Score of the solo modes.
  int scoreValue = 0;
  // Practice rack counter.
  int practiceCurRackNum = 0;

  // Time trial: seconds on the clock at the last reset, engine time in whole seconds when the
  // clock started, score multiplier, pots in a row, racks cleared.
  int ttCurrentTime = 0;
  int ttGameStartTime = 0;
  float ttScoreMultiplier = 1;
  int ttBackToBackPots = 0;
  int ttCurrentRackNum = 0;

  // Matrix: lives left, per pool ball its potted mark, and whether ball-number labels are shown.
  int matrixLivesLeft = 0;
  std::array<int, 15> matrixBallsPottedArray{};
  bool bShowMatrixBallUiNums = false;
};

}  // namespace baize
