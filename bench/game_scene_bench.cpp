// Opening the game headless: reading the scene files into a scene, and the controller's start-up
// in the first frame (saved data, look-ups, pictures, sounds, menus), and a frame of the menus.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"
#include "scene/game_scene.h"

namespace baize {
namespace {

// The scene files read and built, nothing run yet.
void BM_GameSceneLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    state.ResumeTiming();
    auto game = loadGameScene(*engine);
    benchmark::DoNotOptimize(game->controller);
    state.PauseTiming();
    game.reset();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

// From an empty engine to the main menu: the files loaded and the first frame with start-up.
void BM_GameOpensOnTheMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    HeadlessBackend backend(1.0 / 60);
    MainLoop loop(*engine, backend);
    state.ResumeTiming();
    auto game = loadGameScene(*engine);
    loop.runFrame();
    state.PauseTiming();
    game.reset();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameOpensOnTheMainMenu)->Unit(benchmark::kMillisecond);

// One frame of the main menu once the game has opened.
void BM_MainMenuFrame(benchmark::State& state) {
  Engine engine;
  HeadlessBackend backend(1.0 / 60);
  MainLoop loop(engine, backend);
  auto game = loadGameScene(engine);
  for (int i = 0; i < 60; ++i) loop.runFrame();
  for (auto _ : state) loop.runFrame();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace baize
