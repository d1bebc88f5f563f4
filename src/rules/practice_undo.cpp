// Undo in practice: before each stroke the table is kept, and the undo puts every ball back where
// it stood before the last stroke (a potted ball back on the cloth), the aim as it was, one stroke
// at a time back to the start of the rack.
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"

namespace baize {

namespace {

// The node drawn for ball index `i` (21: the cue ball), which turns as the ball rolls.
Node* rollingMesh(const mainScript& g, std::size_t i) {
  if (i == g.ballsArray.size()) return g.cueBallMashParentTrans;
  return g.ballsArray[i] ? g.ballsArray[i]->find("ballMesh") : nullptr;
}

// Ball `i`'s node and body (21: the cue ball).
Node* ballNode(const mainScript& g, std::size_t i) {
  return i == g.ballsArray.size() ? g.thisTransform : g.ballsArray[i];
}
RigidBody* ballBody(const mainScript& g, std::size_t i) {
  return i == g.ballsArray.size() ? g.thisRigidbody : g.ballsRigidbodyArray[i];
}

}  // namespace

void mainScript::recordPracticeStroke() {
  if (gameMode != GAME_MODE::PRACTICE) return;
  PracticeStroke stroke;
  for (std::size_t i = 0; i < stroke.balls.size(); ++i) {
    const Node* ball = ballNode(*this, i);
    if (!ball || !ball->activeInHierarchy()) continue;
    const Node* mesh = rollingMesh(*this, i);
    stroke.balls[i] = {true, ball->position(), mesh ? mesh->rotation() : glm::quat(1, 0, 0, 0)};
  }
  stroke.ballsPottedCount = ballsPottedCount;
  stroke.strikeCount = strikeCount;
  stroke.canRePlaceCueBall = canRePlaceCueBall;
  stroke.aimHeading = inputToRotValue.x;
  practiceStrokes.push_back(stroke);
  if (practiceStrokes.size() > kPracticeUndoSteps) practiceStrokes.pop_front();
}

bool mainScript::practiceUndoAvailable() const {
  return gameMode == GAME_MODE::PRACTICE && !practiceStrokes.empty() && curScreen == "InGame" && !bGamePaused &&
         !bGameOver && bTossDone && ballsReplaced && ballIsStanding && !replayPlaying && !spinSetOn;
}

void mainScript::onClickUndoBtn() {
  if (!practiceUndoAvailable() || !thisTransform || !thisRigidbody) return;
  const PracticeStroke before = practiceStrokes.back();
  practiceStrokes.pop_back();

  // A cue ball in hand after the stroke is put down again: the table goes back to aiming.
  if (bBallInHand) {
    bBallInHand = false;
    showBallInHandMarks(false);
    show(okBtnObj, false);
    hideBottomBlinkingText();
    if (!dontGoToTopBallInHand) {
      cameraMode = cameraPrevMode;
      cameraSwitchMode(cameraMode);
    }
  }

  for (std::size_t i = 0; i < before.balls.size(); ++i) {
    Node* ball = ballNode(*this, i);
    if (!ball) continue;
    const PracticeStroke::Ball& was = before.balls[i];
    if (!was.onTable) {
      if (ball != thisTransform) show(ball, false);
      continue;
    }
    // Placed first, so a ball coming back from a pocket joins the world on the cloth.
    ball->setPosition(was.position);
    if (!ball->activeSelf()) ball->setActive(true);
    if (Node* mesh = rollingMesh(*this, i)) mesh->setRotation(was.meshRotation);
    if (RigidBody* body = ballBody(*this, i)) {
      body->setKinematic(false);
      body->setVelocity(glm::vec3(0.0f));
      body->setConstraints(body->constraints() | constraint::kFreezePositionY);
    }
  }
  if (cueParentObjTransform) cueParentObjTransform->setPosition(thisTransform->position());
  ballsPottedCount = before.ballsPottedCount;
  strikeCount = before.strikeCount;
  canRePlaceCueBall = before.canRePlaceCueBall;
  resetShotRecord();
  spinRotationY = 0;

  // The aim as it was, and the player's controls.
  inputToRotTarget.x = before.aimHeading;
  inputToRotValue.x = before.aimHeading;
  inputToRotVel.x = 0;
  cueRotValueX = before.aimHeading;
  camEasingActive = false;
  inputValues = glm::vec2(0.0f);
  toggleSelectedCue(true);
  showGuideWithType(guideType);
  showPowerMeter(true);
  show(placeCueBtnObj, canRePlaceCueBall);
  show(spinBtnObj, true);
  // The last shot's replay no longer ends on this table.
  shotReplayReady = false;
  shotButtonsUpdate();
}

}  // namespace baize
