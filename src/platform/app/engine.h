// The engine context of one running game: every service a behaviour may use, handed over through
// the scene, so each test can build a game of its own with no globals shared.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/reachability.h"
#include "platform/app/app_services.h"
#include "platform/app/random.h"
#include "platform/app/resources.h"
#include "platform/app/scheduler.h"
#include "platform/app/settings.h"
#include "platform/app/time.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"

namespace baize {

class FrameSignature;
class Renderer;

// One drawing pass of a window; `sign`, when set, adds what `draw` would draw to the frame's
// signature, so a frame that would look the same as the one shown need not be drawn. A pass
// without it is drawn every frame.
struct RenderPass {
  int order = 0;
  std::function<void(Engine&)> draw;
  std::function<void(Engine&, FrameSignature&)> sign;
};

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
  // The save file; empty keeps the store in memory (tests). The game passes --store or the default.
  std::filesystem::path storePath;
  // A settings file read over the shipped defaults and the user's file (--config).
  std::filesystem::path configPath;
  // Whether the user's own settings file is read (the game does; tests do not).
  bool userSettings = false;
  // The kind of device: the one this build runs on, or another a test plays.
  DevicePlatform platform = AppServices::currentPlatform();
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
  // Bodies, colliders, casts; stepped as a fixed-step system, its events delivered after each step.
  PhysicsWorld physics;
  Audio audio;
  Reachability reachability;
  Ads ads;
  Settings settings;
  Store store;
  HttpClient http;
  AppServices app;
  // The interface: fonts, sprites, canvases, touch routing and its drawing pass.
  UiSystem ui{resources};
  // The 3D renderer of a windowed game, drawing at order 0; null when headless.
  std::unique_ptr<Renderer> renderer;

  // Systems stepped once per physics step, right after every behaviour's physics update.
  void addFixedStepSystem(std::function<void()> step) { fixedStepSystems_.push_back(std::move(step)); }
  const std::vector<std::function<void()>>& fixedStepSystems() const { return fixedStepSystems_; }
  // Systems run once per frame, after the routines and before drawing, in the order registered.
  void addFrameSystem(std::function<void()> system) { frameSystems_.push_back(std::move(system)); }
  const std::vector<std::function<void()>>& frameSystems() const { return frameSystems_; }

  // Drawing passes run in ascending `order` each frame in a window (the 3D view, then the
  // interface, then overlays); a headless run draws nothing.
  void addRenderPass(int order, std::function<void(Engine&)> draw,
                     std::function<void(Engine&, FrameSignature&)> sign = {});
  const std::vector<RenderPass>& renderPasses() const { return renderPasses_; }

  // Asks the main loop to end after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::vector<std::function<void()>> fixedStepSystems_;
  std::vector<std::function<void()>> frameSystems_;
  std::vector<RenderPass> renderPasses_;
  bool quitRequested_ = false;

 public:
  // Last: the scene's behaviours use the services above until the scene is gone.
  Scene scene;
};

}  // namespace baize
