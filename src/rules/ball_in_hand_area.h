// The area the cue ball's centre may be placed in while it is in hand: the whole bed, the part
// behind the head string or baulk line, or the D. The rules keep the ball inside it and the table
// marks it, both from this one description.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/game_types.h"

namespace baize {

struct BallInHandArea {
  // Bounds of the ball's centre on the cloth, x and z.
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  // Inside a circle on the cloth as well (the D, cut by `max.y`).
  bool inD = false;
  glm::vec2 dCentre{0.0f};
  float dRadius = 0.0f;
  // Narrower than the whole bed, so the table shows where the ball may go.
  bool restricted = false;

  // `p` brought into the area, its height kept: onto the circle first, then within the bounds.
  glm::vec3 clamp(glm::vec3 p) const;
  // The area's edge as a closed polygon on the cloth (x, z), the D's arc in `arcSegments` steps.
  std::vector<glm::vec2> outline(int arcSegments = 48) const;

  bool operator==(const BallInHandArea&) const = default;
};

// The area of `mode` once `strikeCount` strokes have been played: behind the head string until
// the break in the pool games (then the whole bed), the D in UK eight-ball, and the D up to the
// snooker baulk line in snooker. `start` is the cue ball's break position and the D's centre,
// `snookerStart` the snooker start on the baulk line, `bedLimit` the half-extents of the bed.
BallInHandArea ballInHandArea(GAME_MODE mode, int strikeCount, glm::vec3 start, glm::vec3 snookerStart,
                              glm::vec3 bedLimit);

}  // namespace baize
