// Turning the cue and camera straight onto a ball: the opening aim of a rack, auto aim at the
// ball the rules want next, and tap to aim at any ball the player taps briefly.
#include <glm/geometric.hpp>
#include <memory>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "rules/ball_number.h"

namespace baize {

namespace {

// The opening aim's ball index: ball 1 in pool; in snooker a red on the cue ball's side.
constexpr int kPoolOpeningTarget = 0;
constexpr int kSnookerOpeningRight = 13;
constexpr int kSnookerOpeningLeft = 11;
// Ball indices of the groups: solids 0..6, stripes 8..14.
constexpr int kSolidsFirst = 0;
constexpr int kStripesFirst = 8;
// Snooker's colours by ball index: yellow 15 up to black 20; a colour c (2..7) is index c + 13.
constexpr int kYellowIndex = 15;
constexpr int kBlackIndex = 20;
constexpr int kSnookerRed = 1;
// A tap presses and lets go within this many seconds, away from the screen's side strips.
constexpr double kTapTime = 0.2;
constexpr float kTapEdgeMargin = 70;
constexpr float kTapRayLength = 100;

}  // namespace

void mainScript::resetCueAndCamDirection(int lookTarget) {
  // The camera keeps its place in the world while the rig turns, then glides to the new view.
  if (cameraObjTransform) cameraObjTransform->setParent(nullptr, true);
  inputValues = glm::vec2(0.0f);

  int target = lookTarget;
  if (target == -1) {
    target = kPoolOpeningTarget;
    if (gameMode == GAME_MODE::SNOOKER) {
      target = thisTransform && thisTransform->position().x > 0 ? kSnookerOpeningRight : kSnookerOpeningLeft;
    }
  }
  Node* pivot = cueParentObjTransform;
  const Node* ball = target >= 0 && target < TOTAL_SNOOKER_BALLS_COUNT ? ballsArray[target] : nullptr;
  if (!pivot || !ball || !thisTransform) return;

  pivot->setPosition(thisTransform->position());
  pivot->lookAt(ball->position());
  const float heading = pivot->eulerAngles().y;
  inputToRotTarget.x = heading;
  inputToRotValue.x = heading;

  if (cueObjectTransform) {
    glm::vec3 tilt = cueObjectTransform->localEulerAngles();
    tilt.x = cueRotValueY;
    cueObjectTransform->setLocalEulerAngles(tilt);
  }
  cueRotValueX = heading;
  pivot->setRotation(eulerToQuat({0.0f, heading, 0.0f}));

  camParentRotation = eulerToQuat({camParentRotValueY, heading, 0.0f});
  if (camParentObjInGameTransform) camParentObjInGameTransform->setRotation(camParentRotation);
  cameraMode = cameraPrevMode;
  cameraSwitchMode(cameraMode);
}

bool mainScript::clearPathToBall(int ballIndex) const {
  const Node* ball = ballsArray[ballIndex];
  if (!ball || !thisTransform) return false;
  const glm::vec3 from = thisTransform->position();
  const glm::vec3 toBall = ball->position() - from;
  const float gap = glm::length(toBall) - 1.0f;
  // Balls already touching have nothing between them.
  if (gap <= 0) return true;
  CastHit hit;
  return !engine().physics.sphereCast(from, S_CAST_RADIUS_BIG, glm::normalize(toBall), hit, gap,
                                      static_cast<std::uint32_t>(ballLineLayerMask));
}

int mainScript::firstReachableBall(int first, int last, int step, int fallback) const {
  int firstOnTable = -1;
  for (int i = first; i != last + step; i += step) {
    if (!onTable(ballsArray[i])) continue;
    if (clearPathToBall(i)) return i;
    if (firstOnTable == -1) firstOnTable = i;
  }
  return firstOnTable != -1 ? firstOnTable : fallback;
}

void mainScript::doAutoTarget() {
  int target = 0;
  switch (gameMode) {
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL: {
      const BALLS own = ballsAssignment[toInt(currentTurn)];
      if (ballsPottedArray[toInt(own)] == kGroupSize) {
        target = kEightBallIndex;
        break;
      }
      // On an open table either group will do; a fresh choice each time the balls stop.
      BALLS group = own;
      if (!ballsAssigned) group = engine().random.range(0, 2) == 0 ? BALLS::SOLID : BALLS::STRIPES;
      const int first = group == BALLS::SOLID ? kSolidsFirst : kStripesFirst;
      target = firstReachableBall(first, first + kGroupSize - 1, 1, first + kGroupSize - 1);
      break;
    }
    case GAME_MODE::NINE_BALL:
      target = nineBallNextTarget;
      break;
    case GAME_MODE::SNOOKER:
      if (snookerTargetBall == kSnookerRed) {
        target = firstReachableBall(0, snookerRedsSelected - 1, 1, snookerRedsSelected - 1);
      } else if (snookerTargetBall == kSnookerAnyColour) {
        target = firstReachableBall(kBlackIndex, kYellowIndex, -1, kYellowIndex);
      } else {
        target = snookerTargetBall + kSnookerColourOffset;
      }
      break;
    default:
      break;
  }
  resetCueAndCamDirection(target);
}

void mainScript::detectTapToAim() {
  if (!tapToAimEnabled || !controlDragDone || !camCanRotate || !cameraObjCamera) return;
  const Input& input = engine().input;
  const float x = input.pointerPosition().x;
  const float margin = kTapEdgeMargin * screenMul;
  if (x <= margin || x >= static_cast<float>(screenWidth) - margin) return;

  if (input.pointerPressed()) {
    if (const int number = ballUnderPointer(); number > 0) {
      tapToAimBallNum = number;
      tapToAimStartTime = static_cast<float>(engine().time.timeSinceSceneLoad());
    }
  }
  if (input.pointerReleased()) {
    const bool quick = engine().time.timeSinceSceneLoad() - tapToAimStartTime < kTapTime;
    if (quick && tapToAimBallNum > 0 && ballUnderPointer() == tapToAimBallNum) {
      resetCueAndCamDirection(tapToAimBallNum - 1);
    }
    tapToAimBallNum = -1;
  }
}

int mainScript::ballUnderPointer() const {
  const Ray ray = cameraObjCamera->screenPointToRay(engine().input.pointerPosition());
  CastHit hit;
  if (!engine().physics.raycast(ray.origin, ray.direction, hit, kTapRayLength,
                                static_cast<std::uint32_t>(ballsTouchLayerMask)) ||
      !hit.collider) {
    return -1;
  }
  // A ball's touch collider sits on a child of the ball object, which is named by its number.
  const Node* ball = hit.collider->node().parent();
  return ball ? parseBallNumber(ball->name()).value_or(-1) : -1;
}

}  // namespace baize
