// A break struck through the controller on the demo table of the test kit's strike table, one
// physics step a frame, until every ball stands: the frame cost with sixteen balls rolling.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/strike_table.h"

namespace baize {
namespace {

constexpr int kMaxFrames = 3000;

// The strike table with its rack whole and the break not yet played, struck at full power.
std::unique_ptr<testing::StrikeTable> brokenRack() {
  auto table = std::make_unique<testing::StrikeTable>();
  table->game.strikeCount = 0;
  table->strike(0, 1.0f);
  return table;
}

void BM_BreakFrame(benchmark::State& state) {
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = brokenRack();
    state.ResumeTiming();
    for (int i = 0; i < kMaxFrames && !demoBallsStanding(table->demo); ++i, ++frames) table->app.step();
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
