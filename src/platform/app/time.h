// Game time, frame time and the fixed physics step, as the game reads them.
#pragma once

#include <cstdint>

namespace baize {

// Read by the game; written only by the main loop (and the time scale by the game).
struct Time {
  // Seconds of game time since start; stands still at time scale 0.
  double time = 0;
  // This frame's step of game time (scaled), seconds.
  float deltaTime = 0;
  // This frame's step of real time, unaffected by the time scale, seconds.
  float unscaledDeltaTime = 0;
  // Seconds of real time since the application started.
  double realtimeSinceStartup = 0;
  // Game time at which the current scene was loaded.
  double sceneLoadTime = 0;
  // Multiplier of game time; 0 pauses game time, fixed steps and delayed calls.
  float timeScale = 1;
  // The physics step, seconds of game time.
  static constexpr float fixedDeltaTime = 0.02f;
  // Game time reached by the fixed steps.
  double fixedTime = 0;
  // Frames begun since start.
  std::uint64_t frameCount = 0;
  // Frames per second the game asks for.
  int targetFrameRate = 60;

  // Seconds of game time since the current scene was loaded.
  double timeSinceSceneLoad() const { return time - sceneLoadTime; }
};

}  // namespace baize
