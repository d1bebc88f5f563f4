// The screen is drawn only when something on it changes: at a racked table left alone nothing is
// drawn, and input, a rolling ball, a camera blend or an interface animation draws the very frame
// it happens in; a hidden window draws nothing, and is drawn again as soon as it shows. Paused, a
// resize draws the blurred table behind the menu at once at the window's new shape, as a pause
// opened at that size draws it; both are saved as screenshots.
// Usage: redraw_check RESIZED.png REPAUSED.png
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "app/demo_driver.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "window/game_window.h"
#include "window/picture.h"

namespace {

using baize::window_check::GameWindow;

// The size the window takes while paused.
constexpr int kResizedWidth = 800;
constexpr int kResizedHeight = 600;

// The picture the ball display above the table shows; it shows the group's balls in turn.
const void* ballDisplayPicture(baize::mainScript& g) {
  const baize::Image* display = g.guiBallDisplayImg;
  return display && display->sprite ? display->sprite->texture.get() : nullptr;
}

// Frames until `frames` pass in a row with nothing drawn but the ball display's next picture (or
// `limit` frames); whether they did.
bool settle(GameWindow& run, int frames, int limit) {
  int still = 0;
  for (int i = 0; i < limit && still < frames; ++i) {
    const long long before = run.window().framesDrawn();
    const void* picture = ballDisplayPicture(run.controller());
    run.loop().runFrame();
    const bool quiet = run.window().framesDrawn() == before || ballDisplayPicture(run.controller()) != picture;
    still = quiet ? still + 1 : 0;
  }
  if (still < frames) std::printf("the screen never came to rest\n");
  return still >= frames;
}

// Runs frames until `changed` says this frame changed something (at most `limit`); whether that
// frame was drawn.
bool drawnWhen(GameWindow& run, const char* what, const std::function<bool()>& changed, int limit = 120) {
  for (int i = 0; i < limit; ++i) {
    const long long before = run.window().framesDrawn();
    run.loop().runFrame();
    if (!changed()) continue;
    const bool drawn = run.window().framesDrawn() == before + 1;
    std::printf("%s: %s the frame it happened\n", what, drawn ? "drawn" : "NOT drawn");
    return drawn;
  }
  std::printf("%s: never happened\n", what);
  return false;
}

// CPU seconds the process has used, every thread's.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: redraw_check RESIZED.png REPAUSED.png\n");
    return 2;
  }
  GameWindow run("Baize redraw check");
  if (!run.ok()) return 1;
  baize::mainScript& g = run.controller();
  std::ostringstream demoLog;
  baize::DemoOptions demo;
  demo.kind = baize::DemoKind::Table;
  g.node().addComponent<baize::DemoDriver>(demo, demoLog);

  // The match opens and the camera comes to rest over the racked table.
  run.framesUntil([&] { return demoLog.str().find("At the table") != std::string::npos; }, 30.0);
  bool ok = settle(run, 15, 1200);
  // Left alone, the table is drawn only when the ball display above it shows its next ball.
  auto picture = [&] { return ballDisplayPicture(g); };
  int pictures = 0;
  long long standing = 0;
  for (int i = 0; i < 120; ++i) {
    const auto* shown = picture();
    const long long before = run.window().framesDrawn();
    run.loop().runFrame();
    const bool changed = picture() != shown;
    const bool drawn = run.window().framesDrawn() > before;
    pictures += changed ? 1 : 0;
    standing += drawn ? 1 : 0;
    if (changed && !drawn) ok = false;
  }
  // Every new picture is drawn; on a busy machine, where frames come slower, a view still creeping
  // to rest may show once more.
  if (standing > pictures + 1) ok = false;
  std::printf("standing still: %lld of 120 frames drawn, for %d new pictures in the ball display\n", standing,
              pictures);

  run.engine().input.pointerMove({20, 20});
  ok = drawnWhen(run, "the pointer moving", [] { return true; }) && ok;
  ok = settle(run, 10, 600) && ok;

  baize::RigidBody* ball = g.ballsRigidbodyArray[0];
  const glm::vec3 restingAt = ball->position();
  ball->setVelocity({0, 0, 0.5f});
  ok = drawnWhen(run, "a ball rolling", [&] { return ball->position() != restingAt; }) && ok;
  ok = settle(run, 10, 600) && ok;

  const baize::Node& camera = *g.cameraObjTransform;
  const glm::vec3 cameraAt = camera.position();
  g.onClickCameraBtn();
  ok =
      drawnWhen(run, "the camera blending to the view from above", [&] { return camera.position() != cameraAt; }) && ok;
  ok = settle(run, 10, 600) && ok;

  g.showNotification("Redraw check", 2);
  ok = drawnWhen(run, "a notification sliding in", [] { return true; }) && ok;
  ok = settle(run, 10, 900) && ok;

  // Hidden, nothing is drawn however much moves; shown again, it is drawn at once.
  SDL_HideWindow(run.window().window());
  ball->setVelocity({0, 0, -0.5f});
  const long long hiddenFrom = run.window().framesDrawn();
  const double cpuFrom = cpuSeconds();
  const double wallFrom = run.window().now();
  for (int i = 0; i < 60; ++i) run.loop().runFrame();
  const long long hidden = run.window().framesDrawn() - hiddenFrom;
  // Only reported: what the hidden window costs is a benchmark's figure (scripts/bench).
  std::printf("hidden: %lld of 60 frames drawn, %.1f %% of a core\n", hidden,
              100.0 * (cpuSeconds() - cpuFrom) / (run.window().now() - wallFrom));
  ok = ok && hidden == 0;
  SDL_ShowWindow(run.window().window());
  ok = drawnWhen(run, "the window shown again", [] { return true; }) && ok;
  ok = settle(run, 10, 600) && ok;

  // Paused, the blurred table behind the menu follows a resize: it is drawn the frame the window
  // takes its new size, and then looks as it does when the game is paused again at that size.
  g.pauseGameFunction();
  ok = settle(run, 10, 900) && ok;
  SDL_SetWindowSize(run.window().window(), kResizedWidth, kResizedHeight);
  ok = drawnWhen(run, "the window resized while paused", [&] { return run.engine().screen.width == kResizedWidth; }) &&
       ok;
  ok = settle(run, 10, 900) && ok;
  ok = run.screenshot(argv[1]) && ok;
  g.backButtonFunctions();  // resumed
  ok = settle(run, 10, 900) && ok;
  g.pauseGameFunction();
  ok = settle(run, 10, 900) && ok;
  ok = run.screenshot(argv[2]) && ok;
  const auto resized = baize::window_check::loadPicture(argv[1]);
  const auto repaused = baize::window_check::loadPicture(argv[2]);
  const float apart = resized && repaused ? baize::window_check::shareApart(*resized, *repaused, 16) : 1.0f;
  std::printf("paused through a resize and paused at that size: %.2f %% of the pixels apart\n", 100.0 * apart);
  ok = apart < 0.01f && ok;

  std::printf("%s\n",
              ok ? "the screen is drawn when, and only when, it changes" : "the screen is not drawn as it changes");
  return ok ? 0 : 1;
}
