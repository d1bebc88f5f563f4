// Every key of the save file, once: its name, what it holds, the range the game keeps it in and
// its value when absent. The readers and writers of the store name their keys through this table.
#pragma once

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/game_constants.h"
#include "core/game_types.h"
#include "ui/settings_state.h"

namespace baize {

// What a key holds. A flag is stored as an integer, 1 for true and 0 for false.
enum class StoredKind { Int, Float, Flag, Text };

struct StoredKey {
  // The key, or for a key per player its stem: "controlMode" stands for "controlMode0" and "controlMode1".
  std::string_view name;
  StoredKind kind = StoredKind::Int;
  bool perPlayer = false;
  // Numbers are kept inside [lo, hi] when read.
  double lo = 0;
  double hi = 0;
  // The value when absent (numbers and flags; a text's is empty).
  double fallback = 0;
  // When absent, the field keeps the value it holds (which before the first run is `fallback`).
  bool keepsField = false;

  // The key itself, or player `player`'s (0 or 1) for a key per player.
  std::string at(int player = 0) const {
    return perPlayer ? std::string(name) + std::to_string(player) : std::string(name);
  }
};

class Store;

// `key` (player `player`'s for a key per player) read through the table: a number kept in the
// key's range, a flag true only when it holds exactly 1, and when the key is absent or of another
// type its fallback, or `field` for a key whose field keeps its value.
int readKeyInt(const Store& store, const StoredKey& key, int field = 0, int player = 0);
float readKeyFloat(const Store& store, const StoredKey& key, float field = 0, int player = 0);
bool readKeyFlag(const Store& store, const StoredKey& key, bool field = false, int player = 0);
std::string readKeyText(const Store& store, const StoredKey& key, const std::string& field = {}, int player = 0);
// One of the game's enumerations stored as its integer.
template <class E>
requires std::is_enum_v<E> E readKeyEnum(const Store& store, const StoredKey& key, E field = {}, int player = 0) {
  return static_cast<E>(readKeyInt(store, key, toInt(field), player));
}

namespace stored_keys {

// The start.
inline constexpr StoredKey kStartupCounter{"startupCounter", StoredKind::Int, false, 0, INT_MAX - 1, 0};
// Present from the first starts on: the second avatar set.
inline constexpr StoredKey kUseAvatarSet2{"useAvatarSet2", StoredKind::Int, false, 1, 1, 0};
// Present once the player has chosen a power control.
inline constexpr StoredKey kUserSelControlDone{"userSelControlDone", StoredKind::Int, false, 1, 1, 0};

// The settings, written together when the settings screen is left.
inline constexpr StoredKey kMusicVolVal{"musicVolVal", StoredKind::Float, false, 0, 1, 0.75, true};
inline constexpr StoredKey kMusicVolMultiplierInGame{
    "musicVolMultiplierInGame", StoredKind::Float, false, 0, 1, 0.5, true};
// The sensitivity multiplies every drag, so it stays where aiming still works.
inline constexpr StoredKey kSensitivityValue{"sensitivityValue", StoredKind::Float, false, 0.1, 2, 0.35, true};
inline constexpr StoredKey kControlMode{"controlMode",
                                        StoredKind::Int,
                                        true,
                                        toInt(CONTROLS::SET_POWER),
                                        toInt(CONTROLS::DRAG_CUE),
                                        toInt(CONTROLS::SET_POWER)};
inline constexpr StoredKey kHandMode{
    "handMode", StoredKind::Int, true, toInt(HAND_MODE::Right), toInt(HAND_MODE::Left), toInt(HAND_MODE::Right)};
inline constexpr StoredKey kSelectedTable{
    "selectedTable", StoredKind::Int, false, 0, SettingsState::kLastTable, 0, true};
// Written as 0, never read.
inline constexpr StoredKey kSelectedPattern{"selectedPattern", StoredKind::Int, false, 0, 0, 0};
inline constexpr StoredKey kRoomEnabled{"roomEnabled", StoredKind::Flag, false, 0, 1, 0, true};
inline constexpr StoredKey kDiamondsEnabled{"diamondsEnabled", StoredKind::Flag, false, 0, 1, 0, true};
inline constexpr StoredKey kSoundEnabled{"soundEnabled", StoredKind::Flag, false, 0, 1, 1, true};
inline constexpr StoredKey kGuideType{"guideType",           StoredKind::Int,         false,
                                      toInt(GUIDE_TYPE::NO), toInt(GUIDE_TYPE::LONG), toInt(GUIDE_TYPE::FULL)};
inline constexpr StoredKey kRedGuideEnabled{"redGuideEnabled", StoredKind::Flag, false, 0, 1, 1, true};
inline constexpr StoredKey kPinchZoomEnabled{"pinchZoomEnabled", StoredKind::Flag, false, 0, 1, 1, true};
inline constexpr StoredKey kDontGoToTopBallInHand{"dontGoToTopBallInHand", StoredKind::Flag, false, 0, 1, 1, true};
inline constexpr StoredKey kTapToAimEnabled{"tapToAimEnabled", StoredKind::Flag, false, 0, 1, 1, true};
// Absent on a later start: a version that played without auto aim, which stays off.
inline constexpr StoredKey kAutoAimEnabled{"autoAimEnabled", StoredKind::Flag, false, 0, 1, 1, true};

// The players. Absent, a name or choice keeps what the start set: the second player's name and
// avatar are avatar 7's.
inline constexpr StoredKey kPlayerNames{"playerNames", StoredKind::Text, true, 0, 0, 0, true};
inline constexpr StoredKey kChosenAvatar{"chosenAvatar", StoredKind::Int, true, 0, SettingsState::kLastAvatar, 0, true};
inline constexpr StoredKey kSelectedCue{"selectedCue", StoredKind::Int, true, 0, GameConstants::TOTAL_CUE_COUNT - 1, 1,
                                        true};

// The statistics, counters that are never negative.
inline constexpr StoredKey kTotalTimePlayed{"totalTimePlayed", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kTotalGamesPlayedVsCPU{"totalGamesPlayedVsCPU", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kTotalGamesWonVsCPU{"totalGamesWonVsCPU", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kTotalGamesPlayedVsHuman{"totalGamesPlayedVsHuman", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kTotalGamesWonVsHuman{"totalGamesWonVsHuman", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kTotalBallsPocketed{"totalBallsPocketed", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kTtBestScore{"ttBestScore", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kMatrixBestScore{"matrixBestScore", StoredKind::Int, false, 0, INT_MAX, 0};

// Keys of earlier versions, moved to their new keys at start and deleted.
inline constexpr StoredKey kOldMusicVol{"musicVol", StoredKind::Float, false, 0, 1, 0.75};
inline constexpr StoredKey kOldTotalGamesPlayed{"totalGamesPlayed", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kOldTotalGamesWonSinglePlayer{
    "totalGamesWonSinglePlayer", StoredKind::Int, false, 0, INT_MAX, 0};

// The online services: the first start of the loading scene, and the installation's identifier
// in the online score table.
inline constexpr StoredKey kFirstTime{"FirstTime", StoredKind::Int, false, 0, INT_MAX, 0};
inline constexpr StoredKey kVelUniqueUID{"velUniqueUID", StoredKind::Text};

// The desktop window: its size and top-left corner as a window (kept while fullscreen) and whether
// it is fullscreen, written when the game ends.
inline constexpr StoredKey kWindowWidth{"windowWidth", StoredKind::Int, false, 160, 16384, 1280, true};
inline constexpr StoredKey kWindowHeight{"windowHeight", StoredKind::Int, false, 120, 16384, 720, true};
inline constexpr StoredKey kWindowX{"windowX", StoredKind::Int, false, -65536, 65536, 0};
inline constexpr StoredKey kWindowY{"windowY", StoredKind::Int, false, -65536, 65536, 0};
inline constexpr StoredKey kWindowFullscreen{"windowFullscreen", StoredKind::Flag, false, 0, 1, 0, true};

// The eight statistics, in the order the statistics are reset.
inline constexpr std::array<const StoredKey*, 8> kStatistics{
    &kTotalTimePlayed,      &kTotalGamesPlayedVsCPU, &kTotalGamesWonVsCPU, &kTotalGamesPlayedVsHuman,
    &kTotalGamesWonVsHuman, &kTotalBallsPocketed,    &kTtBestScore,        &kMatrixBestScore};

}  // namespace stored_keys

}  // namespace baize
