// The command line of the baize binary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace baize {

struct CommandLine {
  bool headless = false;
  // Frames to run before quitting; < 0 runs until the window closes.
  int frames = -1;
  std::optional<std::uint64_t> seed;
  int windowWidth = 1280;
  int windowHeight = 720;
  // --window was given: its size wins over the one kept from the last run.
  bool windowGiven = false;
  bool fullscreen = false;
  std::string storePath;
  std::string configPath;
  std::string assetsPath;
  std::string screenshotPath;
};

// Takes a whole number no smaller than `least`, and says so in one short line otherwise.
CLI::Validator wholeNumberAtLeast(int least);

// Parses argv into `out`; `addOptions` may add the game's own flags. Returns an exit code when the
// process should end now: 0 after --help or --version, 2 after a usage error (one line on stderr
// says what was wrong); nothing to go on.
std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& out,
                                    const std::function<void(CLI::App&)>& addOptions = {});

}  // namespace baize
