// libFuzzer target: any bytes as the settings file given on the command line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/settings.h"

// Writes each input to a file, loads it into a fresh Settings and calls the typed getters,
// dropping their results.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so built once per process; the process id keeps parallel runs off each other's file.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("baize-settings-fuzz-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the semicolon, so the bytes are flushed before load runs; trunc
  // drops a longer earlier input's tail.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  baize::Settings settings;
  settings.load({"", "", file});
  settings.getString("servers.promotion");
  settings.getInt("frameCap", 60);
  settings.getNumber("a.b.c");
  settings.getBool("debug");
  return 0;
}
