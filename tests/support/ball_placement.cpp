/*
 * Copies the state of the 21 object balls and then the cue ball out of the scene into one plain
 * value.
 */
#include "support/ball_placement.h"

#include "platform/scene/node.h"

namespace baize::testing {

BallPlacement ballPlacementOf(const mainScript& game) {
  BallPlacement p;
  for (int i = 0; i < 22; ++i) {
    const Node* ball = i < 21 ? game.ballsArray[i] : game.thisTransform;
    const Node* mesh = i < 21 ? ball->find("ballMesh") : game.cueBallMashParentTrans;
    p.onTable[i] = ball->activeInHierarchy();
    p.positions[i] = ball->position();
    // A ball without a mesh node gets a default quaternion.
    p.meshes[i] = mesh ? mesh->rotation() : glm::quat();
  }
  return p;
}

}  // namespace baize::testing
