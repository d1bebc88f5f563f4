/*
 * Turns argv into a `CommandLine` with CLI11. Most options write straight into `out`, while the
 * window size and seed arrive as text and are checked after parsing; their errors are thrown as
 * CLI11's own, so a single catch reports them all and picks the exit code. Fields whose options
 * are absent keep the values the caller passed in.
 */
#include "platform/app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace baize {

CLI::Validator wholeNumberAtLeast(int least) {
  return CLI::Validator(
      [least](std::string& text) -> std::string {
        int value = 0;
        char rest = 0;
        // The extra `%c` catches trailing text: "12" converts one item and passes, "12x" converts
        // two and fails. CLI11 takes an empty string as success.
        if (std::sscanf(text.c_str(), "%d%c", &value, &rest) == 1 && value >= least) return "";
        return "expected a whole number of at least " + std::to_string(least) + ", got \"" + text + "\"";
      },
      "INT>=" + std::to_string(least));
}

std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& out,
                                    const std::function<void(CLI::App&)>& addOptions) {
  CLI::App app{"Baize: eight-ball, nine-ball, UK eight-ball, snooker and solo challenges in 3D", "baize"};
  app.set_version_flag("--version", std::string("baize ") + BAIZE_VERSION);
  app.add_flag("--headless", out.headless, "Run without a window or sound device");
  app.add_option("--frames", out.frames, "Quit after this many frames")->check(wholeNumberAtLeast(0));
  std::string seed;
  CLI::Option* seedOpt =
      app.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615, to replay a game exactly");
  std::string window;
  app.add_option("--window", window,
                 "Window size in pixels, WxH, at least 800x600 (default: the size it had last time, else 1280x720)");
  app.add_flag("--fullscreen", out.fullscreen, "Fill the screen (F11 or Alt+Enter switches while playing)");
  app.add_option("--store", out.storePath, "Save file (the key-value store) to use instead of the default");
  app.add_option("--config", out.configPath, "Settings file to read over the shipped defaults");
  app.add_option("--assets", out.assetsPath, "Assets folder to load resources from");
  app.add_option("--screenshot", out.screenshotPath, "Write the last frame to this PNG file");
  // The game's options must be added before parsing, or CLI11 would reject them as unknown.
  if (addOptions) addOptions(app);
  try {
    app.parse(argc, argv);
    if (!window.empty()) {
      int w = 0;
      int h = 0;
      char x = 0;
      char rest = 0;
      // Exactly three conversions must succeed: "1280x720" gives three, "1280x720p" four and
      // "1280" one.
      if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 160 ||
          h < 120 || w > 16384 || h > 16384) {
        throw CLI::ValidationError("--window", "expected WxH, for example 1280x720, got \"" + window + "\"");
      }
      out.windowWidth = w;
      out.windowHeight = h;
      out.windowGiven = true;
    }
    // Asks whether the option was given, not whether its text is empty, so an empty seed is
    // rejected below.
    if (*seedOpt) {
      // Digits only, and no more than 64 bits hold: "-1" or 2^64 are not quietly some other seed.
      std::uint64_t value = 0;
      const char* end = seed.data() + seed.size();
      const auto [stop, problem] = std::from_chars(seed.data(), end, value);
      // `from_chars` stops at the first character it cannot use, so "12ab" leaves `stop` short of
      // `end`.
      if (seed.empty() || problem != std::errc() || stop != end) {
        throw CLI::ValidationError("--seed",
                                   "expected a whole number from 0 to 18446744073709551615, got \"" + seed + "\"");
      }
      out.seed = value;
    }
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with their text on stdout.
    if (e.get_exit_code() == 0) return app.exit(e);
    // Usage errors all return 2, whatever code CLI11 gave them.
    std::fprintf(stderr, "baize: %s (baize --help lists the options)\n", e.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace baize
