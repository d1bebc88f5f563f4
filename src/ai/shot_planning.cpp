// The computer's turn from its start to the choice of shot: the game's step, the best ball and
// pocket by pocket angle over clear paths, the fixed target ball and the eight-ball.
#include "ai/shot_planning.h"

#include <algorithm>
#include <climits>
#include <glm/geometric.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "ui/notification_script.h"

namespace baize {

namespace ai {

// Picks the computer's shot by scoring each pocket with the angle at the object ball, where larger
// means straighter and a blocked pocket scores 0. aiStart leads through aiModeBasedCall to a
// delayed step for the game being played, which places the cue ball, breaks, or chooses a ball and
// pocket. The steps share aiBallNum, the ball under consideration, and it must be set before
// pocket angles are asked for. With no usable path or pocket, the choice falls back to
// aiReboundShot.
float pocketAngle(const glm::vec3& cueBall, const glm::vec3& ball, const glm::vec3& pocket) {
  return angleBetween(cueBall - ball, pocket - ball);
}

int indexOfLargestLast(std::span<const float> values) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    // The `best < 0` test takes the first value whatever it is, and `>=` lets a later equal one
    // replace it: {0, 120, 120} gives 2. Six zeros give 5, so callers must check the angle as well
    // as the index.
    if (best < 0 || values[i] >= values[best]) best = i;
  }
  return best;
}

int indexOfLargestFirst(std::span<const float> values) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    // Strict `>` keeps the earlier of two equal values: {0, 120, 120} gives 1.
    if (best < 0 || values[i] > values[best]) best = i;
  }
  return best;
}

int aimedPotAllowance(AI_DIFFICULTY level, bool targetFixed) {
  switch (level) {
    case AI_DIFFICULTY::EASY:
      return 2;
    case AI_DIFFICULTY::MEDIUM:
      return targetFixed ? 3 : 4;
    case AI_DIFFICULTY::HARD:
      break;
  }
  return INT_MAX;
}

bool aimedPotAllowed(AI_DIFFICULTY level, bool targetFixed, int pottedThisVisit) {
  // The count is of balls already down, so an allowance of 2 aims at counts 0 and 1 and stops
  // aiming at 2.
  return pottedThisVisit < aimedPotAllowance(level, targetFixed);
}

BallRange groupRange(BALLS group) {
  // Anything but SOLID is taken as stripes. Index 7, the eight-ball, lies in neither range.
  const int first = group == BALLS::SOLID ? 0 : 8;
  return {first, first + kGroupSize};
}

BallRange snookerRange(int snookerTargetBall, int redsInPlay) {
  if (snookerTargetBall == kSnookerAnyColour) return {kFirstColourIndex, mainScript::TOTAL_SNOOKER_BALLS_COUNT};
  return {0, redsInPlay};
}

}  // namespace ai

namespace {

// The turn's thinking pause before the game's step, seconds.
constexpr float kStepDelay = 1;
// A hard cut: a best pocket at this angle or less is re-chosen ignoring blockers near the pocket.
constexpr float kHardCutAngle = 100;
constexpr int kSnookerBreakTarget = 13;
constexpr float kBreakForce = 0.8f;
constexpr float kSnookerBreakForce = 0.4f;
constexpr float kSnookerBreakDraw = 0.5f;
// The gap left short of the ball when testing the path to it, and the pocket path's head start.
constexpr float kPathShortfall = 1;
constexpr float kPocketPathStart = 1;

// Whether a ball-sized sweep from the cue ball reaches ball index `b` with nothing on `mask` between.
bool clearPath(const mainScript& g, int b, int mask) {
  const Node* ball = g.ballsArray[b];
  if (!ball || !g.thisTransform) return false;
  const glm::vec3 from = g.thisTransform->position();
  const glm::vec3 toBall = ball->position() - from;
  const float distance = glm::length(toBall) - kPathShortfall;
  // Centres no more than one unit apart count as clear. Returning here also keeps the division by
  // the length below from ever meeting zero.
  if (distance <= 0) return true;
  CastHit hit;
  // The sweep that follows casts with this radius too, so a path found clear stays clear for it.
  return !g.engine().physics.sphereCast(from, mainScript::S_CAST_RADIUS_BIG, toBall / glm::length(toBall), hit,
                                        distance, static_cast<std::uint32_t>(mask));
}

// Whether ball index `b` has a free run to pocket `p`.
bool clearPocketPath(const mainScript& g, int b, int p) {
  // There is no null check here, so the caller must already know that the ball exists.
  const glm::vec3 ball = g.ballsArray[b]->position();
  const glm::vec3 toPocket = g.holesTriggerPos[p] - ball;
  const float distance = glm::length(toPocket);
  // A ball exactly on the pocket point has no direction to normalise, so it counts as clear before
  // the division.
  if (distance <= 0) return true;
  const glm::vec3 dir = toPocket / distance;
  CastHit hit;
  return !g.engine().physics.sphereCast(ball + dir * kPocketPathStart, mainScript::S_CAST_RADIUS_SM, dir, hit, distance,
                                        static_cast<std::uint32_t>(g.ballsLayerMask));
}

// The pocket angles of ball index `b` for all six pockets, blocked or not.
std::array<float, 6> anglesWithoutTest(const mainScript& g, int b) {
  std::array<float, 6> angles{};
  // Callers must have confirmed the cue ball and ball `b` first, as clearPath or targetIsThere
  // does.
  const glm::vec3 cueBall = g.thisTransform->position();
  for (int p = 0; p < 6; ++p) angles[p] = ai::pocketAngle(cueBall, g.ballsArray[b]->position(), g.holesTriggerPos[p]);
  return angles;
}

bool targetIsThere(const mainScript& g) {
  // The range tests come before the array access, so an unset or out-of-range aiBallNum is
  // rejected without being used as an index.
  return g.thisTransform && g.aiBallNum >= 0 && g.aiBallNum < mainScript::TOTAL_SNOOKER_BALLS_COUNT &&
         g.ballsArray[g.aiBallNum];
}

}  // namespace

