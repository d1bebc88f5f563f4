// Checks a screenshot of the game as it opens: the main menu's play button drawn in its gold where
// the scene lays it out, over the table's cloth seen from the menu view.
#include <cstdio>
#include <string>

#include "platform/app/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"
#include "window/picture.h"

namespace {

using baize::window_check::at;
using baize::window_check::Rgb;

bool isGold(Rgb c) { return c.r > 200 && c.g > 150 && c.g < 205 && c.b < 100; }
bool isCloth(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 5; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: menu_check SCREENSHOT.png\n");
    return 2;
  }
  const auto picture = baize::window_check::loadPicture(argv[1]);
  if (!picture) return 1;
  const int w = picture->width();
  const int h = picture->height();

  // Where the play button lies on a screen of this size, from the game's own scene.
  baize::EngineOptions options;
  options.screenWidth = w;
  options.screenHeight = h;
  baize::Engine engine(options);
  const auto game = baize::loadGameScene(engine);
  if (!game->ok) return 1;
  const baize::Node* play = engine.scene.find("Canvas/AllParent/MainMenu/Games/PlayBtn");
  const float scale = engine.scene.find("Canvas")->getComponent<baize::Canvas>()->scale();
  const baize::Rect button = baize::frameOf(*play).canvasBounds();

  // The button's left and right thirds at mid-height, clear of its text.
  int gold = 0;
  int sampled = 0;
  for (float fx : {0.08f, 0.12f, 0.88f, 0.92f}) {
    for (float fy : {0.3f, 0.5f, 0.7f}) {
      const int x = static_cast<int>((button.x + button.width * fx) * scale);
      const int y = h - 1 - static_cast<int>((button.y + button.height * fy) * scale);
      gold += isGold(at(*picture, x, y)) ? 1 : 0;
      ++sampled;
    }
  }
  int cloth = 0;
  for (int y = 0; y < h; y += 4) {
    for (int x = 0; x < w; x += 4) cloth += isCloth(at(*picture, x, y)) ? 1 : 0;
  }
  const int samples = (w / 4) * (h / 4);
  const double clothShare = static_cast<double>(cloth) / samples;
  std::printf("%d of %d samples of the play button are gold; cloth covers %.1f %% of the picture\n", gold, sampled,
              clothShare * 100.0);
  const bool ok = gold == sampled && clothShare > 0.05;
  std::printf("%s\n", ok ? "the main menu shows over the table" : "the main menu does not look right");
  return ok ? 0 : 1;
}
