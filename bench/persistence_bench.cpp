// The saved data at the moments the game touches it: everything read at start, the settings
// written when the settings screen is left, and the statistics saved at the end of a game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"

namespace baize {
namespace {

// A game on a save file of its own on disk, removed afterwards.
struct BenchGame {
  BenchGame()
      : file(std::filesystem::temp_directory_path() / ("baize-persist-bench-" + std::to_string(::getpid()) + ".db")),
        engine(options(file)) {}
  ~BenchGame() {
    engine.scene.clear();
    engine.store.close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  }
  static EngineOptions options(const std::filesystem::path& file) {
    EngineOptions o;
    o.storePath = file;
    return o;
  }
  std::filesystem::path file;
  Engine engine;
  mainScript& game = engine.scene.createNode("cueBall").addComponent<mainScript>();
};

// Start-up's read of every setting, name, choice and statistic from a save of a seasoned player.
void BM_LoadSavedData(benchmark::State& state) {
  BenchGame bench;
  bench.game.loadSavedData();
  bench.game.saveSettings();
  bench.game.savePlayersData();
  bench.game.saveCommonStats();
  for (auto _ : state) bench.game.loadSavedData();
}
BENCHMARK(BM_LoadSavedData)->Unit(benchmark::kMicrosecond);

// Leaving the settings screen after switching the sound: eighteen settings compared, one committed write.
void BM_SaveSettings(benchmark::State& state) {
  BenchGame bench;
  for (auto _ : state) {
    mainScript::soundEnabled = !mainScript::soundEnabled;
    bench.game.saveSettings();
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

// The end of a game: play time and potted balls, both changed since the last game.
void BM_SaveCommonStats(benchmark::State& state) {
  BenchGame bench;
  for (auto _ : state) {
    bench.engine.time.time += 60;
    mainScript::totalBallsPocketed += 5;
    bench.game.saveCommonStats();
  }
}
BENCHMARK(BM_SaveCommonStats)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace baize
