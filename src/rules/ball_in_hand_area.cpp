// The ball-in-hand area of each game and its edge.
#include "rules/ball_in_hand_area.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace baize {

namespace {

// The radius of the D around the cue ball's start in UK eight-ball and snooker.
constexpr float kDRadius = 4.5f;

}  // namespace

glm::vec3 BallInHandArea::clamp(glm::vec3 p) const {
  const glm::vec2 fromCentre = glm::vec2(p.x, p.z) - dCentre;
  if (inD && glm::length(fromCentre) > dRadius) {
    const glm::vec2 onCircle = dCentre + dRadius * glm::normalize(fromCentre);
    p.x = onCircle.x;
    p.z = onCircle.y;
  }
  p.x = std::clamp(p.x, min.x, max.x);
  p.z = std::clamp(p.z, min.y, max.y);
  return p;
}

std::vector<glm::vec2> BallInHandArea::outline(int arcSegments) const {
  if (!inD) return {min, {max.x, min.y}, max, {min.x, max.y}};
  // The arc below the cut, from one end of the cut round the far side to the other; the closing
  // edge of the polygon is the cut itself.
  const float cut = std::asin(std::clamp((max.y - dCentre.y) / dRadius, -1.0f, 1.0f));
  const float a0 = glm::pi<float>() - cut;
  const float a1 = glm::two_pi<float>() + cut;
  std::vector<glm::vec2> points;
  points.reserve(static_cast<std::size_t>(arcSegments) + 1);
  for (int k = 0; k <= arcSegments; ++k) {
    const float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(arcSegments);
    const glm::vec2 p = dCentre + dRadius * glm::vec2(std::cos(a), std::sin(a));
    points.push_back(glm::clamp(p, min, max));
  }
  return points;
}

BallInHandArea ballInHandArea(GAME_MODE mode, int strikeCount, glm::vec3 start, glm::vec3 snookerStart,
                              glm::vec3 bedLimit) {
  BallInHandArea area;
  area.inD = mode == GAME_MODE::UK_EIGHT_BALL || mode == GAME_MODE::SNOOKER;
  area.dCentre = {start.x, start.z};
  area.dRadius = kDRadius;
  float farLimit = start.z;
  if (mode == GAME_MODE::SNOOKER) {
    farLimit = snookerStart.z;
  } else if (strikeCount > 0 && mode != GAME_MODE::UK_EIGHT_BALL) {
    farLimit = bedLimit.z;
  }
  area.min = {-bedLimit.x, -bedLimit.z};
  area.max = {bedLimit.x, farLimit};
  area.restricted = area.inD || farLimit < bedLimit.z;
  return area;
}

}  // namespace baize
