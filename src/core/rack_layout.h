// Where the balls stand when a rack is laid: the 15 triangle spots, the six snooker colour spots,
// the cue ball's starts, and which spot each game gives each ball.
#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "core/game_types.h"

namespace baize {

// The maps from ball index to rack spot of the games that do not keep the plain order.
struct RackMaps {
  // Nine-ball, balls 1..9: the diamond with the 9 in its middle.
  static constexpr std::array<int, 9> nineBallPosSwitchArray{0, 11, 13, 3, 9, 10, 8, 12, 7};
  // UK eight-ball, balls 1..15: the groups alternate, the black in the middle.
  static constexpr std::array<int, 15> UK8BallPosSwitchArray{0, 11, 9, 3, 4, 14, 12, 7, 8, 2, 10, 1, 6, 13, 5};
  // Snooker, balls 1..21: the reds fill the triangle row by row from the apex, then the colours.
  static constexpr std::array<int, 21> snookerPosSwitchArray{0, 13, 11, 9, 7,  10, 2,  3,  8,  4, 14,
                                                             1, 12, 6,  5, 15, 16, 17, 18, 19, 20};
};

namespace rack {

// Spots 0..14 form the triangle, 15..20 are the snooker colours.
inline constexpr int kTriangleSpotCount = 15;
inline constexpr int kSpotCount = 21;
// Distance between neighbouring ball centres in the triangle: touching, plus a hair so the
// physics starts with no overlap.
inline constexpr float kBallSpacing = 1.002f;
// The apex ball's centre; rows run away from the breaker towards +z.
inline constexpr glm::vec3 kFootSpot{0.0f, 13.95f, 12.4f};

// The triangle's spot numbers, row by row from the apex, each row from -x to +x.
inline constexpr std::array<int, kTriangleSpotCount> kTriangleRows{0, 11, 13, 9, 7, 10, 2, 3, 8, 4, 14, 1, 12, 6, 5};

// The snooker colours in spot order 15..20: yellow, green, brown, blue, pink, black.
inline constexpr std::array<glm::vec3, 6> kColourSpots{{
    {4.47f, 13.95f, -12.78f},   // yellow, on the baulk line at the D's end
    {-4.47f, 13.95f, -12.78f},  // green, the D's other end
    {0.0f, 13.95f, -12.78f},    // brown, the middle of the baulk line
    {0.0f, 13.95f, 0.0f},       // blue, the table's centre
    {0.0f, 13.95f, 11.35f},     // pink, just in front of the apex red
    {0.0f, 13.95f, 20.3f},      // black
}};

// The cue ball's break position in the pool games.
inline constexpr glm::vec3 kCueBallStartPool{0.0f, 13.95f, -13.25f};
// The base of the snooker start, on the baulk line at the brown; the cue ball starts to its right,
// a ball's width and a hair short of the yellow so the two never start overlapping.
inline constexpr glm::vec3 kCueBallStartSnookerBase{0.0f, 13.95f, -12.78f};
inline constexpr float kSnookerStartOffsetX = 3.45f;

// The position of rack spot 0..20.
glm::vec3 spotPosition(int spot);
// All 21 spots in spot order, as the scene lays the balls before the first rack.
std::array<glm::vec3, kSpotCount> allSpots();
// How many ball indices a game places: 15, 9 in nine-ball, 21 in snooker.
int ballsPlaced(GAME_MODE mode);
// The spot of ball index `ballIndex` in `mode`, or -1 when the game does not place that ball.
int spotOfBall(GAME_MODE mode, int ballIndex);
// Whether ball index `ballIndex` is on the table when a rack of `mode` is laid.
bool ballStartsOnTable(GAME_MODE mode, int ballIndex, int snookerReds);
// The mesh variant the pool balls show: 0 pool, 1 UK eight-ball, 2 snooker red.
int ballMeshVariant(GAME_MODE mode);
// Where the cue ball starts a rack of `mode`.
glm::vec3 cueBallStart(GAME_MODE mode);

}  // namespace rack
}  // namespace baize
