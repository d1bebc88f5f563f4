// The whole game running headless from its scene files, driven as a player would: taps on
// interface elements by scene path, drags across the screen, the back key.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "core/main_script.h"
#include "scene/game_scene.h"
#include "support/headless_app.h"

namespace baize::testing {

class GameFixture {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    // Runs on the empty store before the game starts (saved data from an earlier run).
    std::function<void(Store&)> beforeStart;
    // The kind of device the game is started on.
    DevicePlatform platform = DevicePlatform::Desktop;
  };

  // Loads the game's scene and runs its first frame, so start-up has run.
  GameFixture() : GameFixture(Options{}) {}
  explicit GameFixture(const Options& options);

  Engine& engine() { return app.engine(); }
  Scene& scene() { return app.scene(); }
  // The controller on "cueBall".
  mainScript& controller() const { return *game->controller; }
  // The object at a scene path from the root, or null.
  Node* find(const std::string& path) { return scene().find(path); }

  // Runs `frames` frames, or frames for `seconds` of time.
  void step(int frames = 1) { app.step(frames); }
  void runFor(double seconds) { app.runFor(seconds); }

  // The screen point, pixels from the bottom-left, at the centre of the interface element at `path`.
  glm::vec2 screenPointOf(const std::string& path);
  // Taps the centre of the interface element at `path`; a missing or hidden element fails the test.
  void tap(const std::string& path);
  // Taps the text field at `path` and types `text` into it, as a keyboard would.
  void typeText(const std::string& path, const std::string& text);
  // A finger pressed at `from`, moved to `to` over `frames` frames and lifted (pixels).
  void drag(glm::vec2 from, glm::vec2 to, int frames = 10) { app.drag(from, to, frames); }
  // Presses and releases the back key.
  void pressBack() { app.pressBack(); }

  HeadlessApp app;
  std::unique_ptr<GameScene> game;
};

}  // namespace baize::testing
