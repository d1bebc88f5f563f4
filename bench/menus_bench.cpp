// The interface's cost per frame in the whole game, headless: the main menu at rest, and frames of
// screen changes with every screen element's animator following the transition.
#include <benchmark/benchmark.h>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"
#include "scene/game_scene.h"

namespace baize {
namespace {

struct MenuGame {
  MenuGame() : game(loadGameScene(engine)), loop(engine, backend) {
    // Start-up, then the main menu's entrance.
    for (int frame = 0; frame < 90; ++frame) loop.runFrame();
  }
  mainScript& controller() const { return *game->controller; }
  Engine engine;
  std::unique_ptr<GameScene> game;
  HeadlessBackend backend{1.0 / 60.0};
  MainLoop loop;
};

// A frame of the game sitting on the main menu.
void BM_MainMenuFrame(benchmark::State& state) {
  MenuGame bench;
  for (auto _ : state) bench.loop.runFrame();
}
BENCHMARK(BM_MainMenuFrame);

// A frame while the menus change screens back and forth, a new change asked for as each ends.
void BM_ScreenChangeFrame(benchmark::State& state) {
  MenuGame bench;
  mainScript& game = bench.controller();
  bool toGames = true;
  for (auto _ : state) {
    if (mainScript::btnAnimValue == game.btnAnimTarget && game.screenToGoAfterMenuAnim == "null") {
      game.switchScreen(toGames ? "MainMenu1" : "MainMenu");
      toGames = !toGames;
    }
    bench.loop.runFrame();
  }
}
BENCHMARK(BM_ScreenChangeFrame);

}  // namespace
}  // namespace baize
