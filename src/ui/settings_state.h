// The settings: the switches other behaviours read, the first-run control choice, the settings
// screen's and table's elements, and the avatar and cue choice screens.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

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

// The sensitivity slider's notch: a value between 0.92 and 1.08 is taken as 1.
constexpr float sensitivityNotch(float value) { return value > 0.92f && value < 1.08f ? 1.0f : value; }

struct SettingsState {
  // The control schemes' names, by `CONTROLS` value.
  static constexpr std::array<const char*, 3> controlNames{"SET POWER", "POWER FLICK", "HIT WITH CUE"};
  // The guide lengths' names, by `GUIDE_TYPE` value.
  static constexpr std::array<const char*, 4> guideNames{"NO GUIDE", "HARD", "MEDIUM", "EASY"};
  // The table cloths' names; the first three have their own texture, the others tint the fourth.
  static constexpr std::array<const char*, 10> tableNames{"GREEN", "BLUE",    "CORAL",  "GRAY",   "BROWN",
                                                          "RED",   "EMERALD", "PURPLE", "YELLOW", "PETROL BLUE"};
  // Each cloth's tint (red, green, blue, alpha).
  static constexpr std::array<glm::vec4, 10> tableColorArray{{{1.0f, 1.0f, 1.0f, 1.0f},
                                                              {1.0f, 1.0f, 1.0f, 1.0f},
                                                              {1.0f, 1.0f, 1.0f, 1.0f},
                                                              {0.827451f, 0.827451f, 0.827451f, 1.0f},
                                                              {1.0f, 0.5803922f, 0.0f, 1.0f},
                                                              {1.0f, 0.21568628f, 0.15686275f, 1.0f},
                                                              {0.33333334f, 1.0f, 0.5882353f, 1.0f},
                                                              {0.8627451f, 0.19607843f, 1.0f, 1.0f},
                                                              {1.0f, 0.8627451f, 0.0f, 1.0f},
                                                              {0.0f, 0.9411765f, 1.0f, 1.0f}}};

  // The name that belongs to each avatar picture; 10 is the neutral picture.
  std::array<std::string, 11> avatarNames{"Alex",  "Maya", "Kofi", "Greta", "Ravi",  "Walt",
                                          "Nadia", "Leo",  "Rosa", "Ines",  "Player"};
  // The last table cloth and the last avatar picture, by index.
  static constexpr int kLastTable = static_cast<int>(tableNames.size()) - 1;
  static constexpr int kLastAvatar = static_cast<int>(std::tuple_size_v<decltype(avatarNames)>) - 1;
  // The player whose avatar, and whose cue, the choice screens choose.
  int avatarPlayerToChoose = 0;
  int cuePlayerToChoose = 0;

  // Multiplier of all drag input (a saved setting).
  float sensitivityValue = 0.35f;

  // The player has chosen a power control at least once.
  bool userSelControlDone = false;

  // Each player's row of the controls tab, and the note shown when the computer plays both sides.
  std::array<Node*, 2> settingsPlayerRows{};
  Node* settingsComputerPlaysNote = nullptr;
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
  // The music slider and the in-game music slider.
  Slider* settingsMusicSlider = nullptr;
  Slider* settingsMusicInGameSlider = nullptr;
  // Each tab button's selected and unselected look.
  std::array<Node*, 4> selectedButtonTab{};
  std::array<Node*, 4> unselectedButtonTab{};
  // One picture per guide length and per control scheme.
  std::array<std::shared_ptr<Texture>, 4> guideSelectionTex{};
  std::array<std::shared_ptr<Texture>, 3> controlsTexArray{};
  // The table's cloth, the picture it shows ("TableTextures/<tableTextureNumber>"), and its
  // diamonds.
  MeshRenderer* tableTopBoardRenderer = nullptr;
  std::shared_ptr<Texture> tableTexture;
  int tableTextureNumber = 0;
  // The camera drawing the settings screen's live table view, made when the view is first shown.
  Camera* tableViewCamera = nullptr;
  Node* tableDiamondsObj = nullptr;
  // The furnished room round the table, shown while `roomEnabled`.
  Node* tableRoomObj = nullptr;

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
