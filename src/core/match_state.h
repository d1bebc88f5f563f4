// The match itself: what was chosen in the menus, whose turn it is, how far the match has gone,
// and the set-up and standing phase flags.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>

#include "core/game_types.h"
#include "core/rack_layout.h"

namespace baize {

// The static fields of `MatchState`, with their values before the first game.
struct MatchStateStatics {
  TURN currentTurn = TURN::PLAYER_1;
  glm::vec3 CUEBALL_START_POS = rack::kCueBallStartPool;
  glm::vec3 CUEBALL_START_SNOOKER_POS = rack::kCueBallStartSnookerBase;
};

struct MatchState {
  // The game being played.
  GAME_MODE gameMode = GAME_MODE::EIGHT_BALL;
  // The opponent kind.
  MODE_TYPE modeType = MODE_TYPE::SINGLE_PLAYER;
  // The CPU's level.
  AI_DIFFICULTY aiDifficulty = AI_DIFFICULTY::MEDIUM;
  // The levels of the two computer players of a watched game.
  std::array<AI_DIFFICULTY, 2> watchLevels{AI_DIFFICULTY::MEDIUM, AI_DIFFICULTY::MEDIUM};
  // Index into `racksToPlay`.
  int racksSelected = 0;
  // Racks of a match for each choice.
  std::array<int, 3> racksToPlay{1, 3, 5};
  // Reds on the table in snooker.
  int snookerRedsSelected = 3;
  // Names per player; against the CPU the second ends in " [ CPU ]".
  std::array<std::string, 2> playerNames{};
  // The person's own names and avatars, set aside while a watched game shows the computers'.
  bool watchSetAside = false;
  std::array<std::string, 2> watchKeptNames{};
  std::array<int, 2> watchKeptAvatars{0, 0};

  // Racks finished in this match.
  int racksPlayed = 0;
  // Racks won per player.
  std::array<int, 2> playersRackWonArray{0, 0};
  // Strokes in this rack; 1 during the break.
  int strikeCount = 0;
  // The first match since the game was launched: player 1 breaks and the help screen comes first.
  bool playingFirstMatch = true;

  // The opening notice has closed and play has begun.
  bool bTossDone = false;
  // Every ball has come to rest since the last strike; aiming is open.
  bool ballIsStanding = false;
  // The CPU is playing the current shot.
  bool aiPlaying = false;

 private:
  static inline MatchStateStatics statics_{};

 public:
  // The player to play; in solo games always player 1.
  static inline TURN& currentTurn = statics_.currentTurn;
  // The cue ball's break position in the pool games.
  static inline glm::vec3& CUEBALL_START_POS = statics_.CUEBALL_START_POS;
  // The snooker start lies 3.7 to the right of this point.
  static inline glm::vec3& CUEBALL_START_SNOOKER_POS = statics_.CUEBALL_START_SNOOKER_POS;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = MatchStateStatics{}; }

  // Whether the computer plays for `player`: player 2 against the CPU, both sides of a watched game.
  bool computerPlays(TURN player) const {
    return modeType == MODE_TYPE::WATCH || (modeType == MODE_TYPE::SINGLE_PLAYER && player == TURN::PLAYER_2);
  }
  // Whether the turn is the computer's, and whether the computer plays in this game at all.
  bool computersTurn() const { return computerPlays(currentTurn); }
  bool computerInGame() const { return computerPlays(TURN::PLAYER_1) || computerPlays(TURN::PLAYER_2); }
  // The level of the computer playing for `player`.
  AI_DIFFICULTY computerLevel(TURN player) const {
    return modeType == MODE_TYPE::WATCH ? watchLevels[static_cast<std::size_t>(toInt(player))] : aiDifficulty;
  }
};

}  // namespace baize
