// A game engine running headless with a fixed frame time, stepped by the test, with injected input.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/app/engine.h"
#include "platform/app/headless_backend.h"
#include "platform/app/main_loop.h"

namespace baize::testing {

class HeadlessApp {
 public:
  explicit HeadlessApp(EngineOptions options = {}, double frameTime = 1.0 / 60.0);

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene; }
  Input& input() { return engine_->input; }
  Time& time() { return engine_->time; }
  MainLoop& loop() { return loop_; }
  HeadlessBackend& backend() { return backend_; }

  // Runs `frames` frames.
  void step(int frames = 1);
  // Runs frames until `seconds` of real time have passed.
  void runFor(double seconds);

  // Touches in pixels, origin at the bottom-left; they take effect in the next frame.
  void touchDown(glm::vec2 position, int finger = 0) { input().fingerDown(finger, position); }
  void touchMove(glm::vec2 position, int finger = 0) { input().fingerMove(finger, position); }
  void touchUp(glm::vec2 position, int finger = 0) { input().fingerUp(finger, position); }
  // A press and release one frame apart.
  void tap(glm::vec2 position, int finger = 0);
  // Presses at `from`, moves to `to` in `frames` even steps, one per frame, and releases there.
  void drag(glm::vec2 from, glm::vec2 to, int frames, int finger = 0);
  // The same with the left mouse button.
  void mouseDrag(glm::vec2 from, glm::vec2 to, int frames);
  void mouseClick(glm::vec2 position) { mouseDrag(position, position, 0); }
  // Presses and releases the back key.
  void pressBack();

 private:
  void pressMoveRelease(glm::vec2 from, glm::vec2 to, int frames, int finger, bool mouse);

  std::unique_ptr<Engine> engine_;
  HeadlessBackend backend_;
  MainLoop loop_;
};

}  // namespace baize::testing
