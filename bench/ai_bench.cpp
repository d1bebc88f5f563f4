// What the computer's thinking costs on the game's own table: choosing the best ball and pocket
// over a full rack, and one step of the aimed-pot and rebound sweeps that run once a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"
#include "scene/game_scene.h"

namespace baize {
namespace {

// The game's scene with an eight-ball rack laid against the computer, past the break, the
// computer to play solids from the cue ball's start.
struct RackedGame {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  HeadlessBackend backend{1.0 / 60};
  MainLoop loop{*engine, backend};
  std::unique_ptr<GameScene> scene = loadGameScene(*engine);
  mainScript& game = *scene->controller;

  RackedGame() {
    loop.runFrame();
    mainScript::soundEnabled = false;
    game.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
    game.setModeType(toInt(MODE_TYPE::SINGLE_PLAYER));
    game.startGame();
    for (int i = 0; i < 10; ++i) loop.runFrame();
    game.cancelInvoke();
    game.legalBreakDone = true;
    game.ballsAssigned = true;
    game.ballsAssignment = {BALLS::STRIPES, BALLS::SOLID};
    mainScript::currentTurn = TURN::PLAYER_2;
    game.aiPlaying = true;
  }
};

// One turn's choice: the path to each of the group's seven balls and each one's six pocket paths.
void BM_BestBallOverTheRack(benchmark::State& state) {
  RackedGame racked;
  for (auto _ : state) {
    racked.game.aiStepForBestBall(15);
    racked.game.cancelInvoke();
  }
}
BENCHMARK(BM_BestBallOverTheRack)->Unit(benchmark::kMicrosecond);

// One frame of the aimed-pot sweep: a turn of the cue and a cast along it.
void BM_AimedPotStep(benchmark::State& state) {
  RackedGame racked;
  mainScript& g = racked.game;
  g.aiBallNum = 0;
  g.aiShoot(3);
  const float heading = g.cueRotValueX;
  for (auto _ : state) {
    state.PauseTiming();
    g.cueRotValueX = heading;  // every step turns from the same heading and meets ball 1
    state.ResumeTiming();
    g.aiSetAngle();
  }
  benchmark::DoNotOptimize(g.isInvoking("aiSetAngle"));
  g.cancelInvoke();
}
BENCHMARK(BM_AimedPotStep)->Unit(benchmark::kMicrosecond);

// One frame of the rebound sweep: a turn of 0.8 degrees and its one or two casts.
void BM_ReboundStep(benchmark::State& state) {
  RackedGame racked;
  mainScript& g = racked.game;
  g.aiDifficulty = AI_DIFFICULTY::HARD;
  for (auto _ : state) {
    state.PauseTiming();
    g.cancelInvoke();
    g.aiReboundTurningStartCueX = g.cueRotValueX;  // never give up inside the loop
    state.ResumeTiming();
    g.aiReboundTurningInvoke();
  }
  g.cancelInvoke();
}
BENCHMARK(BM_ReboundStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace baize
