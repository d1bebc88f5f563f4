// The end of a shot once every ball stands, in one fixed order: the 8 and the 9, the break,
// groups, misses and cushions, the turn, UK eight-ball's two visits, ball in hand after a foul,
// the next player's cue and the auto aim. Also the re-spot of a 9 potted on a foul.
#include <glm/geometric.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/rack_layout.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"

namespace baize {

namespace {

// A break that pots nothing must send at least this many object balls to a cushion.
constexpr int kBreakCushionBalls = 4;
// Notices of the judgement, seconds: a turn or a foul, a group decided, a re-rack.
constexpr float kNoticeTime = 3;
constexpr float kGroupNoticeTime = 4;
constexpr float kReRackNoticeTime = 5;
// The re-rack is laid this long after its notice, seconds.
constexpr float kReRackDelay = 3;
// The re-spotted 9 is pushed clear of other balls this long after it is put down, seconds.
constexpr float kNineBallCheckDelay = 0.2f;
// Two ball centres closer than this overlap.
constexpr float kBallDiameter = 1;

// Stops a ball where it lies and holds it on the cloth.
void stopOnCloth(RigidBody* body) {
  if (!body) return;
  body->setVelocity(glm::vec3(0.0f));
  body->setConstraints(body->constraints() | constraint::kFreezePositionY);
}

// How the group of `group` is called in `mode`: UK eight-ball's are reds and yellows.
std::string groupWord(GAME_MODE mode, BALLS group) {
  if (mode == GAME_MODE::UK_EIGHT_BALL) return group == BALLS::SOLID ? "Reds" : "Yellows";
  return group == BALLS::SOLID ? "Solids" : "Stripes";
}

}  // namespace

void mainScript::onBallStand() {
  if (bGameOver) return;
  alertOptionalTextPrefix.clear();
  resetSpinControl();
  if (cueBallPotted) resetCueBallToStart();
  const bool solo = modeType == MODE_TYPE::SOLO;
  const bool snooker = gameMode == GAME_MODE::SNOOKER;
  if (bTossDone && showsBallDisplay()) show(guiBallDisplayObj, true);

  // The 8 off the table ends the rack, or re-racks when it fell on the break.
  const bool eightBallGame = gameMode == GAME_MODE::EIGHT_BALL || gameMode == GAME_MODE::UK_EIGHT_BALL;
  if (eightBallGame && !onTable(ballsArray[kEightBallIndex])) {
    if (!legalBreakDone) {
      reRack("Re-racking...\n8 Ball Pocketed");
      return;
    }
    const int turn = toInt(currentTurn);
    const bool groupCleared = ballsAssigned && ballsPottedArray[toInt(ballsAssignment[turn])] == kGroupSize;
    gameWinner = groupCleared && !cueBallPotted ? currentTurn : otherPlayer(currentTurn);
    calculateRacks();
    scheduleGameOverWithNotif("8 Ball Pocketed");
    return;
  }

  // The 9 off the table wins when it was the last ball or fell in a clean shot; otherwise it is
  // put back on its spot.
  if (gameMode == GAME_MODE::NINE_BALL && !onTable(ballsArray[kNineBallIndex])) {
    if (nineBallNextTarget == kNineBallIndex || (!cueBallPotted && !foulInThisTurn)) {
      gameWinner = cueBallPotted ? otherPlayer(currentTurn) : currentTurn;
      calculateRacks();
      scheduleGameOverWithNotif("9 Ball Pocketed");
      return;
    }
    reSpotNineBall();
  }

  // Snooker's scores, penalties, re-spots and next ball on; the end of the frame ends the judgement.
  if (snooker && strikeCount > 0 && judgeSnookerStroke()) return;

  // The solo challenges' own block leads straight to the turn, or ends a matrix game.
  if (solo && soloJudgement()) return;
  if (!solo) {
    if (!snooker && strikeCount > 0 && !legalBreakDone) {
      if (foulInThisTurn || railHitCountInThisShot >= kBreakCushionBalls || ballPottedInThisTurn) {
        legalBreakDone = true;
      } else {
        reRack("You must pocket a ball or\ncause " + std::to_string(kBreakCushionBalls) + " balls to hit the rail.");
        return;
      }
    }
    settleGroups();
    if (!snooker && legalBreakDone && !ballPottedInThisTurn && !foulInThisTurn) {
      if (!firstBallTouched) {
        foulInThisTurn = true;
        UK8BallFreeShotOn = false;
        alertOptionalTextPrefix = "Missed!\n";
      } else if (railHitCountInThisShot == 0 && !cueRailHit) {
        foulInThisTurn = true;
        UK8BallFreeShotOn = false;
        alertOptionalTextPrefix = "Didn't Hit Rail\n";
      }
    }
  }

  passTurnIfLost();
  if (gameMode == GAME_MODE::UK_EIGHT_BALL) settleTwoVisits();
  if (foulInThisTurn) giveBallInHandAfterFoul();
  readyNextStroke();
}

void mainScript::reRack(const std::string& notice) {
  ballsReplaced = false;
  showNotification(notice, kReRackNoticeTime);
  // A person breaks again from where they broke; the CPU places the cue ball itself.
  if (!computersTurn()) {
    if (thisTransform) thisTransform->setPosition(cueBallPosOnHit);
  } else {
    bBallInHand = true;
  }
  stopOnCloth(thisRigidbody);
  if (cueParentObjTransform && thisTransform) cueParentObjTransform->setPosition(thisTransform->position());
  invoke("replaceAllBalls", kReRackDelay);
}

void mainScript::reSpotNineBall() {
  Node* nine = ballsArray[kNineBallIndex];
  if (!nine) return;
  nine->setActive(true);
  // Its own spot in the nine-ball diamond; the 9's spot of the full triangle is where the 7 racks.
  nine->setPosition(ballPositions[rack::spotOfBall(GAME_MODE::NINE_BALL, kNineBallIndex)]);
  stopOnCloth(ballsRigidbodyArray[kNineBallIndex]);
  invoke("checkNineBallPlacementCollision", kNineBallCheckDelay);
}

void mainScript::checkNineBallPlacementCollision() {
  Node* nine = ballsArray[kNineBallIndex];
  if (!nine) return;
  glm::vec3 at = nine->position();
  for (int i = 0; i < kNineBallIndex; ++i) {
    const Node* ball = ballsArray[i];
    if (!onTable(ball)) continue;
    glm::vec3 apart = at - ball->position();
    apart.y = 0;
    const float distance = glm::length(apart);
    if (distance >= kBallDiameter) continue;
    // Two centres on the same point give no direction: the 9 then goes away from the breaker.
    const glm::vec3 away = distance > 0 ? apart / distance : glm::vec3(0.0f, 0.0f, 1.0f);
    at = {ball->position().x + away.x, at.y, ball->position().z + away.z};
  }
  nine->setPosition(at);
}

void mainScript::settleGroups() {
  if (!assignBallsScheduled) return;
  assignBallsScheduled = false;
  if (foulInThisTurn) {
    ballsAssigned = false;
    return;
  }
  ballsAssigned = true;
  const std::string word = groupWord(gameMode, ballsAssignment[toInt(currentTurn)]);
  const std::string& shooter = playerNames[toInt(currentTurn)];
  showNotification(computersTurn() ? shooter + " is on " + word : "You are on " + word, kGroupNoticeTime);
}

void mainScript::passTurnIfLost() {
  if (cueBallPotted) UK8BallFreeShotOn = false;
  // A foul in UK eight-ball ends the visit even of a player holding two; the opponent then gets two.
  if (gameMode == GAME_MODE::UK_EIGHT_BALL && foulInThisTurn) UK8BallFreeShotOn = false;
  const bool keepsTable = modeType == MODE_TYPE::SOLO || (ballPottedInThisTurn && !foulInThisTurn) || UK8BallFreeShotOn;
  if (keepsTable) return;

  currentTurn = otherPlayer(currentTurn);
  if (!computersTurn()) {
    showNotification(playerNames[toInt(currentTurn)] + " to Play", kNoticeTime);
    switchControls();
    show(spinBtnObj, true);
  } else {
    // A watched game announces every turn, as a game of two people does.
    if (modeType == MODE_TYPE::WATCH) announceTurn(playerNames[toInt(currentTurn)] + " to Play", kNoticeTime);
    aiBallsPottedInThisTurn = 0;
  }
  if (gameMode == GAME_MODE::SNOOKER && igSnookerTurnIndicator && snookerScoresText[toInt(currentTurn)]) {
    igSnookerTurnIndicator->setParent(&snookerScoresText[toInt(currentTurn)]->node(), false);
  }
}

void mainScript::settleTwoVisits() {
  const std::string& name = playerNames[toInt(currentTurn)];
  if (!ballPottedInThisTurn && UK8BallFreeShotOn) {
    UK8BallFreeShotOn = false;
    showNotification(name + " is awarded a 2nd visit.", kNoticeTime);
  }
  UK8BallFirstFreeShot = false;
  if (foulInThisTurn) {
    UK8BallFreeShotOn = true;
    UK8BallFirstFreeShot = true;
    showNotification(name + " has two visits.", kNoticeTime);
  }
}

void mainScript::giveBallInHandAfterFoul() {
  // UK eight-ball and snooker give the cue ball in hand only after it went down.
  const bool inHandAfterAnyFoul = gameMode != GAME_MODE::UK_EIGHT_BALL && gameMode != GAME_MODE::SNOOKER;
  if (inHandAfterAnyFoul || cueBallPotted) bBallInHand = true;
  if (!bBallInHand) return;
  // The CPU places the cue ball with its own turn.
  if (!computersTurn()) goToBallInHand();
  setAllBallKinematic(true, 99);
}

void mainScript::readyNextStroke() {
  const bool personToPlay = !computersTurn();
  if (cueParentObjTransform && thisTransform) cueParentObjTransform->setPosition(thisTransform->position());
  if (!bBallInHand && bTossDone) {
    if (personToPlay) {
      showGuideWithType(guideType);
      toggleSelectedCue(true);
      showPowerMeter(true);
      show(spinBtnObj, true);
    }
    if (thisRigidbody) thisRigidbody->setVelocity(glm::vec3(0.0f));
  }

  if (computerInGame() && bTossDone) {
    if (!personToPlay) {
      engine().app.keepScreenAwake(true);
      callOperation("aiStart");
    } else {
      engine().app.keepScreenAwake(false);
      aiPlaying = false;
      if (!bBallInHand || dontGoToTopBallInHand) cameraSwitchMode(cameraMode);
    }
  }

  if (autoAimEnabled && !aiPlaying && !bBallInHand && bTossDone && modeType != MODE_TYPE::SOLO) doAutoTarget();
  cueBallPotted = false;
}

}  // namespace baize
