// The rack spots and the games' choice among them.
#include "core/rack_layout.h"

#include <cmath>

namespace baize::rack {

namespace {

// The row (0 at the apex) and the place in that row (0 at -x) of triangle position `n` in
// `kTriangleRows`.
void rowAndPlace(int n, int& row, int& place) {
  row = 0;
  // Each pass takes off a full row, which holds row + 1 balls. Position 4 goes 4, 3, 1 and ends as
  // row 2, place 1, the middle of the third row.
  while (n > row) {
    n -= row + 1;
    ++row;
  }
  place = n;
}

}  // namespace

glm::vec3 spotPosition(int spot) {
  // An out-of-range spot, including the -1 from spotOfBall, yields the apex position, so callers
  // must check for -1 themselves.
  if (spot < 0 || spot >= kSpotCount) return kFootSpot;
  if (spot >= kTriangleSpotCount) return kColourSpots[spot - kTriangleSpotCount];
  // The search has no bound of its own; it ends because kTriangleRows holds each of 0..14 once.
  int n = 0;
  while (kTriangleRows[n] != spot) ++n;
  int row = 0;
  int place = 0;
  rowAndPlace(n, row, place);
  const float rowDistance = kBallSpacing * std::sqrt(3.0f) / 2.0f;
  // Dividing by 2.0f keeps the half steps that centre each row: row 1 lands at x -0.501 and
  // +0.501.
  return kFootSpot + glm::vec3((place - row / 2.0f) * kBallSpacing, 0.0f, row * rowDistance);
}

std::array<glm::vec3, kSpotCount> allSpots() {
  std::array<glm::vec3, kSpotCount> spots{};
  for (int k = 0; k < kSpotCount; ++k) spots[k] = spotPosition(k);
  return spots;
}

int ballsPlaced(GAME_MODE mode) {
  switch (mode) {
    case GAME_MODE::NINE_BALL:
      return static_cast<int>(RackMaps::nineBallPosSwitchArray.size());
    case GAME_MODE::SNOOKER:
      return static_cast<int>(RackMaps::snookerPosSwitchArray.size());
    default:
      return kTriangleSpotCount;
  }
}

int spotOfBall(GAME_MODE mode, int ballIndex) {
  // This check keeps the lookups below inside their arrays, so ballsPlaced must never exceed a
  // map's size.
  if (ballIndex < 0 || ballIndex >= ballsPlaced(mode)) return -1;
  switch (mode) {
    case GAME_MODE::NINE_BALL:
      return RackMaps::nineBallPosSwitchArray[ballIndex];
    case GAME_MODE::UK_EIGHT_BALL:
      return RackMaps::UK8BallPosSwitchArray[ballIndex];
    case GAME_MODE::SNOOKER:
      return RackMaps::snookerPosSwitchArray[ballIndex];
    default:
      return ballIndex;
  }
}

bool ballStartsOnTable(GAME_MODE mode, int ballIndex, int snookerReds) {
  if (spotOfBall(mode, ballIndex) < 0) return false;
  if (mode != GAME_MODE::SNOOKER) return true;
  // With 6 reds, indices 0..5 fill the first three rows, and colours 15..20 always start.
  return ballIndex < snookerReds || ballIndex >= kTriangleSpotCount;
}

int ballMeshVariant(GAME_MODE mode) {
  switch (mode) {
    case GAME_MODE::UK_EIGHT_BALL:
      return 1;
    case GAME_MODE::SNOOKER:
      return 2;
    default:
      return 0;
  }
}

glm::vec3 cueBallStart(GAME_MODE mode) {
  if (mode == GAME_MODE::SNOOKER) return kCueBallStartSnookerBase + glm::vec3(kSnookerStartOffsetX, 0.0f, 0.0f);
  return kCueBallStartPool;
}

}  // namespace baize::rack
