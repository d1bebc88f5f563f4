// The camera rig's nodes: the camera, its anchors for each view and the live table view.
#pragma once

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

struct CameraRigState {
  // The orbit pitch the in-game view starts from, degrees.
  float camParentRotTargetY = 30;
  // The player's in-game view (NORMAL or TOP) and the view before ball in hand took it to the top.
  CAMERA_MODE cameraMode = CAMERA_MODE::NORMAL;
  CAMERA_MODE cameraPrevMode = CAMERA_MODE::NORMAL;

  Node* cameraObjTransform = nullptr;
  Camera* cameraObjCamera = nullptr;
  // Anchors of the menu, in-game, top, CPU and free views.
  Node* camParentObjMainMenuTransform = nullptr;
  Node* camParentObjInGameTransform = nullptr;
  Node* cameraTopParentObjTransform = nullptr;
  Node* cameraAiParentObjTransform = nullptr;
  Node* cameraFreeViewParentObjTransform = nullptr;
  // The interface picture of the live table view.
  Node* cameraRenderTextureUIObj = nullptr;
};

}  // namespace baize
