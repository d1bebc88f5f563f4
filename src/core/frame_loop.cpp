// The controller's frame and physics-step callbacks: drags turned into aim, the end of motion,
// ball in hand, the cue ball's display, and the cue ball's slowing and rolling between steps.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "core/ball_indices.h"
#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace baize {

namespace {

// The pointer above this fraction of the screen's height aims finely.
constexpr float kFineAimStripStart = 0.844f;
// A drag's speed factor: pixels per second clamped into this range, then divided by 120.
constexpr float kTouchSpeedMin = 1;
constexpr float kTouchSpeedMax = 1000;
constexpr float kTouchSpeedDivisor = 120;
// The largest aim turn a drag gives in one frame, degrees.
constexpr float kDragInputLimit = 11;
// A flick faster than this at release keeps the aim turning, slowing by this factor per frame.
constexpr float kEasingStartInput = 0.5f;
constexpr float kEasingDecay = 0.951f;
constexpr float kEasingStopInput = 0.0001f;
// A mouse drag across the whole window turns the aim this many degrees per unit of sensitivity
// at an even pace (about 158 at the default 0.35); a slow drag turns it half as far and a brisk
// one up to one and a half times as far, the pace going with the window widths crossed per second.
constexpr float kMouseDegreesPerWidth = 450;
constexpr float kMousePaceMin = 0.5f;
constexpr float kMousePaceMax = 1.5f;
constexpr float kMousePacePerWidthPerSecond = 0.5f;
// The spin thumb moves this many interface units per unit of drag input.
constexpr float kSpinThumbSpeed = 4;
// A touch moves the cue ball in hand by its drag input times this in the top view, and half of it
// in the views from behind the cue.
constexpr float kTopViewBallInHandScale = 1;
constexpr float kBallInHandScale = 0.5f;
// Smoothing times of the aim heading, the cue-ball display and its lift, seconds.
constexpr float kAimSmoothTime = 0.05f;
constexpr float kCueBallDisplaySmoothTime = 0.3f;
constexpr float kCueBallLiftSmoothTime = 0.15f;
// The ball-in-hand marker turns this many degrees per second and pulses to this extra size.
constexpr float kIndicatorTurnSpeed = 50;
constexpr float kIndicatorPulse = 1.8f;
// The matrix labels float this many interface units above their balls. A number takes this much
// room, and one that would overlap another moves to the first free place of these, in steps of
// that room: nearest first, down onto the cloth before up toward the top of the screen.
constexpr float kMatrixLabelRaise = 35;
constexpr glm::vec2 kMatrixLabelFootprint{34, 28};
constexpr glm::vec2 kMatrixLabelPlaces[] = {
    {0, 0},  {0, -1},  {-1, 0}, {1, 0},   {-1, -1}, {1, -1},  {0, -2}, {-1, -2}, {1, -2},  {-2, 0}, {2, 0}, {-2, -1},
    {2, -1}, {0, 1},   {-1, 1}, {1, 1},   {-2, -2}, {2, -2},  {0, -3}, {-1, -3}, {1, -3},  {-2, 1}, {2, 1}, {-3, 0},
    {3, 0},  {-3, -1}, {3, -1}, {-2, -3}, {2, -3},  {-3, -2}, {3, -2}, {0, 2},   {-3, -3}, {3, -3}, {0, -4}};
// The cue ball's side rotation fades by this much per step and stops below the second value.
constexpr float kSpinRotationDecay = 0.1f;
constexpr float kSpinRotationStop = 0.01f;
// The force pressing the cue ball onto the cloth every step.
constexpr float kCueBallDownForce = 120;

float signOrPlus(float v) { return v < 0 ? -1.0f : 1.0f; }

// `v` laid flat on the cloth, as a unit vector (zero when it stands straight up or down).
glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// Where the ray through a screen point (pixels) meets the level `height`, if it does.
std::optional<glm::vec3> onLevel(const Camera& camera, glm::vec2 pixels, float height) {
  const Ray ray = camera.screenPointToRay(pixels);
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  const float distance = (height - ray.origin.y) / ray.direction.y;
  if (distance <= 0) return std::nullopt;
  return ray.pointAt(distance);
}

float moveTowards(float value, float target, float maxDelta) {
  if (std::abs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

}  // namespace

void mainScript::update() {
  const Input& input = engine().input;
  if (engine().screen.width != screenWidth || engine().screen.height != screenHeight) readScreenMeasures();
  updateMenuSystem();
  // On the help screen any release of the pointer does what the back key does.
  if ((curScreen == "Help" && input.pointerReleased()) || input.backReleased()) backButtonFunctions();
  keyboardFocusUpdate();
  if (bGamePaused || bGameOver) return;

  if (curScreen == "InGame") {
    const float dt = engine().time.deltaTime;
    shotRecordingUpdate();
    keyboardPlayUpdate(dt);
    // The player whose turn the frame began in: the end of motion may pass the turn on.
    const int turn = toInt(currentTurn);
    if (replayPlaying) {
      // A replay only shows the last shot; the clock still runs as in play.
      if (timeTrialClockUpdate()) return;
      shotReplayUpdate(dt);
    } else {
      playerControlsUpdate(turn);
      if (timeTrialClockUpdate()) return;
      matrixBallNumbersUpdate();
      ballsStandingCheck();
      // A watched game is the computer's on both sides: the person's touches leave the table alone.
      if (modeType != MODE_TYPE::WATCH) {
        aimDragUpdate(turn);
        // Two fingers zoom the view (the mouse wheel does too on a desktop).
        cameraPinchZoom();
        aimDragEasing();
      }
      spinThumbUpdate();
      if (bBallInHand) {
        ballInHandUpdate(dt);
      } else {
        aimTurnUpdate(dt);
      }
      cueBallDisplayUpdate(dt);
    }
    poolScoreboardUpdate();
    shotButtonsUpdate();
  }

  cueHolderUpdate();
  cameraFollowUpdate();
}

void mainScript::playerControlsUpdate(int turn) {
  // The power controls and tap to aim, while the table is the player's.
  if (bBallInHand || !ballIsStanding || aiPlaying || !bTossDone || spinSetOn || !ballsReplaced) return;
  if (controlMode[turn] == CONTROLS::POWER_FLICK) powerMeterPowerFlickUpdate();
  if (controlMode[turn] == CONTROLS::DRAG_CUE) powerMeterUpdateDragCue();
  detectTapToAim();
}

bool mainScript::timeTrialClockUpdate() {
  // The time-trial clock reads game time, so a pause does not use it up.
  if (!bTossDone || gameMode != GAME_MODE::TIME_TRIAL) return false;
  const int remaining = static_cast<int>(ttCurrentTime - (engine().time.time - ttGameStartTime));
  if (guiRightSideText) guiRightSideText->text = formatInGameTime(remaining);
  if (remaining >= 1) return false;
  scheduleGameOverWithNotif("Time's Up!");
  return true;
}

void mainScript::matrixBallNumbersUpdate() {
  if (gameMode != GAME_MODE::MATRIX || !bShowMatrixBallUiNums || !cameraObjCamera) return;
  // Each number over its ball; where numbers would overlap (balls close together, or a rack far
  // off), the one over the ball farther up the screen takes the nearest free place beside them.
  std::array<glm::vec2, TOTAL_POOL_BALLS_COUNT> over{};
  std::array<int, TOTAL_POOL_BALLS_COUNT> order{};
  int count = 0;
  for (int i = 0; i < TOTAL_POOL_BALLS_COUNT; ++i) {
    if (!onTable(ballsArray[i]) || !matrixBallNumsRects[i]) continue;
    const glm::vec3 vp = cameraObjCamera->worldToViewportPoint(ballsArray[i]->position());
    over[i] = {vp.x * canvasSize.x, vp.y * canvasSize.y + kMatrixLabelRaise};
    order[count++] = i;
  }
  std::sort(order.begin(), order.begin() + count, [&](int a, int b) { return over[a].y < over[b].y; });
  std::array<glm::vec2, TOTAL_POOL_BALLS_COUNT> placed{};
  for (int n = 0; n < count; ++n) {
    const int i = order[n];
    glm::vec2 at = over[i];
    for (const glm::vec2 step : kMatrixLabelPlaces) {
      at = over[i] + step * kMatrixLabelFootprint;
      const bool free = std::none_of(placed.begin(), placed.begin() + n, [&](glm::vec2 p) {
        return std::abs(p.x - at.x) < kMatrixLabelFootprint.x && std::abs(p.y - at.y) < kMatrixLabelFootprint.y;
      });
      if (free) break;
    }
    placed[n] = at;
    matrixBallNumsRects[i]->anchoredPosition = at;
  }
}

void mainScript::ballsStandingCheck() {
  // End of motion: the cue ball has stopped and its side spin has died away; every other ball on
  // the table must have stopped too. The flag then holds until the next strike, so the
  // judgement runs once per shot.
  if (!thisRigidbody || ballIsStanding || spinRotationY != 0) return;
  if (!(glm::length(thisRigidbody->velocity()) < BALL_STANDING_VEL)) return;
  ballIsStanding = true;
  for (int i = 0; i < TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    if (onTable(ballsArray[i]) && ballsRigidbodyArray[i] &&
        glm::length(ballsRigidbodyArray[i]->velocity()) > BALL_STANDING_VEL) {
      ballIsStanding = false;
    }
  }
  if (ballIsStanding) onBallStand();
}

void mainScript::aimDragUpdate(int turn) {
  const Input& input = engine().input;
  fineAimMultiplier =
      input.pointerPosition().y < kFineAimStripStart * static_cast<float>(screenHeight) ? 1.0f : FINE_AIM_MULTIPLIER;
  if (input.touchCount() != 1) return;
  const Touch& touch = input.touch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      inputValues = glm::vec2(0.0f);
      camEasingActive = false;
      mouseCarriesCueBall = touch.mouse && !engine().ui.controlAt(touch.position);
      if (bBallInHand || !ballIsStanding) {
        camCanRotate = true;
      } else if (controlMode[turn] == CONTROLS::DRAG_CUE) {
        camCanRotate = controlDragDone;
      }
      break;
    case TouchPhase::Moved:
      if (camCanRotate && touch.mouse) {
        inputValues = mouseAimInput(touch.deltaPosition, touch.deltaTime);
      } else if (camCanRotate) {
        // A touch without a time step has no speed and moves nothing.
        const float pixelsPerSecond = glm::length(touch.deltaPosition) / touch.deltaTime;
        if (touch.deltaTime > 0 && std::isfinite(pixelsPerSecond)) {
          touchSpeed = std::clamp(pixelsPerSecond, kTouchSpeedMin, kTouchSpeedMax) / kTouchSpeedDivisor;
          const glm::vec2 drag = touchSpeed * (touch.deltaPosition / screenMul / touchDeviderPlatformWise);
          inputValues = glm::clamp(drag, -kDragInputLimit, kDragInputLimit) * sensitivityValue * fineAimMultiplier;
        }
      }
      break;
    case TouchPhase::Stationary:
      inputValues = glm::vec2(0.0f);
      break;
    case TouchPhase::Cancelled:
      inputValues = glm::vec2(0.0f);
      mouseCarriesCueBall = false;
      break;
    case TouchPhase::Ended:
      mouseCarriesCueBall = false;
      // A flicked finger lets the aim coast on; the aim stops where the mouse is let go.
      if (!touch.mouse && std::abs(inputValues.x) > kEasingStartInput) {
        camEasingActive = true;
      } else {
        inputValues.x = 0;
      }
      inputValues.y = 0;
      camCanRotate = true;
      break;
  }
}

void mainScript::aimDragEasing() {
  if (!camEasingActive) return;
  inputValues.x *= kEasingDecay;
  if (std::abs(inputValues.x) < kEasingStopInput || spinSetOn || bBallInHand || cameraMode == CAMERA_MODE::TOP) {
    inputValues.x = 0;
    camEasingActive = false;
  }
}

glm::vec2 mainScript::mouseAimInput(glm::vec2 movement, float seconds) const {
  // Without a time step there is no pace, and nothing moves.
  if (!(seconds > 0)) return glm::vec2(0.0f);
  const float width = static_cast<float>(std::max(engine().screen.width, 1));
  const float widthsPerSecond = glm::length(movement) / width / seconds;
  const float pace =
      std::clamp(kMousePaceMin + widthsPerSecond * kMousePacePerWidthPerSecond, kMousePaceMin, kMousePaceMax);
  return movement / width * kMouseDegreesPerWidth * pace * sensitivityValue * fineAimMultiplier;
}

void mainScript::spinThumbUpdate() {
  if (!spinSetOn || !spinSetThumbRectTrans) return;
  glm::vec2 thumb = spinSetThumbRectTrans->anchoredPosition + inputValues * kSpinThumbSpeed;
  const Input& input = engine().input;
  const Node* pad = spinSetThumbRectTrans->node().parent();
  const Canvas* canvas = pad ? canvasOf(*pad) : nullptr;
  if (input.touchCount() == 1 && canvas) {
    const Touch& touch = input.touch(0);
    // A point of the screen as seen from the pad's centre, in interface units.
    const ElementFrame padFrame = frameOf(*pad);
    auto onPad = [&](glm::vec2 pixels) { return padFrame.toLocalPoint(canvas->screenToCanvas(pixels)); };
    const glm::vec2 at = onPad(touch.position);
    if (touch.phase == TouchPhase::Began) spinThumbFollowsPointer = padFrame.rect.contains(at);
    if (spinThumbFollowsPointer) {
      thumb = at;
    } else if (touch.mouse) {
      // A mouse dragged elsewhere moves the thumb as far as the pointer goes.
      thumb = spinSetThumbRectTrans->anchoredPosition + at - onPad(touch.position - touch.deltaPosition);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) spinThumbFollowsPointer = false;
  }
  setSpinThumb(thumb);
}

void mainScript::setSpinThumb(glm::vec2 thumb) {
  if (glm::length(thumb) > spinSetVectorMaxDistance) thumb = glm::normalize(thumb) * spinSetVectorMaxDistance;
  if (spinSetThumbRectTrans) spinSetThumbRectTrans->anchoredPosition = thumb;
  if (spinThumbInsideBtnRectTrans) spinThumbInsideBtnRectTrans->anchoredPosition = thumb / 6.0f;
  spinCuePos = thumb / 300.0f;
  spinValues = {-thumb.x / spinSetVectorMaxDistance, thumb.y / spinSetVectorMaxDistance};
}

void mainScript::ballInHandUpdate(float dt) {
  cueBallVerticalAnimTarget = cueBallVerticalAnimTopVal;
  if (!thisTransform) return;
  if (!aiPlaying) {
    thisTransform->setPosition(cueBallInHandDragged());
    limitBallInHand();
  }
  if (ballInHandIndicatorTrans) {
    const glm::vec3 ball = thisTransform->position();
    ballInHandIndicatorTrans->setPosition({ball.x, ballInHandIndicatorTrans->position().y, ball.z});
    ballInHandIndicatorTrans->rotateLocal({0.0f, kIndicatorTurnSpeed * dt, 0.0f});
    const float pulse = pingPong(2.0f * static_cast<float>(engine().time.time), kIndicatorPulse);
    ballInHandIndicatorTrans->setLocalScale({1 + pulse, 1, 1 + pulse});
  }
  if (ballInHandIndicatorMeshTrans) {
    ballInHandIndicatorMeshTrans->setLocalScale({cueBallVerticalAnimValue, cueBallVerticalAnimValue, 1});
  }
}

glm::vec3 mainScript::cueBallInHandDragged() const {
  const glm::vec3 ball = thisTransform->position();
  const Input& input = engine().input;
  if (cameraObjCamera && input.touchCount() == 1 && input.touch(0).mouse) {
    if (!mouseCarriesCueBall) return ball;
    // The mouse carries the ball on the cloth: seen from above it sits under the pointer; from
    // behind the cue it goes as far as the pointer goes on the cloth (the view follows the ball,
    // so holding it under a still pointer would run away with it).
    const Touch& mouse = input.touch(0);
    const std::optional<glm::vec3> now = onLevel(*cameraObjCamera, mouse.position, ball.y);
    if (!now) return ball;
    if (cameraMode == CAMERA_MODE::TOP) return *now;
    const std::optional<glm::vec3> before = onLevel(*cameraObjCamera, mouse.position - mouse.deltaPosition, ball.y);
    return before ? ball + *now - *before : ball;
  }
  // A finger moves it by the drag input along the cloth's directions that the screen's right and
  // up show, from the camera as it hangs now (or the cue's, without a camera).
  glm::vec3 right{0.0f};
  glm::vec3 up{0.0f};
  if (cueParentObjTransform) {
    right = cueParentObjTransform->right();
    up = cueParentObjTransform->forward();
  }
  if (cameraObjTransform) {
    right = flat(cameraObjTransform->right());
    // Looking down, the screen's up is the camera's up laid flat; looking along the cloth, its forward.
    up = flat(cameraObjTransform->up() + cameraObjTransform->forward());
  }
  const float scale = cameraMode == CAMERA_MODE::TOP ? kTopViewBallInHandScale : kBallInHandScale;
  return ball + (inputValues.x * right + inputValues.y * up) * scale;
}

void mainScript::aimTurnUpdate(float dt) {
  cueBallVerticalAnimTarget = 0;
  if (bTossDone && !spinSetOn) {
    if (cameraMode == CAMERA_MODE::TOP && cameraObjCamera && thisTransform) {
      // Seen from above, a drag turns the aim the way it goes round the cue ball on the screen.
      const glm::vec3 ball = cameraObjCamera->worldToScreenPoint(thisTransform->position());
      const glm::vec2 pointer = engine().input.pointerPosition();
      inputToRotTarget.x +=
          inputValues.x * signOrPlus(pointer.y - ball.y) - inputValues.y * signOrPlus(pointer.x - ball.x);
    } else {
      inputToRotTarget.x += inputValues.x;
    }
    inputToRotValue.x = smoothDampAngle(inputToRotValue.x, inputToRotTarget.x, inputToRotVel.x, kAimSmoothTime, dt);
    cameraPitchDrag();
  }
  cuePlacementUpdate();
  cameraOrbitUpdate();
  if (ballIsStanding) updateGuide();
}

void mainScript::cueBallDisplayUpdate(float dt) {
  if (cueBallParentTrans) {
    cueBallParentTrans->setLocalPosition(smoothDamp(cueBallParentTrans->localPosition(), glm::vec3(0.0f),
                                                    cueBallMeshAnimVel, kCueBallDisplaySmoothTime, dt));
  }
  cueBallVerticalAnimValue = smoothDamp(cueBallVerticalAnimValue, cueBallVerticalAnimTarget, cueBallVerticalAnimVel,
                                        kCueBallLiftSmoothTime, dt);
  if (cueBallMashParentTrans) ExtensionMethods::SetLocalPositionY(*cueBallMashParentTrans, cueBallVerticalAnimValue);
}

void mainScript::fixedUpdate() {
  if (!thisRigidbody) return;
  glm::vec3 velocity = thisRigidbody->velocity();
  const float speed = glm::length(velocity);
  float factor = 1;
  if (speed > BALL_STOPPER_CHECK_A) {
    factor = BALL_STOPPER_A;
  } else if (speed > BALL_STOPPER_CHECK_B) {
    factor = BALL_STOPPER_B;
  } else if (speed > 0) {
    factor = BALL_STOPPER_C;
  }
  if (factor != 1) {
    velocity *= factor;
    // The strike's recorded speed slows with the cue ball until the first contact.
    velocityOnHit *= factor;
    if (factor == BALL_STOPPER_C && glm::length(velocity) < BALL_STANDING_VEL) velocity = glm::vec3(0.0f);
    thisRigidbody->setVelocity(velocity);
  }

  if (cueBallMashParentTrans) {
    if (glm::length(velocity) > BALL_STANDING_VEL) {
      cueBallMashParentTrans->rotateWorld({BALL_ROT_SPEED * velocity.z, 0.0f, -BALL_ROT_SPEED * velocity.x});
    }
    if (spinRotationY != 0) cueBallMashParentTrans->rotateWorld({0.0f, spinRotationY, 0.0f});
  }
  if (spinRotationY != 0) {
    spinRotationY = moveTowards(spinRotationY, 0, kSpinRotationDecay);
    if (std::abs(spinRotationY) < kSpinRotationStop) spinRotationY = 0;
  }

  thisRigidbody->addForce({0.0f, -kCueBallDownForce, 0.0f}, ForceMode::Force);
  strikeContactStep();
}

}  // namespace baize
