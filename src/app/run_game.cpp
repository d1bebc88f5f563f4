// Runs the game: parses the command line, opens a window or runs headless, and loops.
#include "app/run_game.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/demo_driver.h"
#include "app/monkey_driver.h"
#include "app/window_placement.h"
#include "core/main_script.h"
#include "platform/app/command_line.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/log.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "platform/audio/audio.h"
#include "scene/game_scene.h"
#include "ui/house_ad_presenter.h"

namespace baize {

namespace {

// The game's own flags: --demo break|rack|table|aim, --game and --racks, --server, and --monkey.
struct GameFlags {
  std::string demo;
  std::string game = "8ball";
  int racks = 1;
  std::string server;
  long long monkey = 0;
};

// The settings --server sets: every server the game talks to.
constexpr const char* kServerSettings[] = {"servers.promotion", "servers.registration", "servers.highScores"};

void addGameOptions(CLI::App& app, GameFlags& flags) {
  app.add_option("--demo", flags.demo,
                 "Play by itself: one break (break), whole racks (rack), set up a match and wait at its "
                 "first shot (table), or turn that shot's aim round the table (aim)")
      ->check(CLI::IsMember({"break", "rack", "table", "aim"}));
  app.add_option("--game", flags.game, "The demo's game: 8ball, 9ball, uk8ball or snooker")
      ->check(CLI::IsMember({"8ball", "9ball", "uk8ball", "snooker"}));
  app.add_option("--racks", flags.racks, "Racks the rack demo plays")->check(wholeNumberAtLeast(1));
  app.add_option("--server", flags.server,
                 "The address of a score server (http://HOST:PORT) for the promotion lists, the registration and "
                 "the online high scores")
      ->check([](const std::string& url) -> std::string {
        const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
        return web ? "" : "expected an http:// or https:// address";
      });
  app.add_option("--monkey", flags.monkey,
                 "Play this many random touches, drags, keys and presses across every screen, checking the game "
                 "after every frame; a broken rule is printed with how to replay it")
      ->check(CLI::PositiveNumber);
}

// The smallest window every screen fits, each control at least 24 pixels tall.
constexpr glm::ivec2 kMinimumWindow{800, 600};

// Places the window as the last run left it (the command line's size and fullscreen flag win),
// gives it its icon and shows it.
void openWindow(SdlBackend& window, Engine& engine, const CommandLine& cli) {
  WindowPlacement placement{cli.windowWidth, cli.windowHeight, std::nullopt, false};
  if (!cli.windowGiven) placement = storedWindowPlacement(engine.store, placement);
  if (cli.windowGiven && (cli.windowWidth < kMinimumWindow.x || cli.windowHeight < kMinimumWindow.y)) {
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    log::warning("a " + size(cli.windowWidth, cli.windowHeight) + " window is smaller than every screen fits, " +
                 size(kMinimumWindow.x, kMinimumWindow.y) + "; it opens at " +
                 size(std::max(cli.windowWidth, kMinimumWindow.x), std::max(cli.windowHeight, kMinimumWindow.y)));
  }
  placement.fullscreen = placement.fullscreen || cli.fullscreen;
  window.setMinimumSize(kMinimumWindow.x, kMinimumWindow.y);
  window.show(placement);
  const glm::ivec2 drawable = window.drawableSize();
  engine.screen.width = drawable.x;
  engine.screen.height = drawable.y;
  if (const auto icon = engine.resources.find("AppIcon/256", {".png"})) {
    std::string error;
    if (!window.setIcon(*icon, error)) log::error(error);
  }
}

}  // namespace

int runGame(int argc, char** argv) {
#if defined(__GLIBC__)
  // Every thread that allocates (the rasteriser's, the picture decoders', the sound's) would get a
  // heap of its own, each keeping what it freed resident; two heaps serve them all as fast.
  mallopt(M_ARENA_MAX, 2);
#endif
  CommandLine cli;
  GameFlags flags;
  if (auto exitCode = parseCommandLine(argc, argv, cli, [&](CLI::App& app) { addGameOptions(app, flags); })) {
    return *exitCode;
  }
  const bool demo = !flags.demo.empty();
  const bool monkey = flags.monkey > 0;

  std::unique_ptr<FrameBackend> backend;
  SdlBackend* window = nullptr;
  if (!cli.headless) {
    std::string error;
    // Hidden until it is placed where the last run left it.
    auto sdl = SdlBackend::open({"Baize", cli.windowWidth, cli.windowHeight, true}, error);
    if (!sdl) {
      std::fprintf(stderr,
                   "baize: cannot open a window (%s); run baize --headless to play without one, or "
                   "baize --headless --demo rack to watch a game\n",
                   error.c_str());
      return 1;
    }
    Audio::startOpeningDevice();
    window = sdl.get();
    backend = std::move(sdl);
  } else {
    backend = std::make_unique<HeadlessBackend>();
  }

  EngineOptions options;
  options.headless = cli.headless;
  options.seed = cli.seed ? *cli.seed : std::random_device{}();
  options.screenWidth = cli.windowWidth;
  options.screenHeight = cli.windowHeight;
  if (!cli.assetsPath.empty()) options.assetsRoot = cli.assetsPath;
  // A demo or a monkey keeps its names and statistics out of the player's save file unless told
  // otherwise.
  if (!cli.storePath.empty()) {
    options.storePath = cli.storePath;
  } else if (!demo && !monkey) {
    options.storePath = Store::defaultPath();
  }
  options.configPath = cli.configPath;
  options.userSettings = true;
  Engine engine(options);
  if (!flags.server.empty()) {
    for (const char* key : kServerSettings) engine.settings.setString(key, flags.server);
  }
  if (window) openWindow(*window, engine, cli);
  installHouseAdPresenter(engine);
  // The game's scene, kept for the whole run: the interface's events reach the controller through
  // it. A player's game starts in the loading scene, which lets it in; a demo or a monkey builds it
  // at once.
  const GameSceneSlot game = std::make_shared<std::unique_ptr<GameScene>>();
  std::unique_ptr<GameScene> loading;
  if (demo || monkey) {
    *game = loadGameScene(engine);
    if (!(*game)->ok) return 1;
  } else {
    loading = loadLoadingScene(engine, game);
    if (!loading->ok) return 1;
    // A game's scene that cannot be built ends the run.
    engine.addFrameSystem([&engine, watched = std::weak_ptr(game)] {
      const auto slot = watched.lock();
      if (slot && *slot && !(*slot)->ok) engine.quit();
    });
  }

  DemoDriver* driver = nullptr;
  if (demo) {
    DemoOptions demoOptions;
    demoOptions.kind = flags.demo == "break"  ? DemoKind::Break
                       : flags.demo == "rack" ? DemoKind::Rack
                       : flags.demo == "aim"  ? DemoKind::Aim
                                              : DemoKind::Table;
    demoOptions.game = *demoGameFromName(flags.game);
    demoOptions.racks = flags.racks;
    demoOptions.seed = options.seed;
    driver = &(*game)->controller->node().addComponent<DemoDriver>(demoOptions, std::cout);
  }

  MonkeyDriver* monkeyDriver = nullptr;
  if (monkey) {
    monkeyDriver =
        &(*game)->controller->node().addComponent<MonkeyDriver>(MonkeyOptions{flags.monkey, options.seed}, std::cout);
  }

  MainLoop loop(engine, *backend);
  const auto wallStart = std::chrono::steady_clock::now();
  // A headless run with nothing to play stops after ten seconds of frames; a demo runs to its end.
  loop.run(cli.frames >= 0 ? cli.frames : (cli.headless && !demo && !monkey ? 600 : -1));
  if (window) storeWindowPlacement(engine.store, window->placement());
  if (driver && driver->finished() && flags.demo == "rack") {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    std::printf("Wall time: %.2f s\n", wall.count());
  }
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
  if (*game && !(*game)->ok) return 1;
  if (monkeyDriver && monkeyDriver->report().fault) return 1;
  return driver && driver->summary().stall ? 1 : 0;
}

}  // namespace baize
