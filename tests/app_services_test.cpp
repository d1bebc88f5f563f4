// The random source, resources by path and the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/app/resources.h"

namespace baize {
namespace {

// Every test here makes the object it checks directly, with no engine or scene behind it. Random
// is sampled in bulk and judged by its bounds, Resources is pointed at a scratch folder while its
// log lines are captured, and parseCommandLine gets hand-made argument arrays. The parser answers
// in two ways: it fills the CommandLine it is handed, and it returns an exit code only when the
// program is to end at once. The log sink is shared by the whole process, so the test that
// replaces it must put it back.
TEST(Random, RangesKeepTheirEndsAndASeedReplays) {
  Random r(42);
  bool sawTop = false;
  bool sawBottom = false;
  for (int i = 0; i < 10000; ++i) {
    // The integer overload leaves its upper end out: range(0, 3) gives 0, 1 or 2, so the top value
    // to look for is 2. The float overload below may return either end.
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
  // An empty integer range yields its lower end instead of failing.
  EXPECT_EQ(r.range(5, 5), 5);
  Random a(7);
  Random b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
}

// Diverts log lines into `lines` while it lives. `lines` is declared first so that it exists
// before the sink is installed, and the sink holds `this`, so the object must stay where it was
// made.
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
  // A path that climbs out of the root finds nothing even if such a file exists, and accounts for
  // the second of the two lines counted below.
  EXPECT_FALSE(res.find("../outside", {".wav"}));
  ASSERT_EQ(log.lines.size(), 2u);  // each missing path is reported once
  EXPECT_NE(log.lines[0].find("GuiBalls/3"), std::string::npos);
  std::filesystem::remove_all(root);
}

TEST(CommandLine, ReadsEveryFlag) {
  CommandLine cli;
  const char* argv[] = {"baize",    "--headless", "--frames",  "12",       "--seed", "99",          "--window",
                        "1024x768", "--store",    "/tmp/s.db", "--config", "c.json", "--fullscreen"};
  // An empty result means carry on. The count, the program name plus twelve arguments, must be
  // kept in step with the array.
  EXPECT_FALSE(parseCommandLine(13, argv, cli));
  EXPECT_TRUE(cli.headless);
  EXPECT_EQ(cli.frames, 12);
  EXPECT_EQ(cli.seed, 99u);
  EXPECT_EQ(cli.windowWidth, 1024);
  EXPECT_EQ(cli.windowHeight, 768);
  EXPECT_TRUE(cli.windowGiven);
  EXPECT_TRUE(cli.fullscreen);
  EXPECT_EQ(cli.storePath, "/tmp/s.db");
  EXPECT_EQ(cli.configPath, "c.json");

  CommandLine plain;
  const char* plainArgv[] = {"baize"};
  EXPECT_FALSE(parseCommandLine(1, plainArgv, plain));
  EXPECT_FALSE(plain.windowGiven);
  EXPECT_FALSE(plain.fullscreen);

  CommandLine widest;
  // This is 2^64 - 1, which a parser going through a signed 64-bit integer or a double could not
  // hold exactly.
  const char* widestArgv[] = {"baize", "--seed", "18446744073709551615"};
  EXPECT_FALSE(parseCommandLine(3, widestArgv, widest));
  EXPECT_EQ(widest.seed, UINT64_MAX);
}

TEST(CommandLine, AUsageErrorExitsWith2AndOneLineNamingIt) {
  struct Case {
    std::vector<const char*> argv;
    const char* names;
  };
  // Sizes no window takes, and seeds outside 0 to 2^64 - 1, are refused rather than changed.
  for (const Case& c :
       {Case{{"baize", "--window", "huge"}, "huge"}, Case{{"baize", "--frames", "-3"}, "--frames"},
        Case{{"baize", "--bogus"}, "--bogus"}, Case{{"baize", "--seed"}, "--seed"},
        Case{{"baize", "--seed", "-1"}, "--seed"}, Case{{"baize", "--seed", "18446744073709551616"}, "--seed"},
        Case{{"baize", "--seed", "12x"}, "--seed"}}) {
    CommandLine cli;
    testing::internal::CaptureStderr();
    const auto code = parseCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), cli);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(code) << c.names;
    EXPECT_EQ(*code, 2) << c.names;
    EXPECT_NE(err.find(c.names), std::string::npos) << err;
    // The first line break must be the last character, which rules out a second line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

TEST(CommandLine, HelpAndVersionEndWithSuccess) {
  for (const char* flag : {"--help", "--version"}) {
    CommandLine cli;
    const char* argv[] = {"baize", flag};
    testing::internal::CaptureStdout();
    const auto code = parseCommandLine(2, argv, cli);
    const std::string out = testing::internal::GetCapturedStdout();
    // Success is a code too: a result holding 0 ends the program, while an empty one would let the
    // game start.
    ASSERT_TRUE(code) << flag;
    EXPECT_EQ(*code, 0) << flag;
    EXPECT_NE(out.find("baize"), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace baize
