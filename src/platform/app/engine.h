// The engine context of one running game: every service a behaviour may use, handed over through
// the scene, so each test can build a game of its own with no globals shared.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/random.h"
#include "platform/app/resources.h"
#include "platform/app/scheduler.h"
#include "platform/app/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace baize {

class Renderer;

// The drawable area, pixels.
struct Screen {
  int width = 1280;
  int height = 720;
  float dpi = 96;
};

struct EngineOptions {
  bool headless = true;
  std::uint64_t seed = 1;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::filesystem::path assetsRoot = Resources::defaultRoot();
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const bool headless;
  Time time;
  Scheduler scheduler;
  Input input;
  Random random;
  Resources resources;
  Screen screen;
  // The 3D renderer of a windowed game, drawing at order 0; null when headless.
  std::unique_ptr<Renderer> renderer;

  // Systems stepped once per physics step, right after every behaviour's physics update.
  void addFixedStepSystem(std::function<void()> step) { fixedStepSystems_.push_back(std::move(step)); }
  const std::vector<std::function<void()>>& fixedStepSystems() const { return fixedStepSystems_; }

  // Drawing passes run in ascending `order` each frame in a window (the 3D view, then the
  // interface, then overlays); a headless run draws nothing.
  void addRenderPass(int order, std::function<void(Engine&)> pass);
  const std::vector<std::pair<int, std::function<void(Engine&)>>>& renderPasses() const { return renderPasses_; }

  // Asks the main loop to end after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::vector<std::function<void()>> fixedStepSystems_;
  std::vector<std::pair<int, std::function<void(Engine&)>>> renderPasses_;
  bool quitRequested_ = false;

 public:
  // Last: the scene's behaviours use the services above until the scene is gone.
  Scene scene;
};

}  // namespace baize
