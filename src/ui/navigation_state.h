// Screen navigation, the pause and the notification follow-up: the current screen, the
// transition's time base and value, and the texts the pause and statistics screens read.
#pragma once

#include <string>

namespace baize {

// The static fields of `NavigationState`, with their values before the first game.
struct NavigationStateStatics {
  std::string curScreen;
  double dtTimeAtLastFrame = 0;
  double dtTimeAtCurrentFrame = 0;
  float deltaTimeCustom = 0;
  bool bAnimateGui = true;
  float btnAnimValue = 1;
  std::string pauseStatsText;
  std::string totalTimeFormated;
};

struct NavigationState {
  // The pause screen is up.
  bool bGamePaused = false;
  // The operation run when the in-game notification ends; empty for none.
  std::string scheduledFunctionAfterNotif;

 private:
  static inline NavigationStateStatics statics_{};

 public:
  // The current screen's name.
  static inline std::string& curScreen = statics_.curScreen;
  // Real time at the last and the current frame, seconds, and the unscaled frame time between.
  static inline double& dtTimeAtLastFrame = statics_.dtTimeAtLastFrame;
  static inline double& dtTimeAtCurrentFrame = statics_.dtTimeAtCurrentFrame;
  static inline float& deltaTimeCustom = statics_.deltaTimeCustom;
  // Screen changes are animated.
  static inline bool& bAnimateGui = statics_.bAnimateGui;
  // The transition value: 1 with a screen fully in.
  static inline float& btnAnimValue = statics_.btnAnimValue;
  // The pause screen's status text.
  static inline std::string& pauseStatsText = statics_.pauseStatsText;
  // The play time as the statistics screen shows it.
  static inline std::string& totalTimeFormated = statics_.totalTimeFormated;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = NavigationStateStatics{}; }
};

}  // namespace baize
