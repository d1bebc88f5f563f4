// The random source, resources by path and the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/command_line.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/app/resources.h"

namespace baize {
namespace {

TEST(Random, RangesKeepTheirEndsAndASeedReplays) {
  Random r(42);
  bool sawTop = false;
  bool sawBottom = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawBottom |= v == 0;
    sawTop |= v == 2;
    const float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    const float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawBottom && sawTop);
  EXPECT_EQ(r.range(5, 5), 5);
  Random a(7);
  Random b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
}

struct LogCapture {
  std::vector<std::string> lines;
  log::Sink previous = log::setSink([this](log::Level, std::string_view t) { lines.emplace_back(t); });
  ~LogCapture() { log::setSink(std::move(previous)); }
};

TEST(Resources, FindsByPathWithoutExtensionAndNamesWhatIsMissing) {
  const auto root = std::filesystem::temp_directory_path() / ("baize-res-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds" / "railHit.wav") << "x";
  Resources res(root);
  LogCapture log;
  EXPECT_EQ(res.find("Sounds/railHit", {".ogg", ".wav"}), root / "Sounds" / "railHit.wav");
  EXPECT_FALSE(res.find("GuiBalls/3", {".png"}));
  EXPECT_FALSE(res.find("GuiBalls/3", {".png"}));
  EXPECT_FALSE(res.find("../outside", {".wav"}));
  ASSERT_EQ(log.lines.size(), 2u);  // each missing path is reported once
  EXPECT_NE(log.lines[0].find("GuiBalls/3"), std::string::npos);
  std::filesystem::remove_all(root);
}

TEST(CommandLine, ReadsEveryFlagAndRejectsABadWindowSize) {
  CommandLine cli;
  const char* argv[] = {"baize",    "--headless", "--frames", "12",        "--seed",   "99",
                        "--window", "1024x768",   "--store",  "/tmp/s.db", "--config", "c.json"};
  EXPECT_FALSE(parseCommandLine(12, argv, cli));
  EXPECT_TRUE(cli.headless);
  EXPECT_EQ(cli.frames, 12);
  EXPECT_EQ(cli.seed, 99u);
  EXPECT_EQ(cli.windowWidth, 1024);
  EXPECT_EQ(cli.windowHeight, 768);
  EXPECT_EQ(cli.storePath, "/tmp/s.db");
  EXPECT_EQ(cli.configPath, "c.json");

  CommandLine bad;
  const char* badArgv[] = {"baize", "--window", "huge"};
  testing::internal::CaptureStderr();
  const auto code = parseCommandLine(3, badArgv, bad);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(code);
  EXPECT_NE(*code, 0);
}

}  // namespace
}  // namespace baize
