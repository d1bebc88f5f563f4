// The hit-with-cue control's own work in one frame on the game's scene: a stroke held pulled back
// (pull, power display, cue pull-back), and the idle control moving its help hand along the cue.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"
#include "platform/physics/rigid_body.h"
#include "scene/game_scene.h"

namespace baize {
namespace {

// The game's scene after start-up, aiming the break with the cue out and the hit-with-cue control.
struct DragCueTable {
  Engine engine;
  std::unique_ptr<GameScene> game = loadGameScene(engine);
  HeadlessBackend backend;
  MainLoop loop{engine, backend};
  mainScript& g = *game->controller;

  DragCueTable() {
    loop.run(2);
    mainScript::curScreen = "InGame";
    g.bTossDone = true;
    g.ballIsStanding = true;
    g.controlMode[0] = CONTROLS::DRAG_CUE;
    g.cueParentObjTransform->setPosition(g.thisTransform->position());
    g.cameraSwitchMode(CAMERA_MODE::NORMAL);
    g.toggleSelectedCue(true);
    g.switchControls();
    g.showPowerMeter(true);
    loop.run(60);
  }
};

void BM_DragCueStrokeHeld(benchmark::State& state) {
  DragCueTable table;
  mainScript& g = table.g;
  g.showDragCueHelpHand = false;
  g.settingPowerNow = true;
  g.controlDragDone = false;
  g.controlDragTapStartPos = {640, 500};
  table.engine.input.fingerDown(0, {640, 420});
  table.loop.run(1);
  for (auto _ : state) {
    g.powerMeterUpdateDragCue();
    benchmark::DoNotOptimize(g.cueDistance);
  }
}
BENCHMARK(BM_DragCueStrokeHeld)->Unit(benchmark::kMicrosecond);

void BM_DragCueHelpHand(benchmark::State& state) {
  DragCueTable table;
  mainScript& g = table.g;
  for (auto _ : state) {
    g.powerMeterUpdateDragCue();
    benchmark::DoNotOptimize(g.helpHandPos);
  }
}
BENCHMARK(BM_DragCueHelpHand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace baize
