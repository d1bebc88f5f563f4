// A break struck through the controller on the demo table, at 60 frames per second headless,
// until every ball stands: the frame cost with sixteen balls rolling, physics steps included.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"
#include "platform/physics/rigid_body.h"
#include "scene/physics_demo.h"

namespace baize {
namespace {

using namespace demo_table;

constexpr int kMaxFrames = 3000;

struct BreakTable {
  Engine engine;
  HeadlessBackend backend{1.0 / 60.0};
  MainLoop loop{engine, backend};
  PhysicsDemo demo = buildPhysicsDemo(engine.scene);
  mainScript& game = demo.cueBall->addComponent<mainScript>();
  Node& pivot = engine.scene.createNode("cueParent");
  Node& cueBallMarker = engine.scene.createNode("guideDirCueBall");

  BreakTable() {
    demo.cueBall->getComponent<DemoBallDamping>()->setEnabled(false);
    game.thisTransform = demo.cueBall;
    game.thisRigidbody = demo.bodies[0];
    for (int number = 1; number <= 15; ++number) {
      game.ballsArray[number - 1] = demo.balls[number];
      game.ballsRigidbodyArray[number - 1] = demo.bodies[number];
    }
    game.ballsLayerMask = 1 << kBallLayer;
    game.ballLineLayerMask = (1 << kBallLayer) | (1 << kCushionLayer);
    game.cueParentObjTransform = &pivot;
    game.guideDirCueBallTrans = &cueBallMarker;
    pivot.setPosition(demo.cueBall->position());
    loop.runFrame();
    game.updateGuide();
    game.hitTheBall(1.0f);
  }
};

void BM_BreakFrame(benchmark::State& state) {
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<BreakTable>();
    state.ResumeTiming();
    for (int i = 0; i < kMaxFrames && !demoBallsStanding(table->demo); ++i, ++frames) table->loop.runFrame();
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BreakFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace baize