void mainScript::aiStart() {
  // A watched game is always seen from the computer's view: the watcher has no camera button.
  const bool toComputersView = camShouldGoToAiCamOnAiTurn || modeType == MODE_TYPE::WATCH;
  // This reads aiPlaying before the next line sets it, so a repeated start while the computer is
  // already playing leaves the current view alone.
  if (toComputersView && !aiPlaying) cameraSwitchMode(CAMERA_MODE::AI);
  aiPlaying = true;
  showBottomBlinkingText("Thinking...");
  for (Node* hidden : {placeCueBtnObj, spinBtnObj}) {
    if (hidden) hidden->setActive(false);
  }
  cueDistance = 0;
  if (!bBallInHand && showGuideForAI) showGuideWithType(guideType);
  if (notificationScript::notifText.empty() || notifOnlyAnnouncesTurn) {
    aiModeBasedCall();
  } else {
    // The call is stored by name instead of made now, so no game step is scheduled while a
    // notification with more than the turn is up.
    scheduledFunctionAfterNotif = "aiModeBasedCall";
  }
}

void mainScript::aiModeBasedCall() {
  scheduledFunctionAfterNotif.clear();
  aiScheduleGameStep(kStepDelay);
}

void mainScript::aiScheduleGameStep(float delay) {
  switch (gameMode) {
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL:
      invoke("aiStepEightBall", delay);
      break;
    case GAME_MODE::NINE_BALL:
      invoke("aiStepNineBall", delay);
      break;
    case GAME_MODE::SNOOKER:
      invoke("aiStepSnooker", delay);
      break;
    default:
      break;
  }
}

void mainScript::aiStepEightBall() {
  // Ball in hand is tested before everything else, so the cue ball is placed before any break or
  // shot is considered.
  if (bBallInHand) {
    aiPlaceBall();
  } else if (!legalBreakDone) {
    aiBallNum = 0;
    aiJustHitTargetBall(kBreakForce);
  } else if (ballsPottedArray[toInt(ballsAssignment[toInt(currentTurn)])] == kGroupSize) {
    aiTarget8Ball();
  } else {
    aiStepForBestBall(TOTAL_POOL_BALLS_COUNT);
  }
}

void mainScript::aiStepNineBall() {
  // Set ahead of the branches because placing, breaking and the normal shot all concern the same
  // lowest-level choice: the ball the rules name next.
  aiBallNum = nineBallNextTarget;
  if (bBallInHand) {
    aiPlaceBall();
  } else if (!legalBreakDone) {
    aiJustHitTargetBall(kBreakForce);
  } else {
    aiStepForTargetBallOnly();
  }
}

void mainScript::aiStepSnooker() {
  if (bBallInHand) {
    aiPlaceBall();
  } else if (strikeCount == 0) {
    spinValues.y = kSnookerBreakDraw;
    aiBallNum = kSnookerBreakTarget;
    aiJustHitTargetBall(kSnookerBreakForce);
  } else if (snookerTargetBall == 1 || snookerTargetBall == kSnookerAnyColour) {
    aiStepForBestBall(TOTAL_SNOOKER_BALLS_COUNT);
  } else {
    // Colour values 2 to 7 become ball indices 15 to 20, so colour 2 gives index 15.
    aiBallNum = snookerTargetBall + kSnookerColourOffset;
    aiStepForTargetBallOnly();
  }
}

