// A backend with no window or sound: a virtual clock that advances a fixed step per frame.
#pragma once

#include "platform/app/main_loop.h"

namespace baize {

class HeadlessBackend : public FrameBackend {
 public:
  // `frameTime`: seconds of real time each frame is taken to last.
  explicit HeadlessBackend(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}

  double now() override { return clock_; }
  bool pollEvents(Engine&) override { return true; }
  void render(Engine&) override {}
  // No waiting: the next frame's clock is one frame later, however long this one took.
  void waitForNextFrame(Engine&, double) override { clock_ += frameTime_; }

  double frameTime() const { return frameTime_; }
  void setFrameTime(double seconds) { frameTime_ = seconds; }

 private:
  double frameTime_;
  double clock_ = 0;
};

}  // namespace baize
