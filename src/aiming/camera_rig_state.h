// The camera rig: the camera and its anchors for each view, the chosen view, the orbit's pitch and
// distance with their springs, the menu sway and the two projections the views blend between.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/engine_types.h"
#include "core/game_types.h"
#include "platform/app/scheduler.h"

namespace baize {

struct CameraRigState {
  // The player's chosen in-game view, NORMAL or TOP; the CPU's view is entered without changing it.
  CAMERA_MODE cameraMode = CAMERA_MODE::NORMAL;
  // The view to return to after ball in hand or an aim reset.
  CAMERA_MODE cameraPrevMode = CAMERA_MODE::NORMAL;
  // Switch to the CPU's view when its turn begins.
  bool camShouldGoToAiCamOnAiTurn = true;
  // Orbit distance of the in-game view, scene units, 10..45.
  float camDistance = 10;
  // The orbit pitch shown, degrees, and its spring state.
  float camParentRotValueY = 40;
  float camParentRotVelY = 0;
  // The orbit pitch the in-game view starts from, degrees.
  float camParentRotTargetY = 30;
  // The last rotation given to the orbit pivot.
  glm::quat camParentRotation{1, 0, 0, 0};
  // Spring states of the pivot's position, the camera's local position and its local angles.
  glm::vec3 camParentPosVel{0.0f};
  glm::vec3 camLocalPosVel{0.0f};
  glm::vec3 camLocalRotVel{0.0f};
  // Phase of the menu sway.
  float cameraAnimSpeed = 0;
  // Ambient horizon colour of the top view and of every other view. The top view's is a shade
  // under the others' (a black one left the cloth lit by the lamp alone, a blue cloth a dull navy).
  glm::vec4 camTopAmbientColor{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1};
  glm::vec4 camNormalAmbientColor{167.0f / 255.0f, 167.0f / 255.0f, 167.0f / 255.0f, 1};
  // The menu anchor's rest position and Euler angles (degrees), and the camera's start position.
  glm::vec3 CAM_MENU_PARENT_DEFAULT_POS{28, 37, -43};
  glm::vec3 CAM_MENU_PARENT_DEFAULT_ROT{27, 317, 0};
  glm::vec3 CAM_FIRST_START_POS{0, 16.25f, 21};
  // The perspective of the scene's camera and the top view's orthographic projection.
  glm::mat4 perspective{1.0f};
  glm::mat4 ortho{1.0f};
  // Screen width / height when the projections were built.
  float orthoAspect = 1;
  // The projection blend in progress, 0 for none.
  RoutineId cameraBlendRoutine = 0;
  // The right mouse button was held last frame, and the pointer then: a right-drag zooms on a desktop.
  bool zoomDragHeld = false;
  glm::vec2 zoomDragLastPointer{0.0f};

  Node* cameraObjTransform = nullptr;
  Camera* cameraObjCamera = nullptr;
  // Anchors of the menu, in-game (the orbit pivot), top, CPU and free views.
  Node* camParentObjMainMenuTransform = nullptr;
  Node* camParentObjInGameTransform = nullptr;
  Node* cameraTopParentObjTransform = nullptr;
  Node* cameraAiParentObjTransform = nullptr;
  Node* cameraFreeViewParentObjTransform = nullptr;
  // The interface picture of the live table view.
  Node* cameraRenderTextureUIObj = nullptr;
};

}  // namespace baize
