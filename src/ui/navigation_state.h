// Screen navigation, the pause and the notification follow-up: the current screen, the
// transition's time base and value, and the texts the pause and statistics screens read.
#pragma once

#include <array>
#include <map>
#include <string>

#include "core/engine_types.h"

namespace baize {

// The static fields of `NavigationState`, with their values before the first game.
struct NavigationStateStatics {
  std::string curScreen = "MainMenu";
  double dtTimeAtLastFrame = 0;
  double dtTimeAtCurrentFrame = 0;
  float deltaTimeCustom = 0;
  bool bAnimateGui = true;
  float btnAnimValue = 1;
  std::string pauseStatsText;
  std::string totalTimeFormated;
};

struct NavigationState {
  // The screens under "Canvas/AllParent/", by index.
  std::array<std::string, 21> screensNameStringsArray{
      "MainMenu",  "ModeTypeSelect", "SnookerRedSelect", "EnterName", "EnterNameSolo", "SelectAvatar",
      "About",     "Settings",       "SelectControl",    "Stats",     "InGame",        "Pause",
      "GameOver",  "GameOverSolo",   "MessageBox",       "Help",      "Rules",         "HighScores",
      "SelectCue", "Console",        "MainMenu1"};
  // A screen's index by name, and the screen objects by index; built by `menuSystemInit`.
  std::map<std::string, int, std::less<>> screensNameArray;
  std::array<Node*, 21> screensObjArray{};
  // The screen that was current when the last switch was asked for.
  std::string prevScreen = "MainMenu";
  // The screen to swap to when the out-phase ends ("null": none), and the operation to call then
  // (empty: none).
  std::string screenToGoAfterMenuAnim = "null";
  std::string whatToDoAfterMenuAnim;
  // Where the transition value heads (1 during the out-phase), its spring's velocity, and how close
  // counts as arrived.
  float btnAnimTarget = 0;
  float btnAnimVel = 0;
  float btnAnimCompleteCheckVal = 0;
  // The control the keys move between and press, whether its ring is shown (once a key moved it,
  // until the pointer is used), and the ring, made when first shown.
  Selectable* keyFocus = nullptr;
  bool keyFocusShown = false;
  Node* keyFocusRingObj = nullptr;
  // The settings screen was opened from the name screen.
  bool cameFromEnterNameToSettings = false;
  // The pause screen is up.
  bool bGamePaused = false;
  // Put in front of the next notification's text, then cleared.
  std::string alertOptionalTextPrefix;
  // The operation run when the in-game notification ends; empty for none.
  std::string scheduledFunctionAfterNotif;
  // The notification up only tells a watched game whose turn it is: the computer does not wait for it.
  bool notifOnlyAnnouncesTurn = false;

 private:
  static inline NavigationStateStatics statics_{};

 public:
  // The current screen's name.
  static inline std::string& curScreen = statics_.curScreen;
  // Real time at the last and the current frame, seconds, and the unscaled frame time between.
  static inline double& dtTimeAtLastFrame = statics_.dtTimeAtLastFrame;
  static inline double& dtTimeAtCurrentFrame = statics_.dtTimeAtCurrentFrame;
  static inline float& deltaTimeCustom = statics_.deltaTimeCustom;
  // The transition value is moving; element animators rest while it is not.
  static inline bool& bAnimateGui = statics_.bAnimateGui;
  // The transition value: 0 with the screen fully in, 1 fully out.
  static inline float& btnAnimValue = statics_.btnAnimValue;
  // The pause screen's status text.
  static inline std::string& pauseStatsText = statics_.pauseStatsText;
  // The play time as the statistics screen shows it.
  static inline std::string& totalTimeFormated = statics_.totalTimeFormated;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = NavigationStateStatics{}; }
};

}  // namespace baize
