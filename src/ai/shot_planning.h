// The computer's shot planning over plain data: pocket angles, the pick of the best pocket and the
// best ball, how many aimed pots a visit allows, and which balls a game lets it try.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <span>

#include "core/game_types.h"

namespace baize::ai {

// The angle at `ball` between the cue ball and `pocket`, degrees: 180 is a dead-straight pot,
// 90 a full cut.
float pocketAngle(const glm::vec3& cueBall, const glm::vec3& ball, const glm::vec3& pocket);

// The index of the largest value; on an exact tie the later one. −1 for no values.
int indexOfLargestLast(std::span<const float> values);

// The index of the largest value; on an exact tie the earlier one. −1 for no values.
int indexOfLargestFirst(std::span<const float> values);

// Aimed pots a visit allows on `level` before the computer settles for plain hits; `targetFixed`
// when the rules name the one ball to play (nine-ball, a snooker colour in sequence).
int aimedPotAllowance(AI_DIFFICULTY level, bool targetFixed);

// Whether a pot is still aimed after `pottedThisVisit` balls went down in this visit.
bool aimedPotAllowed(AI_DIFFICULTY level, bool targetFixed, int pottedThisVisit);

// Ball indices [first, last) the best-ball evaluation tries.
struct BallRange {
  int first = 0;
  int last = 0;
};

// Eight-ball: the group `group` (SOLID 0..6, STRIPES 8..14).
BallRange groupRange(BALLS group);

// Snooker: the colours when any colour is on (`snookerTargetBall` 99), else the reds in play.
BallRange snookerRange(int snookerTargetBall, int redsInPlay);

}  // namespace baize::ai
