// Reading the saved settings and players at start, and writing the settings when the settings
// screen is left.
#include <climits>
#include <string>

#include "core/main_script.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"

namespace baize {

namespace {

// The music volume and its in-game factor are fractions; the sensitivity multiplies every drag,
// so it stays where aiming still works.
constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 2.0f;

std::string indexed(const char* key, int i) { return key + std::to_string(i); }

}  // namespace

void mainScript::loadSavedData() {
  Store& store = engine().store;

  // The counter written first: a start that crashes later still counts.
  startupCounter = readStoredInt(store, "startupCounter", 0, 0, INT_MAX - 1) + 1;
  writeStoredInt(store, "startupCounter", startupCounter);

  for (int p = 0; p < 2; ++p) {
    playerNames[p] = store.getString(indexed("playerNames", p), playerNames[p]);
    chosenAvatar[p] = readStoredInt(store, indexed("chosenAvatar", p), chosenAvatar[p], 0, kLastAvatar);
    selectedCue[p] = readStoredInt(store, indexed("selectedCue", p), selectedCue[p], 0, TOTAL_CUE_COUNT - 1);
  }
  for (int p = 0; p < 2; ++p) {
    controlMode[p] =
        readStoredEnum(store, indexed("controlMode", p), CONTROLS::SET_POWER, CONTROLS::SET_POWER, CONTROLS::DRAG_CUE);
    handMode[p] = readStoredEnum(store, indexed("handMode", p), HAND_MODE::Right, HAND_MODE::Right, HAND_MODE::Left);
  }

  soundEnabled = readStoredBool(store, "soundEnabled", soundEnabled);
  musicVolVal = readStoredFloat(store, "musicVolVal", musicVolVal, 0, 1);
  musicVolMultiplierInGame = readStoredFloat(store, "musicVolMultiplierInGame", musicVolMultiplierInGame, 0, 1);
  sensitivityValue = readStoredFloat(store, "sensitivityValue", sensitivityValue, kMinSensitivity, kMaxSensitivity);
  guideType = readStoredEnum(store, "guideType", GUIDE_TYPE::FULL, GUIDE_TYPE::NO, GUIDE_TYPE::LONG);
  selectedTable = readStoredInt(store, "selectedTable", selectedTable, 0, kLastTable);
  roomEnabled = readStoredBool(store, "roomEnabled", roomEnabled);
  diamondsEnabled = readStoredBool(store, "diamondsEnabled", diamondsEnabled);
  redGuideEnabled = readStoredBool(store, "redGuideEnabled", redGuideEnabled);
  pinchZoomEnabled = readStoredBool(store, "pinchZoomEnabled", pinchZoomEnabled);
  dontGoToTopBallInHand = readStoredBool(store, "dontGoToTopBallInHand", dontGoToTopBallInHand);
  tapToAimEnabled = readStoredBool(store, "tapToAimEnabled", tapToAimEnabled);

  // An earlier version kept the music volume under another key; the new key is written before the
  // old one goes, so a crash in between loses nothing.
  if (store.has("musicVol")) {
    musicVolVal = readStoredFloat(store, "musicVol", musicVolVal, 0, 1);
    writeStoredFloat(store, "musicVolVal", musicVolVal);
    store.deleteKey("musicVol");
  }

  // Versions before auto aim was stored played without it, so a player coming from one keeps it off.
  if (store.has("autoAimEnabled")) {
    autoAimEnabled = readStoredBool(store, "autoAimEnabled", autoAimEnabled);
  } else {
    if (startupCounter > 1) autoAimEnabled = false;
    writeStoredBool(store, "autoAimEnabled", autoAimEnabled);
  }

  loadSavedStats();
  userSelControlDone = store.has("userSelControlDone");
}

void mainScript::saveSettings() {
  Store& store = engine().store;
  writeStoredFloat(store, "musicVolVal", musicVolVal);
  writeStoredFloat(store, "musicVolMultiplierInGame", musicVolMultiplierInGame);
  writeStoredFloat(store, "sensitivityValue", sensitivityValue);
  for (int p = 0; p < 2; ++p) writeStoredInt(store, indexed("controlMode", p), toInt(controlMode[p]));
  for (int p = 0; p < 2; ++p) writeStoredInt(store, indexed("handMode", p), toInt(handMode[p]));
  writeStoredInt(store, "selectedTable", selectedTable);
  writeStoredInt(store, "selectedPattern", 0);
  writeStoredBool(store, "roomEnabled", roomEnabled);
  writeStoredBool(store, "diamondsEnabled", diamondsEnabled);
  writeStoredBool(store, "soundEnabled", soundEnabled);
  writeStoredInt(store, "guideType", toInt(guideType));
  writeStoredBool(store, "redGuideEnabled", redGuideEnabled);
  writeStoredBool(store, "pinchZoomEnabled", pinchZoomEnabled);
  writeStoredBool(store, "dontGoToTopBallInHand", dontGoToTopBallInHand);
  writeStoredBool(store, "tapToAimEnabled", tapToAimEnabled);
  writeStoredBool(store, "autoAimEnabled", autoAimEnabled);
}

}  // namespace baize
