// The replay of the last shot. While a shot runs every frame records where each ball's mesh was
// drawn and the cue, and each sound it made; after the balls stop the shot can be played back
// from the cue's stroke at normal speed, the view following the cue ball, its sounds heard again.
// The replay moves only what is drawn: the balls' meshes and the cue hang under a stage of their
// own while it plays, so no body moves, no pocket or contact reports anything and no rule is
// judged; at its end every mesh goes back onto its ball, which stands where the shot (and its
// judgement) left it.
#include <algorithm>

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"

namespace baize {

namespace {

// The last frame stays on the screen this long before the table is given back, seconds.
constexpr double kReplayHold = 0.6;
// Frame times are sums of frame steps: a frame due within this much is shown.
constexpr double kFrameTimeSlack = 1e-6;
// The view blends to perspective this fast for a replay watched from the top view, seconds.
constexpr float kReplayViewBlend = 0.5f;
// What the bottom hint reads while a replay plays.
constexpr const char* kReplayHint = "Replay";

// The node drawn for ball `i` of a recording: an object ball's rolling mesh, or the cue ball's.
Node* drawnBall(const mainScript& g, std::size_t i) {
  if (i == ShotFrame::kCueBall) return g.cueBallMashParentTrans;
  Node* ball = g.ballsArray[i];
  return ball ? ball->find("ballMesh") : nullptr;
}

DrawnPose drawnPose(const Node* node, bool shown) {
  if (!node || !shown) return {};
  return {node->position(), node->rotation(), true};
}

// The cue as drawn now: its models' holder, shown while the player's model is out.
DrawnPose drawnCue(const mainScript& g) {
  const int model = std::clamp(g.selectedCue[toInt(mainScript::currentTurn)], 0, g.TOTAL_CUE_COUNT - 1);
  const Node* shown = g.cuesObjArray[model];
  return drawnPose(g.cueSetPosTransform, shown && shown->activeInHierarchy());
}

ShotFrame drawnFrame(const mainScript& g, double time) {
  ShotFrame frame;
  frame.time = time;
  for (std::size_t i = 0; i < ShotFrame::kBalls; ++i) {
    const Node* node = drawnBall(g, i);
    frame.balls[i] = drawnPose(node, node && node->activeInHierarchy());
  }
  frame.cue = drawnCue(g);
  return frame;
}

void borrow(ReplayState::Borrowed& b, Node* node, Node& stage) {
  b = {};
  if (!node || !node->parent()) return;
  b = {node, node->parent(), node->siblingIndex(), node->localPosition(), node->localRotation(), node->activeSelf()};
  node->setParent(&stage, true);
}

void giveBack(ReplayState::Borrowed& b) {
  if (!b.node) return;
  b.node->setParent(b.parent, false);
  b.node->setSiblingIndex(b.siblingIndex);
  b.node->setLocalPosition(b.localPosition);
  b.node->setLocalRotation(b.localRotation);
  if (b.node->activeSelf() != b.active) b.node->setActive(b.active);
  b = {};
}

void showPose(Node* node, const DrawnPose& pose) {
  if (!node) return;
  if (node->activeSelf() != pose.shown) node->setActive(pose.shown);
  if (pose.shown) node->setPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace

void mainScript::beginShotRecording() {
  const double now = engine().time.time;
  shotRecording.clear();
  shotSounds.clear();
  shotRecordingOpen = true;
  shotReplayReady = false;
  shotRecordingStart = now;
  shotRecordingCue = std::clamp(selectedCue[toInt(currentTurn)], 0, TOTAL_CUE_COUNT - 1);
  const float heading = cueParentObjTransform ? cueParentObjTransform->eulerAngles().y : inputToRotValue.x;
  shotRecordingView = eulerToQuat({camParentRotValueY, heading, 0.0f});
  // The cue's stroke: the frames of aiming just before, the balls as they stand at the strike.
  const ShotFrame strike = drawnFrame(*this, 0);
  for (std::size_t i = 0; i < cueStrokeRecording.size(); ++i) {
    const CueAt& at = cueStrokeRecording[i];
    if (at.time >= now || at.time < now - kCueStrokeSeconds) continue;
    ShotFrame stroke = strike;
    stroke.time = at.time - now;
    stroke.cue = at.cue;
    shotRecording.add(stroke);
  }
  cueStrokeRecording.clear();
  shotRecording.add(strike);
}

void mainScript::shotRecordingUpdate() {
  if (replayPlaying) return;
  const double now = engine().time.time;
  if (!shotRecordingOpen) {
    // While the player (or the computer) aims, the cue is kept for the stroke.
    if (ballIsStanding && !bBallInHand && bTossDone) {
      cueStrokeRecording.add({now, drawnCue(*this)});
    } else if (!cueStrokeRecording.empty()) {
      cueStrokeRecording.clear();
    }
    return;
  }
  // The balls stood last frame: the shot as it ended, before its judgement moved anything.
  if (ballIsStanding) {
    shotRecordingOpen = false;
    shotReplayReady = true;
    return;
  }
  const double time = now - shotRecordingStart;
  if (!shotRecording.empty() && time <= shotRecording.back().time) return;
  shotRecording.add(drawnFrame(*this, time));
}

void mainScript::recordShotSound(const std::shared_ptr<AudioClip>& clip, float volume, const glm::vec3* cushion) {
  if (!shotRecordingOpen || replayPlaying || !clip) return;
  shotSounds.add({engine().time.time - shotRecordingStart, clip, volume, cushion != nullptr,
                  cushion ? *cushion : glm::vec3(0.0f)});
}

void mainScript::forgetShotsOfTable() {
  shotRecordingOpen = false;
  shotReplayReady = false;
  practiceStrokes.clear();
}

bool mainScript::shotReplayAvailable() const {
  return shotReplayReady && !shotRecording.empty() && !replayPlaying && curScreen == "InGame" && !bGamePaused &&
         !bGameOver && bTossDone && ballsReplaced && ballIsStanding && !aiPlaying && !computersTurn() && !spinSetOn;
}

void mainScript::onClickReplayBtn() {
  if (!shotReplayAvailable() || !cameraObjTransform || !camParentObjInGameTransform) return;
  Engine& e = engine();
  if (!replayStage) replayStage = &e.scene.createNode("shotReplay");

  // What is drawn of the balls and the cue moves onto the stage.
  for (std::size_t i = 0; i < ShotFrame::kBalls; ++i) borrow(replayBorrowed[i], drawnBall(*this, i), *replayStage);
  borrow(replayBorrowed[ShotFrame::kBalls], cueSetPosTransform, *replayStage);
  for (int k = 0; k < TOTAL_CUE_COUNT; ++k) {
    replayCueModelsShown[k] = cuesObjArray[k] && cuesObjArray[k]->activeSelf();
    show(cuesObjArray[k], k == shotRecordingCue);
  }

  // The controls go away; the pause button stays.
  replayPowerMeterWasShown = powerMeterActive;
  showPowerMeter(false);
  replayGuideWasShown = guideMainLineRenderer && guideMainLineRenderer->enabled();
  showGuideWithType(GUIDE_TYPE::NO);
  Node* ballInHandArea = ballInHandAreaRenderer ? &ballInHandAreaRenderer->node() : nullptr;
  const std::array<Node*, 7> hidden = {placeCueBtnObj, spinBtnObj,   okBtnObj,         ballInHandIndicatorObj,
                                       ballInHandArea, cameraBtnObj, guiBallDisplayObj};
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    replayHidden[i] = {hidden[i], hidden[i] && hidden[i]->activeSelf()};
    show(hidden[i], false);
  }
  replayHintWasShown = bottomBlinkingTextObj && bottomBlinkingTextObj->activeSelf();
  replayHintText = bottomBlinkingTextText ? bottomBlinkingTextText->text : std::string();
  showBottomBlinkingText(kReplayHint);

  // The follow view, from behind the cue as it struck.
  const ShotFrame& first = shotRecording[0];
  replayFocus = first.balls[ShotFrame::kCueBall].position;
  replayCameraAnchor = cameraObjTransform->parent();
  cameraObjTransform->setParent(nullptr, true);
  camParentObjInGameTransform->setPositionAndRotation(replayFocus, shotRecordingView);
  camParentPosVel = glm::vec3(0.0f);
  cameraSwitchMode(CAMERA_MODE::NORMAL);
  BlendToMatrix(perspective, kReplayViewBlend);

  replayPlaying = true;
  replayTime = first.time;
  replayFrame = 0;
  replaySound = 0;
  while (replaySound < shotSounds.size() && shotSounds[replaySound].time < first.time) ++replaySound;
  showShotFrame(first);
  shotButtonsUpdate();
}

void mainScript::shotReplayUpdate(float dt) {
  if (!replayPlaying || shotRecording.empty()) return;
  replayTime += dt;
  while (replayFrame + 1 < shotRecording.size() &&
         shotRecording[replayFrame + 1].time <= replayTime + kFrameTimeSlack) {
    ++replayFrame;
  }
  const ShotFrame& frame = shotRecording[replayFrame];
  showShotFrame(frame);
  // The shot's sounds as they came, from the recorded clips (nothing is drawn at random again).
  for (; replaySound < shotSounds.size() && shotSounds[replaySound].time <= replayTime + kFrameTimeSlack;
       ++replaySound) {
    const ShotSound& sound = shotSounds[replaySound];
    if (sound.cushion) {
      playRailHitSound(sound.position, sound.volume);
    } else {
      playSoundFX(sound.clip, sound.volume);
    }
  }
  if (replayFrame + 1 == shotRecording.size() && replayTime >= frame.time + kReplayHold) stopShotReplay();
}

void mainScript::showShotFrame(const ShotFrame& frame) {
  for (std::size_t i = 0; i < ShotFrame::kBalls; ++i) showPose(replayBorrowed[i].node, frame.balls[i]);
  showPose(replayBorrowed[ShotFrame::kBalls].node, frame.cue);
  if (frame.balls[ShotFrame::kCueBall].shown) replayFocus = frame.balls[ShotFrame::kCueBall].position;
}

void mainScript::stopShotReplay() {
  if (!replayPlaying) return;
  replayPlaying = false;

  for (ReplayState::Borrowed& b : replayBorrowed) giveBack(b);
  for (int k = 0; k < TOTAL_CUE_COUNT; ++k) show(cuesObjArray[k], replayCueModelsShown[k]);
  for (auto& [node, shown] : replayHidden) {
    show(node, shown);
    node = nullptr;
  }
  if (replayHintWasShown) {
    showBottomBlinkingText(replayHintText);
  } else {
    hideBottomBlinkingText();
  }
  if (replayPowerMeterWasShown) showPowerMeter(true);
  if (replayGuideWasShown) showGuideWithType(guideType);
  // A cue out at the ball comes back as the player has it now (a cue chosen while paused).
  if (cueSetPosTransform && cueSetPosTransform->parent() == cueGroupTransform) toggleSelectedCue(true);
  inputValues = glm::vec2(0.0f);
  camEasingActive = false;

  // The view goes back to where it hung, gliding from the replay's.
  if (!cameraObjTransform || !camParentObjInGameTransform) return;
  cameraObjTransform->setParent(nullptr, true);
  const glm::vec3 focus = ballIsStanding && !cueBallPotted ? node().position() : cueBallPosOnHit;
  camParentObjInGameTransform->setPositionAndRotation(focus, camParentRotation);
  camParentPosVel = glm::vec3(0.0f);
  CAMERA_MODE view = CAMERA_MODE::NORMAL;
  if (replayCameraAnchor == cameraTopParentObjTransform) view = CAMERA_MODE::TOP;
  if (replayCameraAnchor == cameraAiParentObjTransform) view = CAMERA_MODE::AI;
  if (replayCameraAnchor == cameraFreeViewParentObjTransform) view = CAMERA_MODE::FREE;
  if (replayCameraAnchor == camParentObjMainMenuTransform) view = CAMERA_MODE::MAIN_MENU;
  replayCameraAnchor = nullptr;
  cameraSwitchMode(view);
  shotButtonsUpdate();
}

}  // namespace baize
