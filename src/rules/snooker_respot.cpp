// Snooker colours back on the table: each on its own spot when it is free, else on the highest
// free colour spot, else as near its own spot along the table's length as the balls allow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"

namespace baize {

namespace {

// Ball indices of the colours, yellow to black.
constexpr int kLastColourIndex = 20;
constexpr int kPinkIndex = 19;
// The search along the table steps half a ball at a time, at most this many steps from the spot.
constexpr float kSearchStep = 0.5f;
constexpr int kSearchSteps = 15;
// How far a colour may slide back towards its spot.
constexpr float kSlideLength = 100;
// The balls stay frozen this long after a re-spot, seconds.
constexpr float kReleaseDelay = 0.5f;

bool isFree(mainScript& g, const glm::vec3& at) {
  return !g.engine().physics.checkSphere(at, mainScript::S_CAST_RADIUS_FULL,
                                         static_cast<std::uint32_t>(g.ballReSpotLayerMask));
}

// Where colour index `index` goes back on the table.
glm::vec3 reSpotPosition(mainScript& g, int index) {
  const glm::vec3 own = g.ballPositions[index];
  if (isFree(g, own)) return own;
  for (int spot = kLastColourIndex; spot >= kFirstColourIndex; --spot) {
    if (isFree(g, g.ballPositions[spot])) return g.ballPositions[spot];
  }

  // Up the table towards the top cushion, then the other way; the colour then slides back towards
  // its spot up to the ball that kept it from there. The slide stops at the spot: a ball the colour
  // already touches is not seen by the sweep, which would otherwise carry it through that ball.
  int upSteps = kSearchSteps;
  if (index >= kPinkIndex) {
    upSteps = std::max(0, 2 * static_cast<int>(std::floor(g.MAX_PLAY_AREA_LIMIT.z - own.z)));
  }
  glm::vec3 at = own;
  glm::vec3 slide{0.0f, 0.0f, -1.0f};
  bool found = false;
  for (int k = 1; k <= upSteps && !found; ++k) {
    at = own + glm::vec3(0.0f, 0.0f, kSearchStep * static_cast<float>(k));
    found = isFree(g, at);
  }
  if (!found) {
    slide = {0.0f, 0.0f, 1.0f};
    for (int k = 1; k <= kSearchSteps && !found; ++k) {
      at = own - glm::vec3(0.0f, 0.0f, kSearchStep * static_cast<float>(k));
      found = isFree(g, at);
    }
  }
  CastHit hit;
  const float slideLength = std::min(kSlideLength, glm::distance(at, own));
  if (g.engine().physics.sphereCast(at, mainScript::S_CAST_RADIUS_FULL, slide, hit, slideLength,
                                    static_cast<std::uint32_t>(g.ballReSpotLayerMask))) {
    at += slide * hit.distance;
  }
  return at;
}

}  // namespace

void mainScript::snookerReSpotColorBall(int loopStart) {
  setAllBallKinematic(true, kNoBall);
  for (int i = std::max(loopStart, kFirstColourIndex); i <= kLastColourIndex; ++i) {
    Node* ball = ballsArray[i];
    if (!ball || ball->activeSelf()) continue;
    const glm::vec3 at = reSpotPosition(*this, i);
    ball->setActive(true);
    ball->setPosition(at);
    if (RigidBody* body = ballsRigidbodyArray[i]) {
      body->setVelocity(glm::vec3(0.0f));
      body->setConstraints(body->constraints() | constraint::kFreezePositionY);
    }
  }
  invoke("snookerNonKinematicAfterReSpot", kReleaseDelay);
}

}  // namespace baize
