// What the controller holds of the scene: the balls, the cue-ball assembly, the pockets, the cast
// layers, the ball-in-hand marker, the screen measures and the pictures loaded at start.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "core/engine_types.h"

namespace baize {

// The static fields of `SceneBindingState`, with their values before the first game.
struct SceneBindingStateStatics {
  std::array<std::shared_ptr<Texture>, 11> avatarTexArray{};
};

struct SceneBindingState {
  // Screen size in pixels when the controller was created.
  int screenWidth = 0;
  int screenHeight = 0;
  // Screen width / 480: the scale of touch movement and interface margins.
  float screenMul = 1;
  // Width and height of the interface root "Canvas", canvas units.
  glm::vec2 canvasSize{0.0f};
  // The device is a 4:3 tablet.
  bool iPadDevice = false;

  // The cue ball's own node, rigid body and sound source.
  Node* thisTransform = nullptr;
  RigidBody* thisRigidbody = nullptr;
  AudioSource* thisAudioComponent = nullptr;

  // The 21 ball objects in ball-index order (ball number − 1).
  std::array<Node*, 21> ballsArray{};
  // Each ball's rigid body.
  std::array<RigidBody*, 21> ballsRigidbodyArray{};
  // Each ball's position as the scene was loaded: the rack spots.
  std::array<glm::vec3, 21> ballPositions{};
  // For pool balls 1..15, the mesh variants: 0 pool, 1 UK eight-ball, 2 snooker red.
  std::array<std::array<Node*, 3>, 15> ballsTypesArray{};
  // The cue ball's meshes: 0 pool, 1 snooker.
  std::array<Node*, 2> cueBallTypesArray{};
  // The six pocket aim points, world positions.
  std::array<glm::vec3, 6> holesTriggerPos{};

  // The whole cue-ball display (hidden in the menus), its node, and the node of the mesh that
  // rolls and lifts.
  Node* cueBallParentObj = nullptr;
  Node* cueBallParentTrans = nullptr;
  Node* cueBallMashParentTrans = nullptr;

  // Layer masks of the casts.
  int ballsLayerMask = 0;
  int ballLineLayerMask = 0;
  int ballsTouchLayerMask = 0;
  int ballReSpotLayerMask = 0;
  int tableSideLayerMask = 0;
  int boundingBoxLayerMask = 0;
  int cueLayerMask = 0;

  // The ball-in-hand marker, its node and its mesh's node.
  Node* ballInHandIndicatorObj = nullptr;
  Node* ballInHandIndicatorTrans = nullptr;
  Node* ballInHandIndicatorMeshTrans = nullptr;
  // The outline on the cloth of where the cue ball in hand may go, shown while that is restricted.
  MeshRenderer* ballInHandAreaRenderer = nullptr;
  // The table marking shown only in UK eight-ball and snooker.
  Node* ukBallLimit = nullptr;

  // The 24 ball pictures: pool balls 1..15, red, the six colours, any colour, the empty ring.
  std::array<std::shared_ptr<Texture>, 24> guiBallsTex{};
  // The avatar set in use, 1 or 2.
  int avatarSetToUse = 1;

 private:
  static inline SceneBindingStateStatics statics_{};

 public:
  // The 11 avatar pictures; 10 is the plain "Player" picture.
  static inline std::array<std::shared_ptr<Texture>, 11>& avatarTexArray = statics_.avatarTexArray;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = SceneBindingStateStatics{}; }
};

}  // namespace baize
