// The lifetime statistics: read at start, the play time and potted balls saved as games end, and
// the two resets the player can ask for.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/main_script.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"

namespace baize {

namespace {

// A counter from the store: never negative, whatever was written to the file.
int readCount(const Store& store, std::string_view key) { return readStoredInt(store, key, 0, 0, INT_MAX); }

// Moves a counter of an earlier version to its new key; the new key is written before the old
// one goes, so a crash in between loses nothing.
void convertOldCount(Store& store, std::string_view oldKey, std::string_view newKey, int& field) {
  if (!store.has(oldKey)) return;
  field = readCount(store, oldKey);
  writeStoredInt(store, newKey, field);
  store.deleteKey(oldKey);
}

}  // namespace

void mainScript::loadSavedStats() {
  Store& store = engine().store;
  totalTimePlayed = readCount(store, "totalTimePlayed");
  totalGamesPlayedVsCPU = readCount(store, "totalGamesPlayedVsCPU");
  totalGamesWonVsCPU = readCount(store, "totalGamesWonVsCPU");
  totalGamesPlayedVsHuman = readCount(store, "totalGamesPlayedVsHuman");
  totalGamesWonVsHuman = readCount(store, "totalGamesWonVsHuman");
  totalBallsPocketed = readCount(store, "totalBallsPocketed");
  ttBestScore = readCount(store, "ttBestScore");
  matrixBestScore = readCount(store, "matrixBestScore");
  totalTimeFormated = formatTime(totalTimePlayed);
  convertOldCount(store, "totalGamesPlayed", "totalGamesPlayedVsCPU", totalGamesPlayedVsCPU);
  convertOldCount(store, "totalGamesWonSinglePlayer", "totalGamesWonVsCPU", totalGamesWonVsCPU);
}

void mainScript::saveCommonStats() {
  Store& store = engine().store;
  const double now = engine().time.time;
  // Whole seconds only; the fraction left over is counted by the next save.
  const double unsaved = std::floor(now - timeAlreadySaved);
  if (unsaved > 0) {
    totalTimePlayed = static_cast<int>(std::min<double>(static_cast<double>(totalTimePlayed) + unsaved, INT_MAX));
  }
  timeAlreadySaved = static_cast<int>(std::min<double>(std::trunc(now), INT_MAX));
  writeStoredInt(store, "totalTimePlayed", totalTimePlayed);
  totalTimeFormated = formatTime(totalTimePlayed);
  writeStoredInt(store, "totalBallsPocketed", totalBallsPocketed);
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
  ttBestScore = 0;
  matrixBestScore = 0;
  for (const char* key : {"totalTimePlayed", "totalGamesPlayedVsCPU", "totalGamesWonVsCPU", "totalGamesPlayedVsHuman",
                          "totalGamesWonVsHuman", "totalBallsPocketed", "ttBestScore", "matrixBestScore"}) {
    writeStoredInt(store, key, 0);
  }
}

// What is in memory stays until the next start, which reads the emptied store; the question
// asking for this says a restart is needed.
void mainScript::callbackResetGame() {
  engine().store.deleteAll();
  callbackResetStats();
}

}  // namespace baize
