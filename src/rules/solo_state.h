// The solo challenges' progress: the score, the time-trial clock, the matrix lives and practice.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace baize {

// Practice: the table as it stood before a stroke, for the undo.
struct PracticeStroke {
  // A ball by index (0..20 the object balls, 21 the cue ball): on the table or not, where, and its
  // rolling mesh's turn.
  struct Ball {
    bool onTable = false;
    glm::vec3 position{0.0f};
    glm::quat meshRotation{1, 0, 0, 0};
  };
  std::array<Ball, 22> balls{};
  int ballsPottedCount = 0;
  int strikeCount = 0;
  bool canRePlaceCueBall = false;
  // The aim heading, degrees.
  float aimHeading = 0;
};

struct SoloState {
  // Practice strokes a rack can be undone by, the latest last; older ones go beyond this many.
  static constexpr std::size_t kPracticeUndoSteps = 500;

  // Score of the solo modes.
  int scoreValue = 0;
  // Practice rack counter.
  int practiceCurRackNum = 0;
  // Practice: the table before each stroke of the rack, oldest first.
  std::deque<PracticeStroke> practiceStrokes;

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
