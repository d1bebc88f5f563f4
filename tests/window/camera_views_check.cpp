// Plays the game's own scene in a real window as far as aiming the break: the normal view behind
// the cue ball with the cue out, then the top view after the camera button. Saves a screenshot of
// each and checks them: in the normal view the cue ball sits low in the middle with the cloth
// ahead and the aiming line running up from it; the top view shows the whole cloth.
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "scene/game_scene.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb at(const baize::Texture& picture, int x, int y) {
  const std::uint32_t p = picture.pixel(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

bool isCloth(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 10; }
bool isWhite(Rgb c) { return c.r > 185 && c.g > 185 && c.b > 170; }

// Share of the pixels in the rectangle (fractions of the picture, y from the top) that pass `test`.
template <class Test>
float share(const baize::Texture& picture, float x0, float y0, float x1, float y1, Test test) {
  const int w = picture.width();
  const int h = picture.height();
  int hits = 0;
  int total = 0;
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y) {
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
      hits += test(at(picture, x, y)) ? 1 : 0;
      ++total;
    }
  }
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

bool shoot(baize::Engine& engine, baize::SdlBackend& window, const std::string& path,
           std::shared_ptr<baize::Texture>& picture) {
  std::string error;
  if (!window.saveScreenshot(engine, path, error) || !(picture = baize::Texture::fromFile(path, error))) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

bool check(bool ok, const char* what, float value) {
  std::printf("%s %s (%.2f)\n", ok ? "ok  " : "FAIL", what, value);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: camera_views_check NORMAL.png TOP.png\n");
    return 2;
  }
  std::string error;
  auto window = baize::SdlBackend::open({"Baize camera views", 1280, 720}, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  baize::EngineOptions options;
  options.headless = false;
  baize::Engine engine(options);
  const auto game = baize::loadGameScene(engine);
  if (!game->ok) return 1;
  baize::MainLoop loop(engine, *window);
  loop.run(2);

  // The break of a first match: the cue ball on its spot, aimed up the table, the cue out.
  baize::mainScript& g = *game->controller;
  g.switchScreen("InGame");
  loop.run(60);
  g.activateBalls(true);
  g.showGuideWithType(g.guideType);
  g.bTossDone = true;
  g.ballIsStanding = true;
  if (g.cueBallParentObj) g.cueBallParentObj->setActive(true);
  g.cueParentObjTransform->setPosition(g.thisTransform->position());
  g.inputToRotTarget.x = g.inputToRotValue.x = 0;
  g.cameraMode = baize::CAMERA_MODE::NORMAL;
  g.cameraSwitchMode(baize::CAMERA_MODE::NORMAL);
  g.toggleSelectedCue(true);
  loop.run(360);
  std::shared_ptr<baize::Texture> normal;
  if (!shoot(engine, *window, argv[1], normal)) return 1;

  g.onClickCameraBtn();
  loop.run(90);
  std::shared_ptr<baize::Texture> top;
  if (!shoot(engine, *window, argv[2], top)) return 1;

  bool ok = true;
  // The cue ball, seen from behind and above, sits in the lower middle of the picture.
  const float ball = share(*normal, 0.45f, 0.45f, 0.55f, 0.8f, isWhite);
  ok &= check(ball > 0.02f, "normal view: the cue ball in the lower middle", ball);
  const float clothAhead = share(*normal, 0.3f, 0.2f, 0.7f, 0.45f, isCloth);
  ok &= check(clothAhead > 0.6f, "normal view: cloth ahead of the cue ball", clothAhead);
  const float line = share(*normal, 0.498f, 0.3f, 0.502f, 0.55f, isWhite);
  ok &= check(line > 0.3f, "normal view: the aiming line runs ahead of the cue ball", line);
  const float clothTop = share(*top, 0.3f, 0.3f, 0.7f, 0.7f, isCloth);
  ok &= check(clothTop > 0.8f, "top view: cloth in the middle", clothTop);
  return ok ? 0 : 1;
}
