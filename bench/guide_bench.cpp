// What aiming and rolling cost per frame: the guide's cast and redraw against a racked table, and a
// break whose object balls carry the game's own ball behaviour, at 60 frames and 50 steps a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "rules/rotate_ball.h"
#include "support/physics_demo.h"

namespace baize {
namespace {

using namespace demo_table;

constexpr double kStepsPerFrame = 50.0 / 60.0;

// The demo table with the controller on the cue ball, its cue pivot and the guide's pieces.
struct AimingTable {
  Engine engine;
  PhysicsDemo demo = buildPhysicsDemo(engine.scene);
  mainScript& game = demo.cueBall->addComponent<mainScript>();
  Node& pivot = engine.scene.createNode("cueParent");

  AimingTable() {
    auto material = std::make_shared<Material>();
    auto piece = [&](const char* name) -> Node& {
      Node& node = engine.scene.createNode(name);
      node.addComponent<MeshRenderer>(nullptr, material);
      return node;
    };
    game.thisTransform = demo.cueBall;
    game.cueParentObjTransform = &pivot;
    game.ballLineLayerMask = (1 << kBallLayer) | (1 << kCushionLayer);
    game.guideMainLineTransform = &piece("line");
    game.guideMainLineRenderer = game.guideMainLineTransform->getComponent<MeshRenderer>();
    game.guideColRingTransform = &piece("ring");
    game.guideColRingRenderer = game.guideColRingTransform->getComponent<MeshRenderer>();
    game.guideDirCueBallTrans = &piece("cueBallMarker");
    game.guideDirCueBallScalerTrans = game.guideDirCueBallTrans;
    game.guideDirCueBallRenderer = game.guideDirCueBallTrans->getComponent<MeshRenderer>();
    game.guideDirTargetTrans = &piece("targetMarker");
    game.guideDirTargetScalerTrans = game.guideDirTargetTrans;
    game.guideDirTargetMesh = game.guideDirTargetTrans;
    game.guideDirTargetRenderer = game.guideDirTargetTrans->getComponent<MeshRenderer>();
    game.bTossDone = true;
    mainScript::soundEnabled = false;  // no sound device here; the knocks are not what is measured
    game.showGuideWithType(GUIDE_TYPE::FULL);
    pivot.setPosition(demo.cueBall->position());
    engine.scene.runStarts();
  }
};

// One aiming frame's guide: the aim sweeps across the rack and the cushions as a drag would turn it.
void BM_GuideWhileAiming(benchmark::State& state) {
  AimingTable table;
  float heading = -60;
  for (auto _ : state) {
    heading = heading > 60 ? -60 : heading + 0.5f;
    table.pivot.setEulerAngles({0, heading, 0});
    table.game.updateGuide();
  }
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_GuideWhileAiming)->Unit(benchmark::kMicrosecond);

// The break until every ball stands, the object balls slowed, turned and weighed by the game's ball
// behaviour, with the physics steps a 60-frame second holds.
void BM_BreakWithBallBehaviours(benchmark::State& state) {
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<AimingTable>();
    for (std::size_t i = 1; i < table->demo.balls.size(); ++i) {
      Node& ball = *table->demo.balls[i];
      ball.getComponent<DemoBallDamping>()->setEnabled(false);
      ball.createChild("ballMesh");
      ball.addComponent<rotateBall>();
    }
    table->engine.scene.runStarts();
    table->demo.bodies[0]->setVelocity({0, 0, 80});
    state.ResumeTiming();
    for (int i = 0; i < 3000 && !demoBallsStanding(table->demo); ++i, ++steps) {
      table->engine.scene.runFixedUpdate();
      table->engine.physics.step();
    }
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(steps) / kStepsPerFrame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BreakWithBallBehaviours)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace baize
