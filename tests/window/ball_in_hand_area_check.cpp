// The outline of where the cue ball in hand may go, in a real window under Xvfb: for the
// eight-ball break (behind the head string), UK eight-ball and snooker (the D), the breaker's ball
// in hand in the top view and then in the normal view, each saved as a screenshot. Checks that
// the outline shows on the cloth at the area's far edge, how many pixels it blends (the frame
// with it against the same frame without it), and that it is gone once OK places the ball.
// Usage: ball_in_hand_area_check FOLDER
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <string>

#include "core/scene_setters.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "rules/ball_in_hand_area.h"
#include "window/game_window.h"
#include "window/picture.h"

namespace {

using baize::GAME_MODE;
using baize::mainScript;
using baize::window_check::at;
using baize::window_check::GameWindow;
using baize::window_check::Rgb;

constexpr double kPatience = 60;

struct Game {
  const char* name;
  GAME_MODE mode;
};

struct Views {
  GameWindow& run;
  mainScript& g;
  std::string folder;

  // Where the camera shows a point of the cloth, pixels from the top-left, kept two pixels
  // inside the window.
  glm::ivec2 onScreen(glm::vec2 cloth) {
    const glm::vec3 p = g.cameraObjCamera->worldToScreenPoint({cloth.x, 13.45f, cloth.y});
    const int w = run.engine().screen.width;
    const int h = run.engine().screen.height;
    return {std::clamp(static_cast<int>(p.x), 2, w - 3), std::clamp(h - 1 - static_cast<int>(p.y), 2, h - 3)};
  }

  std::shared_ptr<baize::Texture> shot(const std::string& name) {
    const std::string path = folder + "/" + name + ".png";
    if (!run.screenshot(path)) return nullptr;
    return baize::window_check::loadPicture(path);
  }

  // How warm the warmest pixel within two of `p` is (red over blue): the marking's cream is warm,
  // the cloth and the table's white lines are not.
  int warmth(const baize::Texture& picture, glm::ivec2 p) {
    int best = -255;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const Rgb c = at(picture, p.x + dx, p.y + dy);
        best = std::max(best, c.r - c.b);
      }
    }
    return best;
  }

  // The pixels the marking changes: this frame with it against the same frame without it, the
  // game's clock stopped and the ring under the ball and the blinking hint put away for both.
  int blendedPixels(const std::string& name) {
    baize::Engine& engine = run.engine();
    const float timeScale = engine.time.timeScale;
    engine.time.timeScale = 0;
    baize::show(g.ballInHandIndicatorObj, false);
    baize::show(g.bottomBlinkingTextObj, false);
    run.frames(0.2);
    const auto with = shot(name + "_with");
    baize::show(g.ballInHandAreaObj, false);
    run.frames(0.2);
    const auto without = shot(name + "_without");
    baize::show(g.ballInHandAreaObj, true);
    baize::show(g.ballInHandIndicatorObj, true);
    baize::show(g.bottomBlinkingTextObj, true);
    engine.time.timeScale = timeScale;
    run.frames(0.2);
    if (!with || !without) return -1;
    int changed = 0;
    for (int y = 0; y < with->height(); ++y) {
      for (int x = 0; x < with->width(); ++x) changed += with->pixel(x, y) != without->pixel(x, y) ? 1 : 0;
    }
    return changed;
  }
};

bool check(bool ok, const std::string& what, int value) {
  std::printf("%s %s (%d)\n", ok ? "ok  " : "FAIL", what.c_str(), value);
  return ok;
}

bool lookAt(const Game& game, const std::string& folder) {
  GameWindow run("Baize ball in hand area check");
  if (!run.ok()) return false;
  mainScript& g = run.controller();
  run.framesUntil([] { return mainScript::curScreen == "MainMenu" && mainScript::btnAnimValue == 0.0f; }, kPatience);
  mainScript::dontGoToTopBallInHand = false;
  g.setGameMode(baize::toInt(game.mode));
  g.setModeType(baize::toInt(baize::MODE_TYPE::TWO_PLAYER));
  run.frames(1.0);
  g.startNewGame();
  bool ok = run.click("Help/BG");
  run.framesUntil([&] { return g.bTossDone && g.bBallInHand; }, kPatience);
  // The toss notice closes by itself.
  run.frames(4.0);
  ok = ok && g.bBallInHand;
  Views views{run, g, folder};
  const baize::BallInHandArea area = g.cueBallInHandArea();
  // A point of the far edge (the head string or the D's straight side) clear of the cue ball and
  // snooker's brown and green.
  const glm::vec2 farEdge{area.inD ? area.dCentre.x - 2.2f : 5.0f, area.max.y};
  const std::string name = std::string("inhand_") + game.name;
  for (const baize::CAMERA_MODE view : {baize::CAMERA_MODE::TOP, baize::CAMERA_MODE::NORMAL}) {
    const std::string shotName = name + (view == baize::CAMERA_MODE::TOP ? "_top" : "_normal");
    if (g.cameraMode != view) ok = run.click("InGame/LeftSideBtns/CameraBtn") && ok;
    run.frames(1.0);
    const auto picture = views.shot(shotName);
    if (!picture) return false;
    const int warmth = views.warmth(*picture, views.onScreen(farEdge));
    ok = check(warmth > 10, shotName + ": the marking shows at the far edge", warmth) && ok;
    const int pixels = views.blendedPixels(shotName);
    ok = check(pixels > 0 && pixels < 40000, shotName + ": pixels the marking blends", pixels) && ok;
  }
  ok = run.click("InGame/OkBtnParent/OkBtn") && ok;
  run.frames(1.0);
  const auto placed = views.shot(name + "_placed");
  if (!placed) return false;
  const int warmth = views.warmth(*placed, views.onScreen(farEdge));
  return check(warmth < 0, name + ": no marking once the ball is placed", warmth) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ball_in_hand_area_check FOLDER\n");
    return 2;
  }
  const Game games[] = {
      {"8ball", GAME_MODE::EIGHT_BALL}, {"uk8ball", GAME_MODE::UK_EIGHT_BALL}, {"snooker", GAME_MODE::SNOOKER}};
  bool ok = true;
  for (const Game& game : games) ok = lookAt(game, argv[1]) && ok;
  std::printf("%s\n", ok ? "the ball-in-hand area shows where it should" : "the ball-in-hand area did not show right");
  return ok ? 0 : 1;
}
