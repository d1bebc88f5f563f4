/*
 * Turns test calls into whole frames of the main loop. Input is put on the engine first and a
 * frame is run after it, so every press, move and release in a gesture gets a frame of its own.
 * The waits differ in their clock: runFor reads the backend's time, stepUntil the machine's.
 */
#include "support/headless_app.h"

#include <chrono>
#include <thread>

namespace baize::testing {

HeadlessApp::HeadlessApp(const EngineOptions& options, double frameTime)
    : engine_(std::make_unique<Engine>(options)), backend_(frameTime), loop_(*engine_, backend_) {}

void HeadlessApp::step(int frames) {
  for (int i = 0; i < frames; ++i) loop_.runFrame();
}

void HeadlessApp::runFor(double seconds) {
  // The tolerance in the loop absorbs rounding, since sixty frames of 1/60 can add up to just
  // under 1.0 and would otherwise cost an extra frame.
  const double end = backend_.now() + seconds;
  while (backend_.now() < end - 1e-9) loop_.runFrame();
}

bool HeadlessApp::stepUntil(const std::function<bool()>& done, double wallSeconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    loop_.runFrame();
    // The pause gives other threads, such as a server answering a request, real time to work
    // between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void HeadlessApp::tap(glm::vec2 position, int finger) {
  touchDown(position, finger);
  step();
  touchUp(position, finger);
  step();
}

void HeadlessApp::drag(glm::vec2 from, glm::vec2 to, int frames, int finger) {
  pressMoveRelease(from, to, frames, finger, false);
}

void HeadlessApp::mouseDrag(glm::vec2 from, glm::vec2 to, int frames) {
  pressMoveRelease(from, to, frames, Input::kMouseTouchId, true);
}

void HeadlessApp::pressMoveRelease(glm::vec2 from, glm::vec2 to, int frames, int finger, bool mouse) {
  if (mouse) {
    input().mouseDown(from);
  } else {
    touchDown(from, finger);
  }
  step();
  // With `frames` at 0 the loop is skipped, so a click is a press and a release with no division
  // by zero.
  for (int i = 1; i <= frames; ++i) {
    touchMove(from + (to - from) * (static_cast<float>(i) / frames), finger);
    step();
  }
  touchUp(to, finger);
  step();
}

void HeadlessApp::pressBack() {
  input().key(Key::Back, true);
  step();
  input().key(Key::Back, false);
  step();
}

}  // namespace baize::testing
