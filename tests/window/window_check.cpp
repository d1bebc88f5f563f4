// Draws the racked table from the default view in a real window, saves a screenshot, and checks it:
// the cloth fills the middle of the picture and the rack's ball colours show where the rack is.
// Then squares hung over the table check that a surface drawn as lying beneath others leaves them
// in front where they meet it at the same depth, and still covers what lies behind it, and that a
// mesh wholly outside the view is not sent to the driver. Last, a shade laid over the picture
// darkens it down its height by the smooth curve.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shade.h"
#include "scene/table_scene.h"
#include "window/picture.h"

namespace {

using baize::window_check::at;
using baize::window_check::Rgb;

bool isCloth(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 10; }

// The colour families of an eight-ball rack.
int family(Rgb c) {
  if (isCloth(c)) return -1;
  if (c.r < 50 && c.g < 50 && c.b < 50) return 0;              // black
  if (c.r > 185 && c.g > 185 && c.b > 170) return 1;           // white
  if (c.r > 170 && c.g > 130 && c.b < 90) return 2;            // yellow
  if (c.b > c.r + 40 && c.b > c.g + 20) return 3;              // blue
  if (c.r > c.g + 70 && c.r > c.b + 50 && c.g > 70) return 4;  // orange
  if (c.r > c.g + 70 && c.r > c.b + 50) return 5;              // red
  if (c.r > c.g + 25 && c.b > c.g + 25) return 6;              // purple
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_check SCREENSHOT.png\n");
    return 2;
  }
  std::string error;
  baize::EngineOptions options;
  options.headless = false;
  auto window = baize::SdlBackend::open({"Baize window check", 1280, 720}, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  baize::Engine engine(options);
  const baize::TableScene scene = baize::buildTableScene(engine);
  baize::MainLoop loop(engine, *window);
  loop.run(30);
  if (!window->saveScreenshot(engine, argv[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const auto picture = baize::window_check::loadPicture(argv[1]);
  if (!picture) return 1;
  const int w = picture->width();
  const int h = picture->height();
  bool ok = true;

  // The middle fifth of the picture is cloth.
  int cloth = 0;
  int total = 0;
  for (int y = h * 2 / 5; y < h * 3 / 5; ++y) {
    for (int x = w * 2 / 5; x < w * 3 / 5; ++x) {
      cloth += isCloth(at(*picture, x, y)) ? 1 : 0;
      ++total;
    }
  }
  const double clothShare = static_cast<double>(cloth) / total;
  std::printf("cloth covers %.1f %% of the middle\n", clothShare * 100.0);
  if (clothShare < 0.9) ok = false;

  // Where the rack is on screen, seen by the scene's camera.
  int families[7] = {};
  int ballsSeen = 0;
  for (int n = 1; n <= 15; ++n) {
    const glm::vec3 centre = scene.balls.balls[n - 1]->position();
    const glm::vec3 s = scene.camera->worldToScreenPoint(centre);
    const glm::vec3 edge = scene.camera->worldToScreenPoint(centre + scene.camera->node().right() * 0.5f);
    const int radius = std::max(2, static_cast<int>(glm::length(glm::vec2(edge - s)) * 0.8f));
    int notCloth = 0;
    int sampled = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (dx * dx + dy * dy > radius * radius) continue;
        const int x = static_cast<int>(s.x) + dx;
        const int y = h - 1 - static_cast<int>(s.y) + dy;
        const Rgb c = at(*picture, x, y);
        ++sampled;
        notCloth += isCloth(c) ? 0 : 1;
        if (const int f = family(c); f >= 0) ++families[f];
      }
    }
    // The green 6 and 14 may pass for cloth; every other ball must stand out.
    const bool green = n == 6 || n == 14;
    if (!green && notCloth * 2 > sampled) ++ballsSeen;
  }
  int familiesSeen = 0;
  for (int count : families) familiesSeen += count >= 3 ? 1 : 0;
  std::printf("%d of 13 rack balls stand out from the cloth; %d of 7 ball colours show\n", ballsSeen, familiesSeen);
  if (ballsSeen < 13 || familiesSeen < 5) ok = false;
  std::printf("%s\n", ok ? "the racked table looks right" : "the racked table does not look right");

  // Between the camera and the table: a standing red square with a beneath green one in its very
  // plane, and a standing white square with a beneath blue one a unit above it, nearer the camera.
  auto square = [&](const char* name, glm::vec3 at, glm::vec4 colour, bool underneath) {
    auto material = std::make_shared<baize::Material>();
    material->unlit = true;
    material->color = colour;
    baize::Node& node = engine.scene.createNode(name);
    node.setPosition(at);
    node.addComponent<baize::MeshRenderer>(baize::shapes::plane({2.0f, 2.0f}, 0.0f), material).underneath = underneath;
  };
  const baize::Node& eye = scene.camera->node();
  const glm::vec3 ahead = eye.position() + eye.forward() * 15.0f;
  const glm::vec3 same = ahead - eye.right() * 4.0f;
  const glm::vec3 behind = ahead + eye.right() * 4.0f;
  square("standing", same, {1, 0, 0, 1}, false);
  square("beneath", same, {0, 1, 0, 1}, true);
  square("behind", behind, {1, 1, 1, 1}, false);
  square("beneathInFront", behind + glm::vec3(0, 1, 0), {0, 0, 1, 1}, true);
  // Two frames drawn, then the screenshot saved beside the first and read back; null when it fails.
  auto frameAfter = [&](const char* name) -> std::shared_ptr<baize::Texture> {
    for (int frame = 0; frame < 2; ++frame) loop.runFrame();
    const std::string path = std::string(argv[1]) + "." + name + ".png";
    if (!window->saveScreenshot(engine, path, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return nullptr;
    }
    return baize::window_check::loadPicture(path);
  };
  const auto shot = frameAfter("squares");
  if (!shot) return 1;
  auto colourAt = [&](glm::vec3 p) {
    const glm::vec3 s = scene.camera->worldToScreenPoint(p);
    return at(*shot, static_cast<int>(s.x), shot->height() - 1 - static_cast<int>(s.y));
  };
  const Rgb meet = colourAt(same);
  const Rgb front = colourAt(behind + glm::vec3(0, 1, 0));
  std::printf("where the squares meet: %d %d %d; the nearer beneath square: %d %d %d\n", meet.r, meet.g, meet.b,
              front.r, front.g, front.b);
  const bool beneathRight = meet.r > 200 && meet.g < 50 && front.b > 200 && front.r < 50;
  std::printf("%s\n", beneathRight ? "what lies beneath is drawn right" : "what lies beneath is drawn wrong");

  // A square behind the camera is not sent to the driver; one reaching into the view from beside it is.
  const int drawn = engine.renderer->drawCallsLastFrame();
  square("behindTheCamera", eye.position() - eye.forward() * 5.0f, {1, 1, 1, 1}, false);
  // Centred on the right edge of the picture.
  float edge = 0.0f;
  while (edge < 100.0f && scene.camera->worldToScreenPoint(ahead + eye.right() * edge).x < w) edge += 0.1f;
  square("reachingIn", ahead + eye.right() * edge, {1, 1, 1, 1}, false);
  for (int frame = 0; frame < 2; ++frame) loop.runFrame();
  const int more = engine.renderer->drawCallsLastFrame() - drawn;
  std::printf("with a square behind the camera and one reaching into the view, %d more drawn\n", more);
  const bool culled = more == 1;

  // A black shade over the top half of the picture darkens each row by its fade: by nine tenths
  // at the top, not at all at the bottom, following the smooth curve between.
  const auto plain = frameAfter("plain");
  baize::Node& canvas = engine.scene.createNode("Canvas");
  canvas.addComponent<baize::Canvas>();
  auto& band = canvas.createChild("Shade").addComponent<baize::RectTransform>();
  band.setAnchors({0.0f, 0.0f});
  band.anchoredPosition = {640.0f, 540.0f};
  band.sizeDelta = {1280.0f, 360.0f};
  band.node().addComponent<baize::Shade>().color = {0.0f, 0.0f, 0.0f, 0.9f};
  const auto shaded = frameAfter("shaded");
  if (!plain || !shaded) return 1;
  double worst = 0.0;
  int rows = 0;
  for (int y = 0; y < h / 2; y += 6) {
    double under = 0.0, over = 0.0;
    for (int x = w / 2 - 80; x < w / 2 + 80; ++x) {
      const Rgb a = at(*plain, x, y), b = at(*shaded, x, y);
      under += a.r + a.g + a.b;
      over += b.r + b.g + b.b;
    }
    if (under < 160.0 * 90.0) continue;  // too dark to read a ratio from
    const double down = (y + 0.5) / (h / 2.0);
    const double expected = 1.0 - 0.9 * (1.0 - down * down * (3.0 - 2.0 * down));
    worst = std::max(worst, std::abs(over / under - expected));
    ++rows;
  }
  std::printf("the shade's fade, %d rows read: at most %.3f from the smooth curve\n", rows, worst);
  const bool fades = rows >= 20 && worst < 0.03;
  return ok && beneathRight && culled && fades ? 0 : 1;
}
