// The game killed at random moments while it saves: a child process plays on a save file, changing
// the cloth on the settings screen and potting balls, and reports each value once its save has
// returned; it is killed with SIGKILL at a random moment, and each time the file must pass its
// integrity check, hold every value reported before the kill, and start the game normally.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "core/main_script.h"
#include "support/game_fixture.h"
#include "support/service_fixtures.h"
#include "support/store_check.h"

namespace baize {
namespace {

using testing::GameFixture;
using testing::integrityOf;
using testing::TempDir;

// Kills in a test run; scripts/soak asks for more through BAIZE_KILLS.
int kills() {
  const char* asked = std::getenv("BAIZE_KILLS");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 20;
}
const std::string kSettings = "Canvas/AllParent/Settings/";

GameFixture::Options onFile(const std::filesystem::path& file) {
  GameFixture::Options options;
  options.beforeStart = [file](Store& store) {
    store.open(file);
    store.setInt("userSelControlDone", 1);
  };
  return options;
}

// The child: plays until killed, writing "table N" and "balls N" to `report` after each save.
[[noreturn]] void playUntilKilled(const std::filesystem::path& file, int report) {
  GameFixture game(onFile(file));
  mainScript& g = game.controller();
  auto say = [&](const char* what, int value) {
    const std::string line = std::string(what) + " " + std::to_string(value) + "\n";
    if (::write(report, line.data(), line.size()) < 0) std::_Exit(3);
  };
  for (int round = 0;; ++round) {
    game.tap("Canvas/AllParent/MainMenu/Entries/SettingsBtn");
    game.runFor(1);
    game.tap(kSettings + "Tabs/Tab1");
    game.step(2);
    game.tap(kSettings + "BG/Group1/TableBtn");
    game.step(2);
    game.pressBack();  // leaving the screen stores the settings
    game.runFor(1);
    say("table", g.selectedTable);
    for (int ball = 1; ball <= 3; ++ball) g.holesTriggerOnEnter(ball);
    g.saveCommonStats();
    say("balls", mainScript::totalBallsPocketed);
  }
}

TEST(KillTest, AGameKilledAtRandomMomentsLosesNothingItReportedSaved) {
  TempDir dir;
  const auto file = dir / "baize.db";
  std::mt19937 random(14);
  int lastTable = 0;
  int lastBalls = 0;
  for (int kill = 0; kill < kills(); ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      playUntilKilled(file, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    const int delayMs = std::uniform_int_distribution<int>(300, 1200)(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself before kill " << kill << ": " << said;

    // The last value of each kind the game reported saved.
    int value = 0;
    char kind[16];
    for (std::size_t at = 0; at < said.size();) {
      const std::size_t end = said.find('\n', at);
      if (end == std::string::npos) break;
      if (std::sscanf(said.substr(at, end - at).c_str(), "%15s %d", kind, &value) == 2) {
        (std::string(kind) == "table" ? lastTable : lastBalls) = value;
      }
      at = end + 1;
    }
    const std::string replay = "kill " + std::to_string(kill) + " after " + std::to_string(delayMs) + " ms (seed 14)";
    ASSERT_EQ(integrityOf(file), "ok") << replay;
    GameFixture next(onFile(file));
    mainScript& g = next.controller();
    // The cloth goes round ten colours: the one reported, or the next if its save had finished too.
    EXPECT_TRUE(g.selectedTable == lastTable || g.selectedTable == (lastTable + 1) % 10)
        << replay << ": stored cloth " << g.selectedTable << ", reported " << lastTable;
    EXPECT_GE(mainScript::totalBallsPocketed, lastBalls) << replay;
    EXPECT_EQ(mainScript::curScreen, "MainMenu") << replay;
    lastTable = g.selectedTable;
    lastBalls = mainScript::totalBallsPocketed;
  }
  // The kills came while the game was saving, not all before its first save.
  EXPECT_GT(lastBalls, 0);
}

}  // namespace
}  // namespace baize
