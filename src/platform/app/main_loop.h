// The main loop: one frame of input, physics steps, updates, scheduled calls, routines and drawing.
#pragma once

#include "platform/app/engine.h"

namespace baize {

// What differs between a window and a headless run: the clock, events and drawing.
class FrameBackend {
 public:
  virtual ~FrameBackend() = default;
  // Seconds of real time since some fixed moment.
  virtual double now() = 0;
  // Feeds pending events to the engine's input; false when the user asked to quit.
  virtual bool pollEvents(Engine& engine) = 0;
  // Draws the frame.
  virtual void render(Engine& engine) = 0;
  // Waits out the rest of the frame to keep to the requested frame rate.
  virtual void waitForNextFrame(Engine& engine, double frameStart) = 0;
};

class MainLoop {
 public:
  // Game time a single frame may advance; a slower frame runs the game in slow motion instead of
  // piling up physics steps.
  static constexpr float kMaxDeltaTime = 0.1f;
  // Physics steps a single frame may run.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  MainLoop(Engine& engine, FrameBackend& backend);

  // Runs one frame.
  void runFrame();
  // Runs frames until the engine quits, or `maxFrames` frames when it is not negative, then tells
  // the behaviours the application is closing.
  void run(long long maxFrames = -1);

  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  void fixedSteps();

  Engine& engine_;
  FrameBackend& backend_;
  double startReal_ = 0;
  double lastReal_ = 0;
  double accumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  bool first_ = true;
};

}  // namespace baize