void mainScript::aiStepForBestBall(int arraySize) {
  // Every ball starts with angle 0, so one that is off the table or unreachable loses to any ball
  // with an open pocket.
  aiBestPossibleHoleNumPerBall.assign(arraySize, 0);
  aiBestPossibleHoleAnglePerBall.assign(arraySize, 0.0f);
  ai::BallRange range;
  if (gameMode == GAME_MODE::SNOOKER) {
    range = ai::snookerRange(snookerTargetBall, snookerRedsSelected);
  } else {
    BALLS group = ballsAssignment[toInt(currentTurn)];
    if (!ballsAssigned) group = engine().random.range(0, 2) == 0 ? BALLS::SOLID : BALLS::STRIPES;
    range = ai::groupRange(group);
  }
  // The loop indexes the two per-ball lists, so its end may not pass their size.
  range.last = std::min(range.last, arraySize);

  for (int b = range.first; b < range.last; ++b) {
    if (!onTable(ballsArray[b]) || !clearPath(*this, b, ballLineLayerMask)) continue;
    // aiGetAllPossibleHoleAngles works on aiBallNum, so it has to change with each candidate; the
    // winner is put back after the loop.
    aiBallNum = b;
    const std::array<float, 6> angles = aiGetAllPossibleHoleAngles();
    const int pocket = ai::indexOfLargestLast(angles);
    aiBestPossibleHoleNumPerBall[b] = pocket;
    aiBestPossibleHoleAnglePerBall[b] = angles[pocket];
  }

  const int best = ai::indexOfLargestLast(aiBestPossibleHoleAnglePerBall);
  const float a = best >= 0 ? aiBestPossibleHoleAnglePerBall[best] : 0.0f;
  // Zero means no reachable ball had an open pocket, whatever index the tie rule returned.
  if (a <= 0) {
    aiReboundShot();
    return;
  }
  aiBallNum = best;
  if (a > kHardCutAngle) {
    if (ai::aimedPotAllowed(computerLevel(currentTurn), false, aiBallsPottedInThisTurn)) {
      aiShoot(aiBestPossibleHoleNumPerBall[best]);
    } else {
      aiJustHitTargetBall(0);
    }
    return;
  }
  // The best open pocket is a thin cut, so all six are compared again without the path test. If
  // the open one gives 95 and a blocked one 150, the blocked one is chosen.
  aiAllPossibleHoleAngles = anglesWithoutTest(*this, best);
  aiShoot(ai::indexOfLargestLast(aiAllPossibleHoleAngles));
}

void mainScript::aiStepForTargetBallOnly() {
  // targetIsThere must come first, since clearPath indexes the ball array without a range check.
  if (!targetIsThere(*this) || !clearPath(*this, aiBallNum, ballsLayerMask)) {
    aiReboundShot();
    return;
  }
  aiAllPossibleHoleAngles = anglesWithoutTest(*this, aiBallNum);
  const int pocket = ai::indexOfLargestLast(aiAllPossibleHoleAngles);
  if (ai::aimedPotAllowed(computerLevel(currentTurn), true, aiBallsPottedInThisTurn)) {
    aiShoot(pocket);
  } else {
    aiJustHitTargetBall(0);
  }
}

void mainScript::aiTarget8Ball() {
  aiBallNum = kEightBallIndex;
  if (!targetIsThere(*this) || !clearPath(*this, aiBallNum, ballLineLayerMask)) {
    aiReboundShot();
    return;
  }
  const std::array<float, 6> angles = aiGetAllPossibleHoleAngles();
  // Equal angles go to the earlier pocket here, unlike the best-ball search: {0, 140, 0, 140, 0,
  // 0} gives 1, not 3.
  const int first = ai::indexOfLargestFirst(angles);
  const float m = angles[first];
  if (m > kHardCutAngle) {
    aiShoot(first);
  } else if (m > 0) {
    aiAllPossibleHoleAngles = anglesWithoutTest(*this, aiBallNum);
    aiShoot(ai::indexOfLargestLast(aiAllPossibleHoleAngles));
  } else {
    aiReboundShot();
  }
}

std::array<float, 6> mainScript::aiGetAllPossibleHoleAngles() {
  // Clearing first matters because blocked pockets are skipped below and would otherwise keep the
  // previous ball's angles.
  aiAllPossibleHoleAngles = {};
  if (!targetIsThere(*this)) return aiAllPossibleHoleAngles;
  const glm::vec3 cueBall = thisTransform->position();
  const glm::vec3 ball = ballsArray[aiBallNum]->position();
  for (int p = 0; p < 6; ++p) {
    if (clearPocketPath(*this, aiBallNum, p))
      aiAllPossibleHoleAngles[p] = ai::pocketAngle(cueBall, ball, holesTriggerPos[p]);
  }
  return aiAllPossibleHoleAngles;
}

}  // namespace baize
