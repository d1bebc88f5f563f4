// The camera rig: the views and their anchors, the projection blends between perspective and the
// top view, the camera gliding into place, the menu sway, and the orbit the player tilts and zooms.
#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <optional>

#include "aiming/camera_rig_springs.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/rotation.h"

namespace baize {

namespace {

// Scene units of orbit distance per wheel step; a step away from the player brings the camera closer.
constexpr float kWheelZoomStep = 2.5f;
// The mouse button whose drag zooms like a pinch: up brings the camera closer.
constexpr int kRightButton = 1;
// Seconds after the scene loads before the menu view starts to sway.
constexpr double kMenuSwayDelay = 1.5;
// The top view takes in at least the width it has on a 16:9 screen, so the whole table stays in it.
constexpr float kTopViewWidestAspect = 16.0f / 9.0f;

// What a view hangs the camera under, the projection it blends to and in how long, and its ambient colour.
struct View {
  Node* anchor;
  const glm::mat4& projection;
  float blendTime;
  const glm::vec4& ambient;
};

View viewOf(const mainScript& game, CAMERA_MODE mode) {
  switch (mode) {
    case CAMERA_MODE::MAIN_MENU:
      return {game.camParentObjMainMenuTransform, game.perspective, 5.0f, game.camNormalAmbientColor};
    case CAMERA_MODE::TOP:
      return {game.cameraTopParentObjTransform, game.ortho, 0.5f, game.camTopAmbientColor};
    case CAMERA_MODE::AI:
      return {game.cameraAiParentObjTransform, game.perspective, 5.0f, game.camNormalAmbientColor};
    case CAMERA_MODE::FREE:
      return {game.cameraFreeViewParentObjTransform, game.perspective, 5.0f, game.camNormalAmbientColor};
    case CAMERA_MODE::NORMAL:
      break;
  }
  return {game.camParentObjInGameTransform, game.perspective, 5.0f, game.camNormalAmbientColor};
}

}  // namespace

void mainScript::cameraMatrixInit() {
  if (!cameraObjCamera) return;
  perspective = cameraObjCamera->projectionMatrix();
  const Screen& screen = engine().screen;
  orthoAspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
  // On a narrower screen the top view shows more above and below rather than cutting the table off.
  const float across = std::max(orthoAspect, kTopViewWidestAspect);
  ortho = fitProjectionToAspect(glm::ortho(-orthoSize * across, orthoSize * across, -orthoSize, orthoSize, near, far),
                                across, orthoAspect);
}

void mainScript::cameraSwitchMode(CAMERA_MODE mode) {
  const View view = viewOf(*this, mode);
  if (!cameraObjTransform || !view.anchor) return;
  cameraObjTransform->setParent(view.anchor, true);
  BlendToMatrix(view.projection, view.blendTime);
  if (engine().renderer) engine().renderer->ambientHorizonColor = view.ambient;
}

RoutineId mainScript::BlendToMatrix(const glm::mat4& matrix, float duration) {
  if (cameraBlendRoutine) engine().scheduler.stopRoutine(cameraBlendRoutine);
  cameraBlendRoutine = 0;
  if (!cameraObjCamera) return 0;
  // The views' projections are made for the screen of start-up. The blend runs in those terms and
  // the camera fits it to the screen as it is, so a view taken in a reshaped window looks as it
  // would have from start-up's once the window has its old shape again.
  const glm::mat4 from = cameraObjCamera->projectionFor(orthoAspect);
  cameraBlendRoutine = startRoutine(LerpFromTo(from, matrix, duration));
  return cameraBlendRoutine;
}

Routine mainScript::LerpFromTo(const glm::mat4& src, const glm::mat4& dest, float duration) {
  return [this, src, dest, duration, startTime = std::optional<double>()]() mutable {
    const double now = engine().time.time;
    if (!startTime) startTime = now;
    const double elapsed = now - *startTime;
    if (elapsed < duration) {
      cameraObjCamera->setProjectionMatrix(MatrixLerp(src, dest, static_cast<float>(elapsed / duration)), orthoAspect);
      return RoutineStep::NextFrame;
    }
    cameraObjCamera->setProjectionMatrix(dest, orthoAspect);
    return RoutineStep::Done;
  };
}

glm::mat4 mainScript::MatrixLerp(const glm::mat4& from, const glm::mat4& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  glm::mat4 blended(0.0f);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      blended[column][row] = from[column][row] + (to[column][row] - from[column][row]) * t;
    }
  }
  return blended;
}

void mainScript::setCameraLocalRotSmooth(float t) {
  if (!cameraObjTransform) return;
  easeLocalAnglesToZero(*cameraObjTransform, camLocalRotVel, t, engine().time.deltaTime);
}

void mainScript::onClickCameraBtn() {
  if (cameraObjTransform && cameraAiParentObjTransform && cameraObjTransform->parent() == cameraAiParentObjTransform) {
    camShouldGoToAiCamOnAiTurn = false;
    cameraMode = CAMERA_MODE::NORMAL;
    cameraSwitchMode(CAMERA_MODE::NORMAL);
  } else if (cameraMode == CAMERA_MODE::TOP) {
    cameraMode = CAMERA_MODE::NORMAL;
    if (aiPlaying) {
      camShouldGoToAiCamOnAiTurn = true;
      cameraSwitchMode(CAMERA_MODE::AI);
    } else {
      cameraSwitchMode(CAMERA_MODE::NORMAL);
    }
  } else if (cameraMode == CAMERA_MODE::NORMAL) {
    cameraMode = CAMERA_MODE::TOP;
    cameraSwitchMode(CAMERA_MODE::TOP);
  }
  cameraPrevMode = cameraMode;
}

