// Racks won over a match, and the clock and duration texts a player reads.
#include <gtest/gtest.h>

#include <string>

#include "core/main_script.h"
#include "platform/scene/scene.h"

namespace baize {
namespace {

// Plays the racks of a match of `racksSelected` whose winners are `winners`, in order, and
// reports whether the match was over after each rack.
std::string playMatch(int racksSelected, const std::string& winners) {
  Scene scene;
  auto& game = scene.createNode("cueBall").addComponent<mainScript>();
  game.racksSelected = racksSelected;
  std::string overAfter;
  for (char w : winners) {
    game.gameWinner = w == '1' ? TURN::PLAYER_1 : TURN::PLAYER_2;
    game.calculateRacks();
    overAfter += game.racksPlayed >= game.racksToPlay[racksSelected] ? 'x' : '.';
  }
  return overAfter;
}

TEST(MatchProgress, AMatchEndsOnceItsWinnerCannotBeCaught) {
  const struct {
    int racksSelected;
    const char* winners;
    const char* overAfter;
  } cases[] = {
      {0, "2", "x"},      // a single rack
      {1, "11", ".x"},    // best of 3 ends at 2-0
      {1, "121", "..x"},  // and goes the distance at 1-1
      {2, "222", "..x"},  // best of 5 ends at 3-0
      {2, "12121", "....x"},
  };
  for (const auto& c : cases) EXPECT_EQ(playMatch(c.racksSelected, c.winners), c.overAfter) << c.winners;
}

TEST(MatchProgress, RacksWonAreCountedPerPlayer) {
  Scene scene;
  auto& game = scene.createNode("cueBall").addComponent<mainScript>();
  game.racksSelected = 2;
  for (TURN w : {TURN::PLAYER_2, TURN::PLAYER_1, TURN::PLAYER_2}) {
    game.gameWinner = w;
    game.calculateRacks();
  }
  EXPECT_EQ(game.playersRackWonArray, (std::array<int, 2>{1, 2}));
  EXPECT_EQ(game.racksPlayed, 3);
}

TEST(TimeTexts, TheClockAndTheStatisticsShowTimeAsAPlayerReadsIt) {
  const struct {
    int seconds;
    const char* clock;
    const char* duration;
  } cases[] = {
      {240, "4:00", "4m "}, {65, "1:05", "1m 5s"},       {9, "0:09", "9s"},      {0, "0:00", "- -"},
      {-2, "0:00", "- -"},  {3725, "62:05", "1h 2m 5s"}, {3600, "60:00", "1h "}, {59, "0:59", "59s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mainScript::formatInGameTime(c.seconds), c.clock) << c.seconds;
    EXPECT_EQ(mainScript::formatTime(c.seconds), c.duration) << c.seconds;
  }
}

}  // namespace
}  // namespace baize
