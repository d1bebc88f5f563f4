// The lifetime statistics: read at start, the play time and potted balls saved as games end, and
// the two resets the player can ask for.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"

namespace baize {

using namespace stored_keys;

namespace {

// Moves a counter of an earlier version to its new key; the new key is written before the old
// one goes, so a crash in between loses nothing.
void convertOldCount(Store& store, const StoredKey& oldKey, const StoredKey& newKey, int& field) {
  if (!store.has(oldKey.name)) return;
  field = readKeyInt(store, oldKey);
  writeStoredInt(store, newKey.name, field);
  store.deleteKey(oldKey.name);
}

}  // namespace

void mainScript::loadSavedStats() {
  Store& store = engine().store;
  totalTimePlayed = readKeyInt(store, kTotalTimePlayed);
  totalGamesPlayedVsCPU = readKeyInt(store, kTotalGamesPlayedVsCPU);
  totalGamesWonVsCPU = readKeyInt(store, kTotalGamesWonVsCPU);
  totalGamesPlayedVsHuman = readKeyInt(store, kTotalGamesPlayedVsHuman);
  totalGamesWonVsHuman = readKeyInt(store, kTotalGamesWonVsHuman);
  totalBallsPocketed = readKeyInt(store, kTotalBallsPocketed);
  ttBestScore = readKeyInt(store, kTtBestScore);
  matrixBestScore = readKeyInt(store, kMatrixBestScore);
  totalTimeFormated = formatTime(totalTimePlayed);
  convertOldCount(store, kOldTotalGamesPlayed, kTotalGamesPlayedVsCPU, totalGamesPlayedVsCPU);
  convertOldCount(store, kOldTotalGamesWonSinglePlayer, kTotalGamesWonVsCPU, totalGamesWonVsCPU);
}

void mainScript::saveCommonStats() {
  Store& store = engine().store;
  const double now = engine().time.time;
  // Whole seconds only; the fraction left over is counted by the next save.
  const double unsaved = std::floor(now - timeAlreadySaved);
  // Added to what the store holds, so another game running on the same file keeps its share.
  if (unsaved > 0) {
    const int seconds = static_cast<int>(std::min<double>(unsaved, INT_MAX));
    totalTimePlayed = addStoredCount(store, kTotalTimePlayed.name, seconds, saturatingAdd(totalTimePlayed, seconds));
  }
  markPlayTimeSaved();
  totalTimeFormated = formatTime(totalTimePlayed);
  if (ballsPocketedToSave > 0) {
    totalBallsPocketed = addStoredCount(store, kTotalBallsPocketed.name, ballsPocketedToSave, totalBallsPocketed);
    ballsPocketedToSave = 0;
  }
}

void mainScript::markPlayTimeSaved() {
  timeAlreadySaved = static_cast<int>(std::min<double>(std::trunc(engine().time.time), INT_MAX));
}

void mainScript::callbackResetStats() {
  Store& store = engine().store;
  totalTimeFormated = "- -";
  totalTimePlayed = 0;
  totalGamesPlayedVsCPU = 0;
  totalGamesWonVsCPU = 0;
  totalGamesPlayedVsHuman = 0;
  totalGamesWonVsHuman = 0;
  totalBallsPocketed = 0;
  ballsPocketedToSave = 0;
  ttBestScore = 0;
  matrixBestScore = 0;
  for (const StoredKey* key : kStatistics) writeStoredInt(store, key->name, 0);
}

// What is in memory stays until the next start, which reads the emptied store; the question
// asking for this says a restart is needed.
void mainScript::callbackResetGame() {
  engine().store.deleteAll();
  callbackResetStats();
}

}  // namespace baize
