// The command line of the baize binary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace baize {

struct CommandLine {
  bool headless = false;
  // Frames to run before quitting; < 0 runs until the window closes.
  int frames = -1;
  std::optional<std::uint64_t> seed;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::string storePath;
  std::string configPath;
  std::string assetsPath;
  std::string screenshotPath;
};

// Parses argv into `out`; `addOptions` may add the game's own flags. Returns an exit code when the
// process should end now (after --help, --version or a bad argument), nothing to go on.
std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& out,
                                    const std::function<void(CLI::App&)>& addOptions = {});

}  // namespace baize
