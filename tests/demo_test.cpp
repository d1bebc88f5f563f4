// The game playing by itself: the break demo's record for each game.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "core/demo_driver.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

// The game's own scene with a demo player on the cue ball, run until the demo ends.
struct DemoRun {
  explicit DemoRun(const DemoOptions& options, int maxFrames) {
    driver = &fixture.controller().node().addComponent<DemoDriver>(options, out);
    for (int frame = 0; frame < maxFrames && !driver->finished(); ++frame) fixture.step();
  }

  testing::GameFixture fixture;
  std::ostringstream out;
  DemoDriver* driver = nullptr;
};

// The number in the line of `text` that starts with `label`, or -1.
int numberAfter(const std::string& text, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("(^|\n)" + label + ": ([0-9]+)"))) return -1;
  return std::stoi(match[2]);
}

TEST(BreakDemo, EachGameBreaksAtTheRackAndPrintsTheShotRecordOnceTheBallsStop) {
  struct Case {
    GAME_MODE game;
    const char* firstBall;
  };
  for (const Case& c : {Case{GAME_MODE::EIGHT_BALL, "ball 1"}, Case{GAME_MODE::NINE_BALL, "ball 1"},
                        Case{GAME_MODE::UK_EIGHT_BALL, "ball 1"}, Case{GAME_MODE::SNOOKER, "red"}}) {
    SCOPED_TRACE(toInt(c.game));
    DemoOptions options;
    options.game = c.game;
    options.seed = 7;
    DemoRun run(options, 60 * 60);
    const std::string text = run.out.str();
    ASSERT_TRUE(run.driver->finished()) << text;
    EXPECT_FALSE(run.driver->summary().stall) << text;
    EXPECT_NE(text.find(std::string("First ball touched: ") + c.firstBall + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Fouls: "), std::string::npos) << text;
    EXPECT_GE(numberAfter(text, "Balls at a cushion"), 0) << text;
    EXPECT_GT(numberAfter(text, "Physics steps"), 50) << text;
    EXPECT_EQ(numberAfter(text, "Physics steps"), run.driver->summary().physicsSteps);

    // One line per object ball that dropped, as many as the record counts.
    int pottedLines = 0;
    for (std::size_t at = text.find("Potted: "); at != std::string::npos; at = text.find("Potted: ", at + 1)) {
      pottedLines += text.compare(at, 16, "Potted: cue ball") != 0;
    }
    EXPECT_EQ(pottedLines, numberAfter(text, "Balls potted")) << text;
    EXPECT_EQ(run.driver->summary().shots, 1);
  }
}

}  // namespace
}  // namespace baize
