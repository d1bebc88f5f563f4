// The settings: the switches other behaviours read, the first-run control choice, and the
// settings screen's and table's elements.
#pragma once

#include <array>
#include <memory>

#include "core/engine_types.h"

namespace baize {

// The static fields of `SettingsState`, with their values before the first game.
struct SettingsStateStatics {
  bool roomEnabled = false;
  bool diamondsEnabled = false;
  bool soundEnabled = true;
  bool redGuideEnabled = true;
  bool pinchZoomEnabled = true;
  bool dontGoToTopBallInHand = true;
  bool tapToAimEnabled = true;
  bool autoAimEnabled = true;
};

struct SettingsState {
  // The player has chosen a power control at least once.
  bool userSelControlDone = false;

  std::array<Image*, 2> settingsControlImgs{};
  std::array<Label*, 2> settingsControlTexts{};
  // Each player's hand-mode picture and the two pictures it shows.
  std::array<Image*, 2> settingsHandModeTexts{};
  std::array<std::shared_ptr<Sprite>, 2> settingsHandModesprites{};
  Label* settingsTableText = nullptr;
  Image* settingsGuideImg = nullptr;
  Label* settingsGuideText = nullptr;
  Slider* settingsSensitivitySlider = nullptr;
  std::array<Node*, 4> settingsGroupsArray{};
  // The two looks of a tab button.
  std::shared_ptr<Sprite> unselectedButtonTab;
  std::shared_ptr<Sprite> selectedButtonTab;
  // One picture per guide length and per control scheme.
  std::array<std::shared_ptr<Texture>, 4> guideSelectionTex{};
  std::array<std::shared_ptr<Texture>, 3> controlsTexArray{};
  // The table's cloth and its diamonds.
  MeshRenderer* tableTopBoardRenderer = nullptr;
  Node* tableDiamondsObj = nullptr;

 private:
  static inline SettingsStateStatics statics_{};

 public:
  // The room around the table is drawn.
  static inline bool& roomEnabled = statics_.roomEnabled;
  // The table's diamonds are shown.
  static inline bool& diamondsEnabled = statics_.diamondsEnabled;
  // Sound effects play.
  static inline bool& soundEnabled = statics_.soundEnabled;
  // The guide turns red when the aimed ball may not be hit first.
  static inline bool& redGuideEnabled = statics_.redGuideEnabled;
  // Two fingers zoom the view.
  static inline bool& pinchZoomEnabled = statics_.pinchZoomEnabled;
  // Ball in hand keeps the current view instead of going to the top view.
  static inline bool& dontGoToTopBallInHand = statics_.dontGoToTopBallInHand;
  // Tapping a ball aims at it.
  static inline bool& tapToAimEnabled = statics_.tapToAimEnabled;
  // The cue turns to a good target when a turn starts.
  static inline bool& autoAimEnabled = statics_.autoAimEnabled;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = SettingsStateStatics{}; }
};

}  // namespace baize
