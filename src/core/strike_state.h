// What the strike records for the scripted first contact and the cushion handling, and the
// shared record every cast writes into.
#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "core/engine_types.h"
#include "platform/physics/collision.h"

namespace baize {

struct StrikeState {
  // The cue ball's position at the strike.
  glm::vec3 cueBallPosOnHit{0.0f};
  // The predicted cue-ball centre at first contact.
  glm::vec3 aimColRingPosOnHit{0.0f};
  // The predicted cue-ball direction after the first deflection.
  glm::vec3 cueBallReboundVector{0.0f};
  // The strike direction.
  glm::vec3 cueBallHitVector{0.0f};
  // The cue ball's speed at the strike, slowed with it until the first contact.
  float velocityOnHit = 0;
  // The object ball the strike's sweep found, or null.
  Node* firstTargetBallToHit = nullptr;
  // Degrees between the strike direction and the reversed contact normal: 0 for a full hit.
  float angleOnHit = 0;
  // Distance from the strike position to the predicted contact position.
  float cueBallToAimColRingDistanceOnHit = 0;
  // The scripted first contact is pending.
  bool checkFixedUpdateBallTouch = false;
  // Draw or follow is being added to the cue ball.
  bool spinApply = false;

  // Ball indices pushed at the break in eight-ball (and the solo games), UK eight-ball and nine-ball.
  static constexpr std::array<int, 4> breakForce8BallArray{2, 7, 8, 11};
  static constexpr std::array<int, 4> breakForceUK8BallArray{1, 7, 8, 9};
  static constexpr std::array<int, 4> breakForce9BallArray{1, 2, 11, 11};
  // The array chosen for the current break.
  std::array<int, 4> breakForceArray = breakForce8BallArray;

  // What the guide's sweep met when it last looked; the other casts keep their results to themselves.
  CastHit lineHit;
};

}  // namespace baize