void mainScript::cameraPitchDrag() {
  if (cameraMode == CAMERA_MODE::TOP) return;
  if (std::fabs(inputValues.y) > 4.0f * std::fabs(inputValues.x)) inputToRotValue.y -= inputValues.y;
}

void mainScript::cameraPinchZoom() {
  const Input& input = engine().input;
  // The right-drag's movement is counted from the frame after the button went down.
  const glm::vec2 pointer = input.pointerPosition();
  const float dragUp = input.pointerHeld(kRightButton) && zoomDragHeld ? pointer.y - zoomDragLastPointer.y : 0.0f;
  zoomDragHeld = input.pointerHeld(kRightButton);
  zoomDragLastPointer = pointer;

  if (spinSetOn || !bTossDone || cameraMode == CAMERA_MODE::TOP || bBallInHand || !pinchZoomEnabled) return;
  float change = -dragUp / screenMul / touchDeviderPlatformWise * 5.0f;
  if (input.touchCount() == 2) {
    const Touch& a = input.touch(0);
    const Touch& b = input.touch(1);
    const float previous = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float current = glm::distance(a.position, b.position);
    change += (previous - current) / screenMul / touchDeviderPlatformWise * 5.0f;
  }
  change -= input.wheelDelta() * kWheelZoomStep;
  if (change == 0) return;
  camDistance = std::clamp(camDistance + change, CAMERA_DISTANCE_MIN, CAMERA_DISTANCE_MAX);
}

void mainScript::cameraOrbitUpdate() {
  inputToRotValue.y = std::clamp(inputToRotValue.y, CAMERA_Y_MIN, CAMERA_Y_MAX);
  camParentRotValueY =
      smoothDampAngle(camParentRotValueY, inputToRotValue.y, camParentRotVelY, 0.2f, engine().time.deltaTime);
  camParentRotation = eulerToQuat({camParentRotValueY, inputToRotValue.x, 0.0f});
  if (camParentObjInGameTransform) camParentObjInGameTransform->setRotation(camParentRotation);
  if (Node* free = cameraFreeViewParentObjTransform) {
    free->setRotation(camParentRotation);
    glm::vec3 position = free->position();
    position.z = (pingPong(inputToRotValue.x, 180.0f) - 90.0f) / 4.5f;
    free->setPosition(position);
  }
}

void mainScript::cameraFollowUpdate() {
  Node* camera = cameraObjTransform;
  if (!camera || !camera->parent()) return;
  Node* anchor = camera->parent();
  const float dt = engine().time.deltaTime;
  // Where the camera sits under the anchor, and the springs' smoothing times of position and angles.
  const auto glide = [&](const glm::vec3& target, float positionTime, float rotationTime) {
    easeLocalPosition(*camera, target, camLocalPosVel, positionTime, dt);
    setCameraLocalRotSmooth(rotationTime);
  };

  if (anchor == camParentObjMainMenuTransform) {
    glide(glm::vec3(0.0f), 0.8f, 0.4f);
    if (engine().time.timeSinceSceneLoad() > kMenuSwayDelay) {
      const float a = 1.3f * std::sin(cameraAnimSpeed);
      const float b = a * 1.3f * std::cos(cameraAnimSpeed);
      anchor->setPosition(CAM_MENU_PARENT_DEFAULT_POS + glm::vec3(a, 0.0f, 1.8f * b));
      anchor->setEulerAngles(CAM_MENU_PARENT_DEFAULT_ROT + glm::vec3(a, b, b));
      cameraAnimSpeed += 0.18f * dt;
    }
  } else if (anchor == cameraAiParentObjTransform) {
    glide(glm::vec3(0.0f), 0.3f, 0.3f);
  } else if (anchor == camParentObjInGameTransform) {
    if (std::isnan(camDistance) || std::isnan(camParentRotValueY)) {
      setCameraLocalRotSmooth(0.3f);
    } else {
      glide({0.0f, 2.0f, -camParentRotValueY / 2.4f - camDistance}, 0.3f, 0.3f);
    }
    // While balls roll the view holds on the strike spot; it follows the cue ball once all stand,
    // and the replayed cue ball during a replay.
    glm::vec3 focus = ballIsStanding && !cueBallPotted ? node().position() : cueBallPosOnHit;
    if (replayPlaying) focus = replayFocus;
    anchor->setPosition(smoothDamp(anchor->position(), focus, camParentPosVel, 0.3f, dt));
  } else if (anchor == cameraTopParentObjTransform) {
    glide(glm::vec3(0.0f), 0.2f, 0.2f);
  } else if (anchor == cameraFreeViewParentObjTransform) {
    glide({0.0f, 2.0f, -camDistance}, 0.3f, 0.4f);
  }
}

}  // namespace baize
