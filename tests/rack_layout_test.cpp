// The rack spots and each game's choice among them, checked as a player would see the rack.
#include "core/rack_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

namespace baize {
namespace {

using rack::spotOfBall;
using rack::spotPosition;

// The spot numbers of one row of the triangle (0 at the apex), from -x to +x, found from the
// positions themselves.
std::vector<int> row(int r) {
  const float rowZ = rack::kFootSpot.z + r * rack::kBallSpacing * std::sqrt(3.0f) / 2.0f;
  std::vector<int> spots;
  for (int s = 0; s < rack::kTriangleSpotCount; ++s) {
    if (std::fabs(spotPosition(s).z - rowZ) < 1e-3f) spots.push_back(s);
  }
  std::sort(spots.begin(), spots.end(), [](int a, int b) { return spotPosition(a).x < spotPosition(b).x; });
  return spots;
}

// The ball number (index + 1) a game puts on `spot`, or 0.
int ballOnSpot(GAME_MODE mode, int spot, int snookerReds = 15) {
  for (int i = 0; i < rack::ballsPlaced(mode); ++i) {
    if (spotOfBall(mode, i) == spot && rack::ballStartsOnTable(mode, i, snookerReds)) return i + 1;
  }
  return 0;
}

std::vector<int> ballsOnRow(GAME_MODE mode, int r, int snookerReds = 15) {
  std::vector<int> balls;
  for (int spot : row(r)) balls.push_back(ballOnSpot(mode, spot, snookerReds));
  return balls;
}

TEST(RackSpots, FormATightTriangleWithItsApexOnTheFootSpot) {
  EXPECT_EQ(spotPosition(0), rack::kFootSpot);
  const std::vector<std::vector<int>> rows = {{0}, {11, 13}, {9, 7, 10}, {2, 3, 8, 4}, {14, 1, 12, 6, 5}};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(row(r), rows[r]) << "row " << r + 1;

  // Every ball rests on the cloth, touches its neighbours with a hair between, and none overlap.
  const auto spots = rack::allSpots();
  for (int a = 0; a < rack::kSpotCount; ++a) {
    EXPECT_FLOAT_EQ(spots[a].y, 13.95f);
    float nearest = 1e9f;
    for (int b = 0; b < rack::kSpotCount; ++b) {
      if (a != b) nearest = std::min(nearest, glm::distance(spots[a], spots[b]));
    }
    EXPECT_GT(nearest, 1.0f) << "spot " << a << " overlaps a neighbour";
    if (a < rack::kTriangleSpotCount) {
      EXPECT_LT(nearest, 1.01f) << "spot " << a << " is not tight in the triangle";
    }
  }
  // The breaker is at -z: the triangle's far row is further from the cue ball than the apex.
  EXPECT_GT(spotPosition(14).z, spotPosition(0).z);
  EXPECT_LT(rack::cueBallStart(GAME_MODE::EIGHT_BALL).z, spotPosition(0).z);
}

TEST(RackSpots, SnookerColoursStandOnTheirSpots) {
  EXPECT_EQ(spotPosition(15), glm::vec3(4.47f, 13.95f, -12.78f));   // yellow
  EXPECT_EQ(spotPosition(16), glm::vec3(-4.47f, 13.95f, -12.78f));  // green
  EXPECT_EQ(spotPosition(17), glm::vec3(0, 13.95f, -12.78f));       // brown
  EXPECT_EQ(spotPosition(18), glm::vec3(0, 13.95f, 0));             // blue
  EXPECT_EQ(spotPosition(19), glm::vec3(0, 13.95f, 11.35f));        // pink
  EXPECT_EQ(spotPosition(20), glm::vec3(0, 13.95f, 20.3f));         // black
  // The pink sits just in front of the apex red without touching it.
  const float pinkToApex = glm::distance(spotPosition(19), spotPosition(0));
  EXPECT_GT(pinkToApex, 1.0f);
  EXPECT_LT(pinkToApex, 1.1f);
  // The snooker cue ball starts in the D between the brown and the yellow.
  const glm::vec3 start = rack::cueBallStart(GAME_MODE::SNOOKER);
  EXPECT_EQ(start, glm::vec3(3.45f, 13.95f, -12.78f));
  EXPECT_GT(start.x, spotPosition(17).x + 1.0f);
  EXPECT_GT(glm::distance(start, spotPosition(15)), 1.0f);  // clear of the yellow
}

TEST(RackMaps, EightBallHasTheOneAtTheApexAndTheEightInTheMiddle) {
  for (GAME_MODE mode : {GAME_MODE::EIGHT_BALL, GAME_MODE::TIME_TRIAL, GAME_MODE::MATRIX, GAME_MODE::PRACTICE}) {
    EXPECT_EQ(ballOnSpot(mode, 0), 1);
    EXPECT_EQ(ballsOnRow(mode, 2)[1], 8);
    EXPECT_EQ(rack::ballsPlaced(mode), 15);
    EXPECT_EQ(rack::cueBallStart(mode), glm::vec3(0, 13.95f, -13.25f));
  }
}

TEST(RackMaps, NineBallIsADiamondWithTheNineInTheMiddle) {
  const GAME_MODE nine = GAME_MODE::NINE_BALL;
  EXPECT_EQ(ballsOnRow(nine, 0), (std::vector<int>{1}));
  EXPECT_EQ(ballsOnRow(nine, 2)[1], 9);
  // Rows of 1, 2, 3, 2, 1: the fourth row only in its middle, the fifth only at its centre.
  std::vector<int> perRow;
  for (int r = 0; r < 5; ++r) {
    const auto balls = ballsOnRow(nine, r);
    perRow.push_back(static_cast<int>(std::count_if(balls.begin(), balls.end(), [](int b) { return b != 0; })));
  }
  EXPECT_EQ(perRow, (std::vector<int>{1, 2, 3, 2, 1}));
  EXPECT_EQ(ballsOnRow(nine, 3), (std::vector<int>{0, 4, 7, 0}));
  EXPECT_EQ(ballsOnRow(nine, 4), (std::vector<int>{0, 0, 8, 0, 0}));
  // Balls 10 to 15 are not racked at all.
  for (int i = 9; i < 15; ++i) EXPECT_EQ(spotOfBall(nine, i), -1);
}

TEST(RackMaps, UkEightBallAlternatesTheGroupsAroundTheBlack) {
  const GAME_MODE uk = GAME_MODE::UK_EIGHT_BALL;
  auto group = [](int ball) { return ball == 8 ? 'B' : (ball < 8 ? 'R' : 'Y'); };
  EXPECT_EQ(ballsOnRow(uk, 2)[1], 8);
  EXPECT_EQ(group(ballOnSpot(uk, 0)), 'R');
  // One red and one yellow right behind the apex, and one of each in the back corners.
  const auto second = ballsOnRow(uk, 1);
  EXPECT_NE(group(second[0]), group(second[1]));
  const auto back = ballsOnRow(uk, 4);
  EXPECT_NE(group(back.front()), group(back.back()));
  // Every ball is racked once, on its own spot.
  std::set<int> spots;
  for (int i = 0; i < 15; ++i) spots.insert(spotOfBall(uk, i));
  EXPECT_EQ(spots.size(), 15u);
}

TEST(RackMaps, SnookerRedsFormATriangleForEachChoiceOfReds) {
  const GAME_MODE snooker = GAME_MODE::SNOOKER;
  const struct {
    int reds;
    int fullRows;
  } cases[] = {{3, 2}, {6, 3}, {10, 4}, {15, 5}};
  for (const auto& c : cases) {
    for (int r = 0; r < 5; ++r) {
      const auto balls = ballsOnRow(snooker, r, c.reds);
      const bool full = std::none_of(balls.begin(), balls.end(), [](int b) { return b == 0; });
      const bool empty = std::all_of(balls.begin(), balls.end(), [](int b) { return b == 0; });
      EXPECT_TRUE(r < c.fullRows ? full : empty) << c.reds << " reds, row " << r + 1;
    }
    // The colours are always on their spots; all 21 slots are placed.
    for (int i = 15; i < 21; ++i) {
      EXPECT_EQ(spotOfBall(snooker, i), i);
      EXPECT_TRUE(rack::ballStartsOnTable(snooker, i, c.reds));
    }
  }
  // With six reds, reds 1..6 fill spots 0, 13, 11, 9, 7, 10 and reds 7..15 stay off the table.
  const int expected[] = {0, 13, 11, 9, 7, 10};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(spotOfBall(snooker, i), expected[i]);
  for (int i = 6; i < 15; ++i) EXPECT_FALSE(rack::ballStartsOnTable(snooker, i, 6));
}

TEST(RackMaps, EachGameShowsItsOwnBallMeshes) {
  EXPECT_EQ(rack::ballMeshVariant(GAME_MODE::EIGHT_BALL), 0);
  EXPECT_EQ(rack::ballMeshVariant(GAME_MODE::NINE_BALL), 0);
  EXPECT_EQ(rack::ballMeshVariant(GAME_MODE::PRACTICE), 0);
  EXPECT_EQ(rack::ballMeshVariant(GAME_MODE::UK_EIGHT_BALL), 1);
  EXPECT_EQ(rack::ballMeshVariant(GAME_MODE::SNOOKER), 2);
}

}  // namespace
}  // namespace baize
