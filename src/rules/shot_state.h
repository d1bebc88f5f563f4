// The rules' view of a rack: the phase flags the judgement and ball in hand own, what happened
// during the shot, and the per-game progress of eight-ball, nine-ball and snooker.
#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "core/game_types.h"

namespace baize {

// The static fields of `ShotState`, with their values before the first game.
struct ShotStateStatics {
  int railHitCountInThisShot = 0;
  std::array<int, 21> railHitBallArray{};
};

struct ShotState {
  // The cue ball is being placed by hand or by the CPU.
  bool bBallInHand = false;
  // The player may still pick the cue ball up again before striking.
  bool canRePlaceCueBall = false;
  // The rack is on the table; false while a re-rack is pending.
  bool ballsReplaced = true;
  // The break has been accepted.
  bool legalBreakDone = false;
  // Half-extents in x and z of the area in which balls may be placed.
  glm::vec3 MAX_PLAY_AREA_LIMIT{11.5f, 0.0f, 24.3f};

  // Object balls potted in this rack.
  int ballsPottedCount = 0;
  // Object balls the CPU has potted in its current visit; its planning reads it.
  int aiBallsPottedInThisTurn = 0;
  // The cue ball has made its first contact with an object ball.
  bool firstBallTouched = false;
  // A foul has been called during this shot.
  bool foulInThisTurn = false;
  // An object ball was potted during this shot.
  bool ballPottedInThisTurn = true;
  // The cue ball went into a pocket.
  bool cueBallPotted = false;
  // The cue ball touched a cushion.
  bool cueRailHit = false;
  // The shot's first predicted deflection has been applied.
  bool collidedWithSide = false;
  // Snooker: the first ball touched, the ball a foul involved, the points of this shot.
  int snookerFirstTouchedBallNum = 0;
  int snookerBallInvolvedInFoul = 0;
  int snookerPointsCurShot = 0;

  // Eight-ball and UK eight-ball: each player's group, whether groups are decided, whether the
  // decision is pending, the balls potted per group (7: cleared), and the UK free shot.
  std::array<BALLS, 2> ballsAssignment{BALLS::SOLID, BALLS::STRIPES};
  bool ballsAssigned = false;
  bool assignBallsScheduled = false;
  std::array<int, 2> ballsPottedArray{0, 0};
  bool UK8BallFreeShotOn = false;
  bool UK8BallFirstFreeShot = false;
  // The ball index the in-game ball display shows.
  int guiBallIntToDisplay = 0;

  // Nine-ball: ball index of the lowest ball on the table.
  int nineBallNextTarget = 0;

  // Snooker: the ball on (1 a red, 2..7 that colour, 99 any colour), reds potted, the nominated
  // colour, and each player's points.
  int snookerTargetBall = 1;
  int snookerRedPottedCount = 0;
  int snookerNominatedBall = 1;
  std::array<int, 2> snookerScoresVal{0, 0};

 private:
  static inline ShotStateStatics statics_{};

 public:
  // Object balls that touched a cushion during this shot.
  static inline int& railHitCountInThisShot = statics_.railHitCountInThisShot;
  // Per ball index, marks of cushion contact during this shot.
  static inline std::array<int, 21>& railHitBallArray = statics_.railHitBallArray;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = ShotStateStatics{}; }
};

}  // namespace baize
