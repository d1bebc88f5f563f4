// assetgen: writes every picture, sound, music track and font the game loads by path into one assets folder.
//
// Usage: assetgen OUT_DIR FONT_DIR. Families run in parallel; the exit status is non-zero if any file failed.
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "assetgen.h"

namespace assetgen {

bool savePicture(const Context& context, std::string_view name, const Image& image) {
  std::filesystem::path path = context.out / std::filesystem::path(std::string(name));
  path += ".png";
  return image.savePng(path);
}

namespace {

bool copyFonts(const Context& context, const std::filesystem::path& fontDir) {
  std::error_code ec;
  std::filesystem::create_directories(context.out / "Fonts", ec);
  bool ok = true;
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    std::filesystem::copy_file(fontDir / name, context.out / "Fonts" / name,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "assetgen: cannot copy font %s: %s\n", name, ec.message().c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace
}  // namespace assetgen

int main(int argc, char** argv) {
  using namespace assetgen;
  if (argc != 3) {
    std::fprintf(stderr, "usage: assetgen OUT_DIR FONT_DIR\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path fontDir = argv[2];
  const Font regular(fontDir / "DejaVuSans.ttf");
  const Font bold(fontDir / "DejaVuSans-Bold.ttf");
  if (!regular.ok() || !bold.ok()) return 1;
  const Context context{argv[1], &regular, &bold};

  using Generator = bool (*)(const Context&);
  // The longest first, so the slowest family starts at once.
  const std::vector<Generator> generators = {generateMusic,     generateBalls,       generateTable,
                                             generateInterface, generateAvatars,     generateMedals,
                                             generateSounds,    generateCuePictures, generateControlPictures};
  std::vector<std::future<bool>> running;
  for (Generator generate : generators) running.push_back(std::async(std::launch::async, generate, context));
  bool ok = copyFonts(context, fontDir);
  for (auto& result : running) ok &= result.get();

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: %s in %.2f s\n", ok ? "assets written" : "FAILED", seconds);
  return ok ? 0 : 1;
}
