// Reading the saved settings and players at start, and writing the settings when the settings
// screen is left.
#include <string>

#include "core/main_script.h"
#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"

namespace baize {

using namespace stored_keys;

void mainScript::loadSavedData() {
  Store& store = engine().store;

  // The counter written first: a start that crashes later still counts.
  startupCounter = readKeyInt(store, kStartupCounter) + 1;
  writeStoredInt(store, kStartupCounter.name, startupCounter);

  for (int p = 0; p < 2; ++p) {
    playerNames[p] = readKeyText(store, kPlayerNames, playerNames[p], p);
    chosenAvatar[p] = readKeyInt(store, kChosenAvatar, chosenAvatar[p], p);
    selectedCue[p] = readKeyInt(store, kSelectedCue, selectedCue[p], p);
  }
  for (int p = 0; p < 2; ++p) {
    controlMode[p] = readKeyEnum(store, kControlMode, controlMode[p], p);
    handMode[p] = readKeyEnum(store, kHandMode, handMode[p], p);
  }

  soundEnabled = readKeyFlag(store, kSoundEnabled, soundEnabled);
  musicVolVal = readKeyFloat(store, kMusicVolVal, musicVolVal);
  musicVolMultiplierInGame = readKeyFloat(store, kMusicVolMultiplierInGame, musicVolMultiplierInGame);
  sensitivityValue = sensitivityNotch(readKeyFloat(store, kSensitivityValue, sensitivityValue));
  guideType = readKeyEnum(store, kGuideType, guideType);
  selectedTable = readKeyInt(store, kSelectedTable, selectedTable);
  roomEnabled = readKeyFlag(store, kRoomEnabled, roomEnabled);
  diamondsEnabled = readKeyFlag(store, kDiamondsEnabled, diamondsEnabled);
  redGuideEnabled = readKeyFlag(store, kRedGuideEnabled, redGuideEnabled);
  pinchZoomEnabled = readKeyFlag(store, kPinchZoomEnabled, pinchZoomEnabled);
  dontGoToTopBallInHand = readKeyFlag(store, kDontGoToTopBallInHand, dontGoToTopBallInHand);
  tapToAimEnabled = readKeyFlag(store, kTapToAimEnabled, tapToAimEnabled);

  // An earlier version kept the music volume under another key; the new key is written before the
  // old one goes, so a crash in between loses nothing.
  if (store.has(kOldMusicVol.name)) {
    musicVolVal = readKeyFloat(store, kOldMusicVol, musicVolVal);
    writeStoredFloat(store, kMusicVolVal.name, musicVolVal);
    store.deleteKey(kOldMusicVol.name);
  }

  // Versions before auto aim was stored played without it, so a player coming from one keeps it off.
  if (store.has(kAutoAimEnabled.name)) {
    autoAimEnabled = readKeyFlag(store, kAutoAimEnabled, autoAimEnabled);
  } else {
    if (startupCounter > 1) autoAimEnabled = false;
    writeStoredBool(store, kAutoAimEnabled.name, autoAimEnabled);
  }

  loadSavedStats();
  userSelControlDone = store.has(kUserSelControlDone.name);
}

void mainScript::saveSettings() {
  Store& store = engine().store;
  writeStoredFloat(store, kMusicVolVal.name, musicVolVal);
  writeStoredFloat(store, kMusicVolMultiplierInGame.name, musicVolMultiplierInGame);
  writeStoredFloat(store, kSensitivityValue.name, sensitivityValue);
  for (int p = 0; p < 2; ++p) writeStoredInt(store, kControlMode.at(p), toInt(controlMode[p]));
  for (int p = 0; p < 2; ++p) writeStoredInt(store, kHandMode.at(p), toInt(handMode[p]));
  writeStoredInt(store, kSelectedTable.name, selectedTable);
  writeStoredInt(store, kSelectedPattern.name, 0);
  writeStoredBool(store, kRoomEnabled.name, roomEnabled);
  writeStoredBool(store, kDiamondsEnabled.name, diamondsEnabled);
  writeStoredBool(store, kSoundEnabled.name, soundEnabled);
  writeStoredInt(store, kGuideType.name, toInt(guideType));
  writeStoredBool(store, kRedGuideEnabled.name, redGuideEnabled);
  writeStoredBool(store, kPinchZoomEnabled.name, pinchZoomEnabled);
  writeStoredBool(store, kDontGoToTopBallInHand.name, dontGoToTopBallInHand);
  writeStoredBool(store, kTapToAimEnabled.name, tapToAimEnabled);
  writeStoredBool(store, kAutoAimEnabled.name, autoAimEnabled);
}

}  // namespace baize
