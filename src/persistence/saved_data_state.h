// What the store keeps across runs besides the settings: the start counter, the table cloth, the
// play time and the lifetime statistics.
#pragma once

namespace baize {

// The static fields of `SavedDataState`, with their values before the first game.
struct SavedDataStateStatics {
  int startupCounter = 0;
  int totalGamesPlayedVsCPU = 0;
  int totalGamesWonVsCPU = 0;
  int totalGamesPlayedVsHuman = 0;
  int totalGamesWonVsHuman = 0;
  int totalBallsPocketed = 0;
  int ttBestScore = 0;
  int matrixBestScore = 0;
};

struct SavedDataState {
  // The table cloth, 0..9: read at start, changed on the settings screen, saved with the settings.
  int selectedTable = 0;
  // Play time, seconds of game time, and the game time up to which it has been counted.
  int totalTimePlayed = 0;
  int timeAlreadySaved = 0;
  // Balls potted since the statistics were last saved, added to the stored count at the next save.
  int ballsPocketedToSave = 0;

 private:
  static inline SavedDataStateStatics statics_{};

 public:
  // Starts of the game so far, this one included once read.
  static inline int& startupCounter = statics_.startupCounter;
  // Games finished against the CPU and won of those by player 1.
  static inline int& totalGamesPlayedVsCPU = statics_.totalGamesPlayedVsCPU;
  static inline int& totalGamesWonVsCPU = statics_.totalGamesWonVsCPU;
  // Two-player games finished and won of those by player 1.
  static inline int& totalGamesPlayedVsHuman = statics_.totalGamesPlayedVsHuman;
  static inline int& totalGamesWonVsHuman = statics_.totalGamesWonVsHuman;
  // Balls potted over all games.
  static inline int& totalBallsPocketed = statics_.totalBallsPocketed;
  // Best time-trial and matrix scores.
  static inline int& ttBestScore = statics_.ttBestScore;
  static inline int& matrixBestScore = statics_.matrixBestScore;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = SavedDataStateStatics{}; }
};

}  // namespace baize
