// The game's own scene in a real window (1280x720 unless told), played with the mouse: what the
// window checks of whole matches share.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"

namespace baize::window_check {

class GameWindow {
 public:
  // Opens the window and loads the game for a player who has chosen a control before (so a first
  // match goes straight to the help); `ok()` is false, and the reason printed, when it cannot.
  explicit GameWindow(const char* title, int width = 1280, int height = 720) {
    std::string error;
    window_ = SdlBackend::open({title, width, height}, error);
    if (!window_) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return;
    }
    EngineOptions options;
    options.headless = false;
    options.screenWidth = width;
    options.screenHeight = height;
    engine_ = std::make_unique<Engine>(options);
    engine_->store.setInt("userSelControlDone", 1);
    game_ = loadGameScene(*engine_);
    if (!game_->ok) {
      std::fprintf(stderr, "%s\n", game_->error.c_str());
      return;
    }
    loop_ = std::make_unique<MainLoop>(*engine_, *window_);
  }

  bool ok() const { return loop_ != nullptr; }
  Engine& engine() { return *engine_; }
  SdlBackend& window() { return *window_; }
  MainLoop& loop() { return *loop_; }
  mainScript& controller() { return *game_->controller; }

  // Runs frames for `seconds` of the game's unscaled clock: a frame counts its own time up to the
  // main loop's cap, so a slow machine runs more wall time, never less of the game.
  void frames(double seconds) {
    framesUntil([] { return false; }, seconds);
  }

  // Runs single frames until `done` holds or `seconds` of the game's unscaled clock have passed.
  template <class Done>
  void framesUntil(Done done, double seconds) {
    double elapsed = 0;
    while (!done() && elapsed < seconds) {
      loop_->runFrame();
      elapsed += engine_->time.unscaledDeltaTime;
    }
  }

  // A left click at the centre of the interface element at "Canvas/AllParent/" + `path` once it is
  // shown (waiting up to 3 s for it), then 1.5 s of frames; false when it is not shown.
  bool click(const std::string& path) {
    Node* node = engine_->scene.find("Canvas/AllParent/" + path);
    framesUntil([&] { return node && node->activeInHierarchy(); }, 3.0);
    if (!node || !node->activeInHierarchy()) {
      std::fprintf(stderr, "%s is not shown\n", path.c_str());
      return false;
    }
    const Canvas* canvas = engine_->scene.find("Canvas")->getComponent<Canvas>();
    const glm::vec2 at = frameOf(*node).canvasBounds().center() * canvas->scale();
    engine_->input.mouseDown(at);
    loop_->runFrame();
    engine_->input.mouseUp(at);
    frames(1.5);
    std::printf("clicked %s at (%.0f, %.0f): now on %s\n", path.c_str(), at.x, at.y, mainScript::curScreen.c_str());
    return true;
  }

  // The left mouse button pressed at `from` (pixels from the bottom-left), moved to `to` over
  // `steps` frames and let go there, then half a second of frames.
  void drag(glm::vec2 from, glm::vec2 to, int steps) {
    engine_->input.mouseDown(from);
    loop_->runFrame();
    for (int i = 1; i <= steps; ++i) {
      engine_->input.mouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      loop_->runFrame();
    }
    engine_->input.mouseUp(to);
    frames(0.5);
  }

  // Writes the last frame to `file`; false, and the reason printed, when it cannot.
  bool screenshot(const std::string& file) {
    std::string error;
    if (window_->saveScreenshot(*engine_, file, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }

 private:
  std::unique_ptr<SdlBackend> window_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameScene> game_;
  std::unique_ptr<MainLoop> loop_;
};

}  // namespace baize::window_check
