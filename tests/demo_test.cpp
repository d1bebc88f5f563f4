// The game playing by itself: the break demo's record for each game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "app/demo_driver.h"
#include "core/main_script.h"
#include "scene/game_scene.h"
#include "support/headless_app.h"

namespace baize {
namespace {

// The game's own scene with a demo player on the cue ball, run with a fixed frame time until the
// demo ends or `maxSeconds` of game time have passed.
struct DemoRun {
  DemoRun(const DemoOptions& options, double maxSeconds, double frameTime = 1.0 / 60.0)
      : app(EngineOptions{}, frameTime) {
    game = loadGameScene(app.engine());
    if (!game->ok) {
      ADD_FAILURE() << game->error;
      return;
    }
    driver = &game->controller->node().addComponent<DemoDriver>(options, out);
    const int maxFrames = static_cast<int>(maxSeconds / frameTime);
    for (int frame = 0; frame < maxFrames && !driver->finished(); ++frame) app.step();
  }

  testing::HeadlessApp app;
  std::unique_ptr<GameScene> game;
  std::ostringstream out;
  DemoDriver* driver = nullptr;
};

// The exhibition's frame: as few frames per second of game time as the game allows.
constexpr double kFrameTime = 0.1;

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
    DemoRun run(options, 60);
    ASSERT_NE(run.driver, nullptr);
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

TEST(TableDemo, SetsUpTheMatchAndWaitsAtTheFirstShotWithoutEnding) {
  for (DemoKind kind : {DemoKind::Table, DemoKind::Aim}) {
    SCOPED_TRACE(kind == DemoKind::Aim ? "aim" : "table");
    DemoOptions options;
    options.kind = kind;
    // Long past a minute of game time at the table: waiting there is no stall.
    DemoRun run(options, 150, kFrameTime);
    ASSERT_NE(run.driver, nullptr);
    const std::string text = run.out.str();
    EXPECT_FALSE(run.driver->finished()) << text;
    EXPECT_FALSE(run.driver->summary().stall) << text;
    EXPECT_EQ(run.driver->summary().shots, 0);
    EXPECT_NE(text.find("At the table: Player "), std::string::npos) << text;
    EXPECT_EQ(mainScript::curScreen, "InGame");
    const mainScript& g = *run.game->controller;
    EXPECT_TRUE(g.bTossDone);
    EXPECT_FALSE(g.bBallInHand);
    EXPECT_EQ(g.strikeCount, 0);
    // The aim demo has turned the aim round the table the while; the table demo left it alone.
    EXPECT_EQ(std::abs(g.inputToRotValue.x) > 90, kind == DemoKind::Aim) << g.inputToRotValue.x;
  }
}

// Ten seeded racks of a pool game, played by auto aim to the result screen; a turn that goes a
// minute of game time without a shot is reported by the demo and fails the rack.
class Exhibition : public ::testing::TestWithParam<GAME_MODE> {};

TEST_P(Exhibition, TenSeededRacksEachEndOnTheResultScreen) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    DemoOptions options;
    options.kind = DemoKind::Rack;
    options.game = GetParam();
    options.seed = seed;
    DemoRun run(options, 3600, kFrameTime);
    ASSERT_NE(run.driver, nullptr);
    const std::string text = run.out.str();
    ASSERT_TRUE(run.driver->finished()) << text;
    EXPECT_FALSE(run.driver->summary().stall) << text;
    EXPECT_EQ(run.driver->summary().racks, 1) << text;
    EXPECT_EQ(mainScript::curScreen, "GameOver") << text;
    EXPECT_NE(text.find("Rack 1: Player "), std::string::npos) << text;
    EXPECT_NE(text.find("Summary: 1 racks, "), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(PoolGames, Exhibition,
                         ::testing::Values(GAME_MODE::EIGHT_BALL, GAME_MODE::NINE_BALL, GAME_MODE::UK_EIGHT_BALL),
                         [](const ::testing::TestParamInfo<GAME_MODE>& info) {
                           switch (info.param) {
                             case GAME_MODE::NINE_BALL:
                               return std::string("NineBall");
                             case GAME_MODE::UK_EIGHT_BALL:
                               return std::string("UkEightBall");
                             default:
                               return std::string("EightBall");
                           }
                         });

}  // namespace
}  // namespace baize
