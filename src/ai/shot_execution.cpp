// The computer plays its chosen shot as a watching player sees it: it places the cue ball in hand,
// sweeps the aim step by step onto an aimed pot or round the table for a rebound (many steps a
// frame) or points it at the ball for a plain hit, brings the cue out along that aim, draws it back
// and strikes.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "rules/ball_number.h"

namespace baize {

namespace {

constexpr float kPlaceBallStepDelay = 1;
constexpr float kSweepPeriod = 0.01f;
constexpr float kCueAnimDelay = 1.1f;
constexpr float kCueAnimPeriod = 0.01f;
constexpr float kCastLength = 100;
// The plain hit's aim error to one side, degrees.
constexpr float kPlainHitError = 0.3f;
// The plain hit's force per unit of distance to the target, with room behind the cue or without.
constexpr float kForceWithRoom = 3.5f;
constexpr float kForceCramped = 1.5f;
constexpr float kPlainHitDistancePerPower = 65;
// The least power of a plain hit: with the cue ball against its target, a ball still reaches a
// cushion, so the shot is no foul for missing the cushions.
constexpr float kPlainHitMinPower = 0.2f;
constexpr float kBreakForce = 0.8f;
// The aimed pot: turning per step near and far from the target, the aim's tolerance, degrees.
constexpr float kNearTarget = 4;
constexpr float kTurnNear = 0.2f;
constexpr float kTurnFar = 0.04f;
constexpr float kAimTolerance = 2;
// A cue ball heading into a pocket mouth this close after contact would follow the object ball in.
constexpr float kFollowInDistance = 9;
constexpr float kPotDistancePerPower = 70;
// The rebound sweep's step, degrees, and its power's distance per unit.
constexpr float kReboundStep = 0.8f;
constexpr float kReboundDistancePerPower = 75;
// Sweep steps a frame: the longest sweep is over in a few frames. The sweep starts at once: it
// runs ahead of what the watcher sees, with the cue still away.
constexpr int kSweepStepsPerFrame = 150;
// The cue's stroke: drawn back by this per step up to this far, then pushed through.
constexpr float kCueDrawStep = 0.03f;
constexpr float kCuePushStep = -0.065f;
constexpr float kCueDrawLength = 1;
// Ball in hand: the strips and squares the cue ball is put in, and the snooker offsets.
constexpr float kSnookerPlaceOffset = 3.7f;
constexpr float kUkStripHalfWidth = 4.5f;
constexpr float kPoolHalfWidth = 8;
constexpr float kStripDepth = 1;
// Two ball centres closer than this overlap (a ball's diameter and a hair); placement draws again.
constexpr float kBallClearance = 1.002f;
constexpr int kPlacementDraws = 32;

const Node* target(const mainScript& g) {
  if (g.aiBallNum < 0 || g.aiBallNum >= mainScript::TOTAL_SNOOKER_BALLS_COUNT) return nullptr;
  return g.ballsArray[g.aiBallNum];
}

bool groupCleared(const mainScript& g) {
  return g.ballsPottedArray[toInt(g.ballsAssignment[toInt(g.currentTurn)])] == kGroupSize;
}

// Puts the cue pivot on the cue ball facing the target's centre and returns that heading.
float faceTarget(mainScript& g) {
  Node* pivot = g.cueParentObjTransform;
  pivot->setPosition(g.thisTransform->position());
  if (const Node* ball = target(g)) pivot->lookAt(ball->position());
  return pivot->eulerAngles().y;
}

void aimPivot(mainScript& g, float heading) {
  g.cueParentObjTransform->setRotation(eulerToQuat({0.0f, heading, 0.0f}));
}

void setHeading(mainScript& g, float heading) {
  g.cueRotValueX = heading;
  aimPivot(g, heading);
}

// The cue's direction along `heading`, the pivot turned there.
glm::vec3 aimAlong(mainScript& g, float heading) {
  aimPivot(g, heading);
  return g.cueParentObjTransform->forward();
}

// The guide as it stood along `heading`: a sweep step reads what the guide drew one step before.
void guideAlong(mainScript& g, float heading) {
  aimPivot(g, heading);
  g.updateGuide();
}

float distanceToTarget(const mainScript& g) {
  const Node* ball = target(g);
  return ball ? glm::distance(g.thisTransform->position(), ball->position()) : 0.0f;
}

int ballNumberOf(const CastHit& hit) { return hit.collider ? parseBallNumber(hit.collider->name()).value_or(0) : 0; }

// Whether ball number `d`, reached off a cushion, is one the rebound may play.
bool acceptableReboundBall(const mainScript& g, int d) {
  switch (g.gameMode) {
    case GAME_MODE::SNOOKER:
      if (g.snookerTargetBall == kSnookerAnyColour) return d >= kFirstColourIndex + 1;
      if (g.snookerTargetBall == 1) return d <= kFirstColourIndex;
      return d == g.aiBallNum + 1;
    case GAME_MODE::NINE_BALL:
      return d == g.aiBallNum + 1;
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL:
      if (groupCleared(g)) return d == kEightBallIndex + 1;
      return d != kEightBallIndex + 1 && d / 8 == toInt(g.ballsAssignment[toInt(g.currentTurn)]);
    default:
      return false;
  }
}

// The first ball on the table among indices [first, last), or `fallback`.
int firstOnTable(const mainScript& g, int first, int last, int fallback) {
  for (int i = first; i < last; ++i) {
    if (onTable(g.ballsArray[i])) return i;
  }
  return fallback;
}

// The ball a rebound (or, on the easy level, a plain hit when nothing is clear) goes for.
int reboundTarget(const mainScript& g) {
  switch (g.gameMode) {
    case GAME_MODE::SNOOKER:
      if (g.snookerTargetBall == 1) return firstOnTable(g, 0, g.snookerRedsSelected, g.aiBallNum);
      if (g.snookerTargetBall == kSnookerAnyColour) {
        return firstOnTable(g, kFirstColourIndex, mainScript::TOTAL_SNOOKER_BALLS_COUNT, g.aiBallNum);
      }
      return g.aiBallNum;
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL: {
      if (groupCleared(g)) return kEightBallIndex;
      const bool stripes = g.ballsAssigned && g.ballsAssignment[toInt(g.currentTurn)] == BALLS::STRIPES;
      const int first = stripes ? 8 : 0;
      return firstOnTable(g, first, first + kGroupSize, 0);
    }
    default:
      return g.aiBallNum;
  }
}

// Whether the cue ball at `spot` would overlap an object ball on the table.
bool overlapsABall(const mainScript& g, const glm::vec3& spot) {
  for (const Node* ball : g.ballsArray) {
    if (onTable(ball) && glm::distance(ball->position(), spot) < kBallClearance) return true;
  }
  return false;
}

// One draw of the ball-in-hand spot where the game puts the computer's cue ball.
glm::vec3 drawPlacement(mainScript& g, int draw) {
  Random& random = g.engine().random;
  const glm::vec3 start = mainScript::CUEBALL_START_POS;
  switch (g.gameMode) {
    case GAME_MODE::SNOOKER: {
      // The first draw is the game's own spot; when a colour stands there the cue ball moves in
      // to the breaker's start beside it, then tries the other side of the D.
      float side = g.strikeCount == 0 || random.range(0, 2) == 0 ? 1.0f : -1.0f;
      if (draw >= 2) side = -side;
      const float offset = draw % 2 == 0 ? kSnookerPlaceOffset : rack::kSnookerStartOffsetX;
      return mainScript::CUEBALL_START_SNOOKER_POS + glm::vec3(side * offset, 0, 0);
    }
    case GAME_MODE::UK_EIGHT_BALL: {
      const float x = random.range(-kUkStripHalfWidth, kUkStripHalfWidth);
      return {x, start.y, random.range(start.z - kStripDepth, start.z)};
    }
    default: {
      const float x = random.range(-kPoolHalfWidth, kPoolHalfWidth);
      const float z = g.legalBreakDone ? random.range(-kPoolHalfWidth, kPoolHalfWidth)
                                       : random.range(start.z - kStripDepth, start.z);
      return {x, start.y, z};
    }
  }
}

enum class Sweep { Continue, Found, PlainHit };

// One step of the aimed pot's sweep from `previous` to `heading`.
Sweep aimedPotStep(mainScript& g, float previous, float heading) {
  const glm::vec3 from = g.thisTransform->position();
  CastHit contact;
  // The sweep ends at the first ball in line that is not the target: turning on past it would only
  // meet the target behind it, or nothing.
  if (!g.engine().physics.sphereCast(from, mainScript::S_CAST_RADIUS_BIG, aimAlong(g, heading), contact, kCastLength,
                                     static_cast<std::uint32_t>(g.ballsLayerMask)) ||
      ballNumberOf(contact) != g.aiBallNum + 1) {
    return Sweep::PlainHit;
  }
  if (angleBetween(g.aisaTargetToHoleDir, -contact.normal) >= kAimTolerance) {
    // A straight line that does not reach the pocket never will.
    return g.aiTurningSpeed == 0 ? Sweep::PlainHit : Sweep::Continue;
  }
  if (g.computerLevel(g.currentTurn) != AI_DIFFICULTY::EASY && g.guideDirCueBallTrans) {
    guideAlong(g, previous);
    CastHit after;
    const bool followsIn = g.engine().physics.raycast(g.guideColRingPosVec, g.guideDirCueBallTrans->forward(), after,
                                                      kCastLength, static_cast<std::uint32_t>(g.tableSideLayerMask)) &&
                           after.collider && after.collider->compareTag("colHoleTag") &&
                           after.distance < kFollowInDistance;
    if (followsIn) return Sweep::PlainHit;
  }
  const glm::vec3 ball = target(g) ? target(g)->position() : from;
  g.aiHitForce =
      (glm::distance(from, ball) + glm::distance(ball, g.holesTriggerPos[g.aisaTargetHole])) / kPotDistancePerPower;
  return Sweep::Found;
}

// One step of the rebound sweep from `previous` to `heading`.
Sweep reboundStep(mainScript& g, float previous, float heading) {
  const glm::vec3 from = g.thisTransform->position();
  CastHit first;
  const bool cushionFirst =
      g.engine().physics.sphereCast(from, mainScript::S_CAST_RADIUS_BIG, aimAlong(g, heading), first, kCastLength,
                                    static_cast<std::uint32_t>(g.ballLineLayerMask)) &&
      first.collider && first.collider->compareTag("colSideTag");
  if (cushionFirst) {
    guideAlong(g, previous);
    CastHit second;
    if (glm::length(g.guideReflectDirVec) > 0 &&
        g.engine().physics.sphereCast(g.guideColRingPosVec, mainScript::S_CAST_RADIUS_BIG,
                                      glm::normalize(g.guideReflectDirVec), second, kCastLength,
                                      static_cast<std::uint32_t>(g.ballsLayerMask)) &&
        acceptableReboundBall(g, ballNumberOf(second))) {
      g.aiReboundTargetFound = true;
      g.aiHitForce = (glm::distance(from, g.guideColRingPosVec) + glm::distance(g.guideColRingPosVec, second.point)) /
                     kReboundDistancePerPower;
      return Sweep::Found;
    }
  }
  return heading > g.aiReboundTurningStartCueX + 360 ? Sweep::PlainHit : Sweep::Continue;
}

// Runs up to a frame's worth of sweep steps of `step` (named `name`, each turning by `turn`), then
// puts the cue back where the player sees it; on a result the sweep ends.
void runSweep(mainScript& g, const char* name, float turn, Sweep (*step)(mainScript&, float, float)) {
  Sweep outcome = Sweep::Continue;
  for (int i = 0; i < kSweepStepsPerFrame && outcome == Sweep::Continue; ++i) {
    const float previous = g.aiSearchHeading;
    g.aiSearchHeading += turn;
    outcome = step(g, previous, g.aiSearchHeading);
  }
  guideAlong(g, g.cueRotValueX);
  if (outcome == Sweep::Continue) return;
  g.cancelInvoke(name);
  if (outcome == Sweep::PlainHit) {
    g.aiJustHitTargetBall(0);
    return;
  }
  // The cue is away until the stroke brings it out, so it is simply set onto the heading found.
  setHeading(g, g.aiSearchHeading);
  g.aiCueAnimStart();
}

}  // namespace

void mainScript::aiPlaceBall() {
  if (!thisTransform) return;
  Node* visual = cueBallParentTrans;
  Node* visualParent = visual ? visual->parent() : nullptr;
  if (visual) visual->setParent(nullptr, true);

  // A spot on top of another ball would fling both apart when they are released: draw again.
  const int draws = gameMode == GAME_MODE::SNOOKER ? 4 : kPlacementDraws;
  glm::vec3 spot = drawPlacement(*this, 0);
  for (int draw = 1; draw < draws && overlapsABall(*this, spot); ++draw) spot = drawPlacement(*this, draw);

  thisTransform->setPosition(spot);
  if (visual) visual->setParent(visualParent, true);
  if (thisRigidbody) thisRigidbody->setVelocity(glm::vec3(0.0f));
  if (cueParentObjTransform) cueParentObjTransform->setPosition(spot);
  invoke("aiPlaceBallNextStep", kPlaceBallStepDelay);
}

void mainScript::aiPlaceBallNextStep() {
  bBallInHand = false;
  setAllBallKinematic(false, 99);
  if (showGuideForAI) showGuideWithType(guideType);
  // The turn has had its thinking pause before the placement, which the watcher has just seen: the
  // step plays on at once.
  aiScheduleGameStep(0);
}

void mainScript::aiJustHitTargetBall(float forceOptional) {
  cancelInvoke("aiSetAngle");
  cancelInvoke("aiReboundTurningInvoke");
  if (!thisTransform || !cueParentObjTransform) return;
  const float error = engine().random.range(0, 2) == 0 ? kPlainHitError : -kPlainHitError;
  setHeading(*this, faceTarget(*this) + error);

  const float distance = distanceToTarget(*this);
  float force = kForceCramped;
  if (computerLevel(currentTurn) != AI_DIFFICULTY::EASY) {
    CastHit behind;
    const bool hit = engine().physics.raycast(cueParentObjTransform->position(), -cueParentObjTransform->forward(),
                                              behind, kCastLength, static_cast<std::uint32_t>(tableSideLayerMask));
    if (hit && behind.distance > distance) force = kForceWithRoom;
  }

  if (forceOptional != 0) {
    aiHitForce = forceOptional;
  } else {
    aiHitForce =
        legalBreakDone ? std::max(force * distance / kPlainHitDistancePerPower, kPlainHitMinPower) : kBreakForce;
  }
  aiCueAnimStart();
}

void mainScript::aiShoot(int targetHole) {
  const Node* ball = target(*this);
  if (!thisTransform || !cueParentObjTransform || !ball || targetHole < 0 || targetHole >= 6) {
    aiJustHitTargetBall(0);
    return;
  }
  setHeading(*this, faceTarget(*this));
  const glm::vec3 v = thisTransform->position() - ball->position();
  const glm::vec3 w = holesTriggerPos[targetHole] - ball->position();
  aisaTargetToHoleDir = w;
  aisaTargetHole = targetHole;
  aiTurningSpeed = glm::length(v) <= kNearTarget ? kTurnNear : kTurnFar;
  const float c = v.z * w.x - v.x * w.z;
  if (c == 0) {
    // Cue ball, ball and pocket in one line: the cue already points down the pot.
    aisaHoleIsOnLeft = true;
    aiTurningSpeed = 0;
  } else {
    aisaHoleIsOnLeft = c > 0;
  }
  aiSearchHeading = cueRotValueX;
  invokeRepeating("aiSetAngle", 0, kSweepPeriod);
}

void mainScript::aiSetAngle() {
  if (!thisTransform || !cueParentObjTransform) {
    cancelInvoke("aiSetAngle");
    return;
  }
  runSweep(*this, "aiSetAngle", aisaHoleIsOnLeft ? aiTurningSpeed : -aiTurningSpeed, aimedPotStep);
}

void mainScript::aiReboundShot() {
  aiBallNum = reboundTarget(*this);
  if (computerLevel(currentTurn) == AI_DIFFICULTY::EASY || !thisTransform || !cueParentObjTransform) {
    aiJustHitTargetBall(0);
    return;
  }
  const float heading = faceTarget(*this);
  setHeading(*this, heading);
  aiReboundTurningStartCueX = heading;
  aiSearchHeading = heading;
  aiReboundTargetFound = false;
  invokeRepeating("aiReboundTurningInvoke", 0, kSweepPeriod);
}

void mainScript::aiReboundTurningInvoke() {
  if (!thisTransform || !cueParentObjTransform) {
    cancelInvoke("aiReboundTurningInvoke");
    return;
  }
  runSweep(*this, "aiReboundTurningInvoke", kReboundStep, reboundStep);
}

void mainScript::aiCueAnimStart() {
  toggleSelectedCue(true);
  aiCueAnimValue = kCueDrawStep;
  invokeRepeating("aiAnimateCue", kCueAnimDelay, kCueAnimPeriod);
}

void mainScript::aiAnimateCue() {
  cueDistance += aiCueAnimValue;
  if (cueDistance > kCueDrawLength) aiCueAnimValue = kCuePushStep;
  if (cueDistance <= 0) {
    cancelInvoke("aiAnimateCue");
    hitTheBall(aiHitForce);
  }
}

void mainScript::aiStopTurn() {
  for (const char* step : {"aiModeBasedCall", "aiStepEightBall", "aiStepNineBall", "aiStepSnooker",
                           "aiPlaceBallNextStep", "aiSetAngle", "aiReboundTurningInvoke", "aiAnimateCue"}) {
    cancelInvoke(step);
  }
  aiPlaying = false;
  cueDistance = 0;
}

}  // namespace baize
