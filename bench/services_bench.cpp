// The services at the rates the game uses them: a saved setting, a read at start-up, a promotion
// list parsed, and the HTTP client's share of an idle frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/net/http_client.h"
#include "platform/net/json_record.h"
#include "platform/store/store.h"

namespace baize {
namespace {

std::filesystem::path benchStorePath() {
  return std::filesystem::temp_directory_path() / ("baize-bench-" + std::to_string(::getpid()) + ".db");
}

void removeStore(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// One committed, synced write of a setting to a save file on disk.
void BM_StoreWriteCommitted(benchmark::State& state) {
  const auto file = benchStorePath();
  {
    Store store;
    store.open(file);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.setInt("totalBallsPocketed", ++i));
  }
  removeStore(file);
}
BENCHMARK(BM_StoreWriteCommitted);

// One read of a stored value, as the start-up reads some forty of them.
void BM_StoreRead(benchmark::State& state) {
  const auto file = benchStorePath();
  {
    Store store;
    store.open(file);
    for (int i = 0; i < 40; ++i) store.setFloat("key" + std::to_string(i), i * 0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(store.getFloat("key17"));
  }
  removeStore(file);
}
BENCHMARK(BM_StoreRead);

// Opening the save file at start-up: integrity check, journal set-up and statements.
void BM_StoreOpen(benchmark::State& state) {
  const auto file = benchStorePath();
  {
    Store seed;
    seed.open(file);
    for (int i = 0; i < 40; ++i) seed.setInt("key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    Store store;
    benchmark::DoNotOptimize(store.open(file));
  }
  removeStore(file);
}
BENCHMARK(BM_StoreOpen);

struct Entry {
  std::string name;
  std::string link;
  std::string icon;
};

// A full splash list of 51 entries, parsed and read into records.
void BM_JsonPromotionList(benchmark::State& state) {
  std::string text = R"({"data": [)";
  for (int i = 0; i < 51; ++i) {
    if (i) text += ",";
    text += R"({"app_id": ")" + std::to_string(i) + R"(", "application_name": "Game number )" + std::to_string(i) +
            R"(", "application_link": "https://example.org/apps/)" + std::to_string(i) +
            R"(", "icon_link": "https://example.org/icons/)" + std::to_string(i) +
            R"(.png", "banner": "", "desc": "A game.", "status": "1"})";
  }
  text += "]}";
  for (auto _ : state) {
    std::string error;
    auto record = JsonRecord::parse(text, error);
    std::vector<Entry> entries;
    record->readList<Entry>("data", entries, [](JsonRecord& r, Entry& e) {
      return r.read("application_name", e.name) && r.read("application_link", e.link) && r.read("icon_link", e.icon);
    });
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonPromotionList);

// The HTTP client's poll in a frame with nothing in flight, which is most frames.
void BM_HttpPollIdle(benchmark::State& state) {
  HttpClient http;
  for (auto _ : state) http.poll();
}
BENCHMARK(BM_HttpPollIdle);

}  // namespace
}  // namespace baize
