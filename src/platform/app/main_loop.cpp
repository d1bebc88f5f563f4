/*
 * Advances the game frame by frame: the clock is read and clamped before scaling, input is polled,
 * and the fixed steps that the game time has earned run ahead of the updates. Time short of a
 * whole step waits in accumulator_ for a later frame. Destroyed objects are flushed only after
 * drawing and the end-of-frame routines.
 */
#include "platform/app/main_loop.h"

#include <algorithm>

namespace baize {

MainLoop::MainLoop(Engine& engine, FrameBackend& backend) : engine_(engine), backend_(backend) {}

void MainLoop::runFrame() {
  Time& t = engine_.time;
  const double real = backend_.now();
  // Both marks start at the first reading, so the first frame's delta is 0 wherever the backend's
  // clock began.
  if (first_) {
    first_ = false;
    startReal_ = real;
    lastReal_ = real;
  }
  const double frameStart = real;
  const float rawDelta = static_cast<float>(std::max(0.0, real - lastReal_));
  lastReal_ = real;

  t.frameCount += 1;
  t.realtimeSinceStartup = real - startReal_;
  t.unscaledDeltaTime = std::min(rawDelta, kMaxDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * std::max(0.0f, t.timeScale);
  t.time += t.deltaTime;
  // Set before events and fixed steps, so delays requested there count from this frame's time, not
  // the last one's.
  engine_.scheduler.setNow(t.time);

  if (!backend_.pollEvents(engine_)) engine_.quit();
  engine_.input.beginFrame(rawDelta);

  accumulator_ += t.deltaTime;
  fixedSteps();

  engine_.scene.runStarts();
  engine_.scene.runUpdate();
  engine_.scheduler.runDue(t.time, t.frameCount);
  engine_.scheduler.tickRoutines();
  for (const auto& system : engine_.frameSystems()) system();
  backend_.render(engine_);
  engine_.scheduler.tickEndOfFrameRoutines();
  engine_.scene.flushDestroyed();
  backend_.waitForNextFrame(engine_, frameStart);
}

void MainLoop::fixedSteps() {
  Time& t = engine_.time;
  // A hair of slack so that sixty frames of 1/60 s make exactly fifty steps of 0.02 s.
  constexpr double kSlack = 1e-7;
  fixedStepsLastFrame_ = 0;
  while (accumulator_ + kSlack >= Time::fixedDeltaTime && fixedStepsLastFrame_ < kMaxFixedStepsPerFrame) {
    accumulator_ -= Time::fixedDeltaTime;
    t.fixedTime += Time::fixedDeltaTime;
    engine_.scene.runStarts();
    engine_.scene.runFixedUpdate();
    for (const auto& system : engine_.fixedStepSystems()) system();
    ++fixedStepsLastFrame_;
  }
  // At the cap the backlog shrinks to one step at most: with 0.02 s steps, 0.2 s runs eight, and
  // the 0.04 s left becomes 0.02.
  if (fixedStepsLastFrame_ == kMaxFixedStepsPerFrame)
    accumulator_ = std::min(accumulator_, double(Time::fixedDeltaTime));
  accumulator_ = std::max(accumulator_, 0.0);
}

void MainLoop::run(long long maxFrames) {
  for (long long n = 0; maxFrames < 0 || n < maxFrames; ++n) {
    runFrame();
    // Tested after the frame, so the one that asks to quit still runs to its end.
    if (engine_.quitRequested()) break;
  }
  engine_.scene.runApplicationQuit();
}

}  // namespace baize
