// Runs the game: parses the command line, opens a window or runs headless, and loops.
#include <memory>
#include <random>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/log.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "core/run_game.h"
#include "scene/game_scene.h"
#include "ui/house_ad_presenter.h"

namespace baize {

int runGame(int argc, char** argv) {
  CommandLine cli;
  if (auto exitCode = parseCommandLine(argc, argv, cli)) return *exitCode;

  std::unique_ptr<FrameBackend> backend;
  SdlBackend* window = nullptr;
  if (!cli.headless) {
    std::string error;
    auto sdl = SdlBackend::open({"Baize", cli.windowWidth, cli.windowHeight}, error);
    window = sdl.get();
    backend = std::move(sdl);
    if (!backend) {
      log::error(error + "; running headless instead");
      cli.headless = true;
    }
  }
  if (!backend) backend = std::make_unique<HeadlessBackend>();

  EngineOptions options;
  options.headless = cli.headless;
  options.seed = cli.seed ? *cli.seed : std::random_device{}();
  options.screenWidth = cli.windowWidth;
  options.screenHeight = cli.windowHeight;
  if (!cli.assetsPath.empty()) options.assetsRoot = cli.assetsPath;
  options.storePath = cli.storePath.empty() ? Store::defaultPath() : std::filesystem::path(cli.storePath);
  options.configPath = cli.configPath;
  options.userSettings = true;
  Engine engine(options);
  installHouseAdPresenter(engine);
  // Kept for the whole run: the interface's events reach the controller through it.
  const std::unique_ptr<GameScene> game = loadGameScene(engine);
  if (!game->ok) return 1;

  MainLoop loop(engine, *backend);
  // A headless run with nothing to play stops after ten seconds of frames.
  loop.run(cli.frames >= 0 ? cli.frames : (cli.headless ? 600 : -1));
  if (!cli.screenshotPath.empty()) {
    std::string error;
    if (!window) {
      log::error("no window to take a screenshot of; " + cli.screenshotPath + " not written");
      return 1;
    }
    if (!window->saveScreenshot(engine, cli.screenshotPath, error)) {
      log::error(error);
      return 1;
    }
  }
  return 0;
}

}  // namespace baize
