// libFuzzer target: a save file with values of every kind, damaged where the input says, then
// opened (salvaged or moved aside) and read as the game reads it. The input's first byte is how
// many values to write (up to 31: each is a committed, synced write); then triples of an offset
// (two bytes) and a byte to write there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/log.h"
#include "platform/store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("baize-store-fuzz-" + std::to_string(::getpid()));
  static const bool quiet = [] {
    baize::log::setSink([](baize::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "baize.db";
  {
    baize::Store store;
    store.open(file);
    for (int i = 0; i < data[0] % 32; ++i) {
      const std::string key = "k" + std::to_string(i);
      if (i % 3 == 0) store.setInt(key, i * 7919);
      if (i % 3 == 1) store.setFloat(key, static_cast<float>(i) / 3.0f);
      if (i % 3 == 2) store.setString(key, std::string(static_cast<std::size_t>(i), 'v'));
    }
  }
  {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    for (std::size_t at = 1; at + 2 < size; at += 3) {
      io.seekp(static_cast<std::streamoff>(data[at]) << 8 | data[at + 1]);
      io.put(static_cast<char>(data[at + 2]));
    }
  }
  baize::Store store;
  store.open(file);
  for (int i = 0; i < 32; ++i) {
    const std::string key = "k" + std::to_string(i);
    store.getInt(key);
    store.getFloat(key);
    store.getString(key);
    store.has(key);
  }
  store.addInt("k0", 1);
  return 0;
}
