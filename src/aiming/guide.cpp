// The aiming guide: the line along the aim, the ring at the contact, the two direction markers,
// their lengths per guide setting, the red and white colour by the game's first-contact rule, and
// the prediction the strike and the CPU read, recorded every frame whether the guide shows or not.
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "aiming/guide_prediction.h"
#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "rules/ball_number.h"

namespace baize {

namespace {

// The line stops this far short of the cast's length, so it ends inside the ring.
constexpr float kLineShortening = 0.43f;
// How far the guide looks along the aim.
constexpr float kGuideCastLength = 100;
// Lengths of the cue-ball and object-ball markers at the full and the long setting.
constexpr float kFullCueBallMarker = 1.6f;
constexpr float kFullTargetMarker = 4.0f;
constexpr float kLongCueBallMarker = 4.0f;
constexpr float kLongTargetMarker = 10.0f;

void showRenderer(MeshRenderer* renderer, bool shown) {
  if (renderer) renderer->setEnabled(shown);
}

// Acts just on a change of state, so updateGuide can ask for the same state every frame without a
// repeated setActive call; a null node is skipped.
void activate(Node* node, bool active) {
  if (node && node->activeSelf() != active) node->setActive(active);
}

void setLocalScaleZ(Node* node, float z) {
  if (!node) return;
  glm::vec3 scale = node->localScale();
  scale.z = z;
  node->setLocalScale(scale);
}

void paint(MeshRenderer* renderer, const glm::vec4& color) {
  if (renderer && renderer->material) renderer->material->color = color;
}

bool showsMarkers(GUIDE_TYPE type) { return type == GUIDE_TYPE::FULL || type == GUIDE_TYPE::LONG; }

// Whether the guide should be red for ball `ballNumber` in line; nothing when the game leaves the
// colour as it is.
std::optional<bool> guideWantsRed(const mainScript& game, int ballNumber) {
  // With the red guide switched off the answer is a definite false, not an empty one, so a guide
  // that is already red turns white again.
  if (!mainScript::redGuideEnabled) return false;
  if (game.modeType == MODE_TYPE::SOLO) return std::nullopt;
  const int turn = toInt(mainScript::currentTurn);
  switch (game.gameMode) {
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::UK_EIGHT_BALL: {
      if (game.UK8BallFirstFreeShot) return false;
      const BALLS group = game.ballsAssignment[turn];
      // The eight is red until the group's potted count reaches kGroupSize. It must be settled
      // before the division below, which would put it in the same half as 9 to 15 (8 / 8 = 1).
      if (ballNumber == kEightBallNumber) return game.ballsPottedArray[toInt(group)] != kGroupSize;
      // Integer division splits the balls into halves: 1 to 7 give 0 and 9 to 15 give 1, to be
      // matched with the group's enum value. Until groups are assigned, a ball other than the
      // eight stays white.
      if (game.ballsAssigned) return ballNumber / 8 != toInt(group);
      return false;
    }
    case GAME_MODE::NINE_BALL:
      // nineBallNextTarget counts from zero, so a value of 2 means that ball 3 must be hit first.
      return ballNumber != game.nineBallNextTarget + 1;
    case GAME_MODE::SNOOKER: {
      if (ballNumber >= 16 && game.snookerTargetBall == kSnookerAnyColour) return false;
      int code = 1;
      // Numbers from 16 up are the colours; lower ones keep code 1, a red. The any-colour target
      // has already returned above, so while reds remain a colour gets a code that cannot match
      // and shows red. Once the reds are gone, its own value must equal the target.
      if (ballNumber >= 16)
        code = game.snookerRedPottedCount == game.snookerRedsSelected ? colourValueOf(ballNumber) : kSnookerAnyColour;
      return code != game.snookerTargetBall;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

// Moves the main line first, then casts along the aim, records the prediction and places the ring
// and markers, and last decides what is shown and in which colour.
void mainScript::updateGuide() {
  if (!thisTransform || !cueParentObjTransform) {
    logOnce("The aiming guide has no cue ball or cue pivot to aim from");
    return;
  }
  const glm::vec3 cueBallCentre = thisTransform->position();
  const glm::vec3 aim = cueParentObjTransform->forward();

  if (guideMainLineTransform) {
    // The line follows the cue ball across the table but keeps its own height, and takes just the
    // heading of the pivot, so it stays level.
    const glm::vec3 at{cueBallCentre.x, guideMainLineTransform->position().y, cueBallCentre.z};
    const glm::quat heading = eulerToQuat(glm::vec3(0, cueParentObjTransform->eulerAngles().y, 0));
    guideMainLineTransform->setPositionAndRotation(at, heading);
  }

  // With nothing met within the cast's length, the stored prediction, the ring, the markers and
  // the colour stay as the last hit left them.
  if (!engine().physics.sphereCast(cueBallCentre, S_CAST_RADIUS_BIG, aim, lineHit, kGuideCastLength,
                                   static_cast<std::uint32_t>(ballLineLayerMask))) {
    return;
  }
  const Collider* hitCollider = lineHit.collider;
  const bool ballHit = hitCollider && hitCollider->compareTag("ballTag");
  const GuidePrediction prediction = predictGuide(cueBallCentre, aim, lineHit, ballHit, spinValues.x);

  guideReflectDirVec = prediction.reflectDirection;
  guideColRingPosVec = prediction.contactPosition;
  // A cushion has no cut, so the angle of the last ball in line is kept instead of being
  // overwritten by the prediction's 0.
  if (ballHit) guideTempAngle = prediction.cutAngle;
  if (guideColRingTransform) guideColRingTransform->setPosition(guideColRingPosVec);
  if (guideDirCueBallTrans)
    guideDirCueBallTrans->setPositionAndRotation(guideColRingPosVec, prediction.cueBallRotation);
  if (guideDirTargetTrans)
    guideDirTargetTrans->setPositionAndRotation(prediction.targetCentre, prediction.targetRotation);
  lastTargetVector = prediction.targetDirection();
  // A hit 10 units away gives a z scale of 9.57.
  setLocalScaleZ(guideMainLineTransform, lineHit.distance - kLineShortening);

  // Everything recorded above has to stay ahead of this return, or turning the guide off would
  // leave its readers with an old prediction.
  if (guideType == GUIDE_TYPE::NO) return;
  const bool markersAllowed = showsMarkers(guideType);
  if (ballHit) {
    // This branch just switches the markers on, bringing them back after a cushion was in line;
    // hiding them is left to the other branch and to showGuideWithType.
    if (markersAllowed && bTossDone && (!aiPlaying || showGuideForAI)) {
      activate(guideDirTargetMesh, true);
      showRenderer(guideDirCueBallRenderer, true);
    }
    const auto number = parseBallNumber(hitCollider->name());
    const std::optional<bool> red = number ? guideWantsRed(*this, *number) : std::nullopt;
    // An empty optional equals neither true nor false, so an unreadable ball name or a game
    // without a colour rule leaves the paint alone. The flag test avoids repainting on every
    // frame.
    if (red == true && !guideLineIsRed) setGuideColorRed();
    if (red == false && guideLineIsRed) setGuideColorWhite();
  } else {
    activate(guideDirTargetMesh, false);
    if (markersAllowed && !aiPlaying && bTossDone && !bGameOver) {
      // Off a collider tagged colSideTag the cue ball's marker shows the reflected path; for
      // another surface that is not a ball it is hidden.
      showRenderer(guideDirCueBallRenderer, hitCollider && hitCollider->compareTag("colSideTag"));
    }
    if (guideLineIsRed) setGuideColorWhite();
  }
}

// Applies the visibility and marker lengths of `type` without storing it. updateGuide goes by
// guideType, so the caller has to keep that field in step.
void mainScript::showGuideWithType(GUIDE_TYPE type) {
  const bool lineShown = type != GUIDE_TYPE::NO;
  const bool markersShown = showsMarkers(type);
  showRenderer(guideMainLineRenderer, lineShown);
  showRenderer(guideColRingRenderer, lineShown);
  showRenderer(guideDirCueBallRenderer, markersShown);
  activate(guideDirTargetMesh, markersShown);
  if (type == GUIDE_TYPE::FULL) {
    setLocalScaleZ(guideDirCueBallScalerTrans, kFullCueBallMarker);
    setLocalScaleZ(guideDirTargetScalerTrans, kFullTargetMarker);
  } else if (type == GUIDE_TYPE::LONG) {
    setLocalScaleZ(guideDirCueBallScalerTrans, kLongCueBallMarker);
    setLocalScaleZ(guideDirTargetScalerTrans, kLongTargetMarker);
  }
}

// The cue ball's marker keeps its colour. The flag must change together with the paint, because
// updateGuide compares against it to decide whether to repaint.
void mainScript::setGuideColorRed() {
  paint(guideMainLineRenderer, guideRedColor);
  paint(guideColRingRenderer, guideRedColor);
  paint(guideDirTargetRenderer, guideRedColor);
  guideLineIsRed = true;
}

void mainScript::setGuideColorWhite() {
  paint(guideMainLineRenderer, guideWhiteColor);
  paint(guideColRingRenderer, guideWhiteColor);
  paint(guideDirTargetRenderer, guideWhiteColor);
  guideLineIsRed = false;
}

}  // namespace baize
