// The camera rig's and the cue's work in one aiming frame on the game's own scene: the cue's tilt
// sweep and placement, the orbit, the holder and the camera's glide; a whole aiming frame; and a
// whole frame while the break rolls (the shot's recording for the replay included).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"
#include "scene/game_scene.h"

namespace baize {
namespace {

// The game's scene after start-up, aiming the break from the normal view with the cue out.
struct AimingTable {
  Engine engine;
  std::unique_ptr<GameScene> game = loadGameScene(engine);
  HeadlessBackend backend;
  MainLoop loop{engine, backend};
  mainScript& g = *game->controller;

  AimingTable() {
    loop.run(2);
    mainScript::curScreen = "InGame";
    g.bTossDone = true;
    g.ballIsStanding = true;
    g.cueParentObjTransform->setPosition(g.thisTransform->position());
    g.cameraSwitchMode(CAMERA_MODE::NORMAL);
    g.toggleSelectedCue(true);
    loop.run(60);
  }
};

void BM_CameraAndCueStepsPerFrame(benchmark::State& state) {
  AimingTable table;
  for (auto _ : state) {
    table.g.inputToRotValue.x += 0.5f;  // the aim turning, so every node moves
    table.g.cuePlacementUpdate();
    table.g.cameraOrbitUpdate();
    table.g.cueHolderUpdate();
    table.g.cameraFollowUpdate();
  }
}
BENCHMARK(BM_CameraAndCueStepsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_AimingFrame(benchmark::State& state) {
  AimingTable table;
  for (auto _ : state) {
    table.g.inputToRotTarget.x += 0.5f;
    table.loop.run(1);
  }
}
BENCHMARK(BM_AimingFrame)->Unit(benchmark::kMicrosecond);

void BM_RollingFrame(benchmark::State& state) {
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<AimingTable>();
    table->g.hitTheBall(1.0f);
    state.ResumeTiming();
    for (int i = 0; i < 3000 && !table->g.ballIsStanding; ++i, ++frames) table->loop.run(1);
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RollingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace baize
