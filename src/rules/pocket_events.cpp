// What the pockets report while balls roll: an object ball dropped (taken off the table, counted,
// the open table's provisional groups, each game's own step) or passed a pocket's sound trigger.
#include "core/ball_indices.h"
#include "core/extension_methods.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"

namespace baize {

namespace {

BALLS otherGroup(BALLS group) { return group == BALLS::SOLID ? BALLS::STRIPES : BALLS::SOLID; }

}  // namespace

void mainScript::holesTriggerOnEnter(int ballName) {
  if (bGameOver) return;
  const int index = ballName - 1;
  // Ball numbers start at 1, so 0 gives index -1 and is refused. The range is tested before the
  // array is read.
  if (index < 0 || index >= TOTAL_SNOOKER_BALLS_COUNT || !ballsArray[index]) {
    logOnce("A pocket reported ball " + std::to_string(ballName) + ", which is not on this table");
    return;
  }
  ballsArray[index]->setActive(false);
  // eachHolesForce lifted the height lock so the ball could fall; it is set again here for a ball
  // that returns to the table.
  if (RigidBody* body = ballsRigidbodyArray[index]) {
    body->setConstraints(body->constraints() | constraint::kFreezePositionY);
  }
  ballsPottedCount += 1;
  if (!aiPlaying) {
    totalBallsPocketed = saturatingAdd(totalBallsPocketed, 1);
    ballsPocketedToSave = saturatingAdd(ballsPocketedToSave, 1);
  }

  const bool poolGroupBall = ballName != kEightBallNumber && ballName <= TOTAL_POOL_BALLS_COUNT;
  const bool groupsOpen = modeType != MODE_TYPE::SOLO && !ballsAssigned && !assignBallsScheduled;
  const bool assignsHere =
      gameMode == GAME_MODE::UK_EIGHT_BALL || (gameMode == GAME_MODE::EIGHT_BALL && legalBreakDone);
  // Must run before the switch: the ball that decides the groups then matches the player's own
  // group and counts for the turn. When turn 0 pots a stripe, ballsAssignment becomes {STRIPES,
  // SOLID}; assignBallsScheduled keeps a second ball from changing it.
  if (groupsOpen && assignsHere && poolGroupBall) {
    const int turn = toInt(currentTurn);
    ballsAssignment[turn] = groupOf(ballName);
    ballsAssignment[1 - turn] = otherGroup(groupOf(ballName));
    assignBallsScheduled = true;
  }

  switch (gameMode) {
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL:
      // On the eight-ball break any potted ball, the 8 included, counts for the turn.
      if (gameMode == GAME_MODE::EIGHT_BALL && strikeCount == 1) ballPottedInThisTurn = true;
      if (poolGroupBall) {
        const BALLS group = groupOf(ballName);
        if (ballsAssignment[toInt(currentTurn)] == group) ballPottedInThisTurn = true;
        // Counted by the ball's group, whoever potted it; checkFirstLegalBallTouch compares the
        // count with kGroupSize before allowing the 8.
        ballsPottedArray[toInt(group)] += 1;
      }
      break;
    case GAME_MODE::NINE_BALL:
      ballPottedInThisTurn = true;
      // Only potting the target moves it on. If index 2 drops and 3 is already gone, the scan
      // stops at 4; with none left it falls back to kNineBallIndex.
      if (index == nineBallNextTarget) {
        int next = kNineBallIndex;
        for (int i = index + 1; i <= kNineBallIndex; ++i) {
          if (onTable(ballsArray[i])) {
            next = i;
            break;
          }
        }
        nineBallNextTarget = next;
      }
      setPicture(guiBallDisplayImg, guiBallsTex[nineBallNextTarget]);
      break;
    case GAME_MODE::SNOOKER:
      snookerPocketStep(ballName);
      break;
    case GAME_MODE::TIME_TRIAL:
    case GAME_MODE::MATRIX:
      soloBallPotted(ballName);
      break;
    default:
      break;
  }
  // The CPU's pots in this visit, the break's not counted.
  if (aiPlaying && ballPottedInThisTurn && strikeCount > 1) aiBallsPottedInThisTurn += 1;
}

void mainScript::holesSoundTriggerOnEnter() {
  playSoundFX(ballPocketSounds[engine().random.range(0, static_cast<int>(ballPocketSounds.size()))], 1);
}

}  // namespace baize
