#include "scene/table_geometry.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace baize {

namespace {

// Distance along a cushion's nose from the corner to where a corner pocket's jaw begins, and from
// the middle of the side to a middle pocket's jaw.
constexpr float kCornerMouth = 1.5f;
constexpr float kMiddleMouth = 1.05f;
// How far a jaw's back end leans toward (positive) or away from (negative) its pocket, per unit
// of cushion width.
constexpr float kCornerJawLean = 1.0f;
constexpr float kMiddleJawLean = -0.2f;

bool insideBackLines(const TableGeometry& t, const glm::vec2& p) {
  const glm::vec2 back = t.cushionBackHalfExtents();
  return std::abs(p.x) < back.x && std::abs(p.y) < back.y;
}

// The arc of a pocket's rim circle that lies behind the cushions' back lines.
void findRim(const TableGeometry& t, Pocket& pocket) {
  const float outer = pocket.radius + t.pocketRimWidth;
  const glm::vec2 centre(pocket.centre.x, pocket.centre.z);
  const float middle = glm::degrees(std::atan2(pocket.outward.y, pocket.outward.x));
  auto reach = [&](float direction) {
    float a = 0.0f;
    while (a < 179.0f) {
      const float next = a + 0.25f;
      const float rad = glm::radians(middle + direction * next);
      if (insideBackLines(t, centre + outer * glm::vec2(std::cos(rad), std::sin(rad)))) break;
      a = next;
    }
    return a;
  };
  pocket.rimStart = middle - reach(-1.0f);
  pocket.rimEnd = middle + reach(1.0f);
}

TableGeometry build() {
  TableGeometry t;
  const glm::vec2 nose = t.cushionNoseHalfExtents;
  const float w = t.cushionWidth;
  const float bed = t.bedHeight;
  const float ball = t.ballCentreHeight;
  // Pockets round the table from the corner at -x,-z.
  const float sx[6] = {-1, -1, -1, 1, 1, 1};
  const float sz[6] = {-1, 0, 1, 1, 0, -1};
  for (int i = 0; i < 6; ++i) {
    Pocket& p = t.pockets[i];
    p.corner = sz[i] != 0;
    if (p.corner) {
      p.centre = {sx[i] * (nose.x + 0.45f), bed, sz[i] * (nose.y + 0.45f)};
      p.radius = 1.1f;
      p.outward = glm::normalize(glm::vec2(sx[i], sz[i]));
      p.aimPoint = {sx[i] * (nose.x - 0.1f), ball, sz[i] * (nose.y - 0.1f)};
    } else {
      p.centre = {sx[i] * (nose.x + 0.75f), bed, 0.0f};
      p.radius = 1.0f;
      p.outward = {sx[i], 0.0f};
      p.aimPoint = {sx[i] * (nose.x + 0.25f), ball, 0.0f};
    }
    findRim(t, p);
  }
  // Cushions between consecutive pockets: two on each side, one at each end.
  auto side = [&](float x, float z0, float z1, float lean0, float lean1) {
    // From z0 (toward one pocket) to z1 (toward the next); leans push the back ends past them.
    const float dir = z1 > z0 ? 1.0f : -1.0f;
    Cushion c;
    c.noseStart = {x, z0};
    c.noseEnd = {x, z1};
    const float bx = x + (x > 0 ? w : -w);
    c.backStart = {bx, z0 - dir * lean0 * w};
    c.backEnd = {bx, z1 + dir * lean1 * w};
    c.outward = {x > 0 ? 1.0f : -1.0f, 0.0f};
    c.side = true;
    return c;
  };
  auto end = [&](float z) {
    Cushion c;
    const float x = nose.x - kCornerMouth;
    c.noseStart = {-x, z};
    c.noseEnd = {x, z};
    const float bz = z + (z > 0 ? w : -w);
    c.backStart = {-x - kCornerJawLean * w, bz};
    c.backEnd = {x + kCornerJawLean * w, bz};
    c.outward = {0.0f, z > 0 ? 1.0f : -1.0f};
    c.side = false;
    return c;
  };
  const float cornerZ = nose.y - kCornerMouth;
  t.cushions[0] = side(-nose.x, -cornerZ, -kMiddleMouth, kCornerJawLean, kMiddleJawLean);
  t.cushions[1] = side(-nose.x, kMiddleMouth, cornerZ, kMiddleJawLean, kCornerJawLean);
  t.cushions[2] = end(nose.y);
  t.cushions[3] = side(nose.x, cornerZ, kMiddleMouth, kCornerJawLean, kMiddleJawLean);
  t.cushions[4] = side(nose.x, -kMiddleMouth, -cornerZ, kMiddleJawLean, kCornerJawLean);
  t.cushions[5] = end(-nose.y);
  return t;
}

}  // namespace

bool TableGeometry::inPlayArea(const glm::vec2& p) const {
  return std::abs(p.x) <= playAreaHalfExtents.x && std::abs(p.y) <= playAreaHalfExtents.y;
}

const TableGeometry& tableGeometry() {
  static const TableGeometry table = build();
  return table;
}

std::array<CatchBox, 5> catchBoxes(const TableGeometry& t) {
  // Over the rails: a band whose bottom a resting ball's top stays well under, and that a ball
  // lying on a rail or a cushion's top reaches into.
  constexpr float kBandLow = 0.3f;
  constexpr float kBandHigh = 0.7f;
  // How far past the rail's edge the band reaches, and the floor catch round the table.
  constexpr float kBeyondRail = 1.0f;
  constexpr float kBeyondFloor = 20.0f;
  const glm::vec2 nose = t.cushionNoseHalfExtents;
  const glm::vec2 outer = t.railOuterHalfExtents + glm::vec2(kBeyondRail);
  const float bandY = t.railTopHeight + (kBandLow + kBandHigh) * 0.5f;
  const float bandHalf = (kBandHigh - kBandLow) * 0.5f;
  std::array<CatchBox, 5> boxes{};
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    // The long sides over the whole length, corners included; the ends between them.
    boxes[side] = {{sign * (nose.x + outer.x) * 0.5f, bandY, 0.0f}, {(outer.x - nose.x) * 0.5f, bandHalf, outer.y}};
    boxes[2 + side] = {{0.0f, bandY, sign * (nose.y + outer.y) * 0.5f}, {nose.x, bandHalf, (outer.y - nose.y) * 0.5f}};
  }
  // Under the table: below the pockets' depth, down past the floor.
  const float floorTop = t.apronBottom - 1.2f;
  const float floorBottom = t.floorHeight - 10.0f;
  boxes[4] = {{0.0f, (floorTop + floorBottom) * 0.5f, 0.0f},
              {outer.x + kBeyondFloor, (floorTop - floorBottom) * 0.5f, outer.y + kBeyondFloor}};
  return boxes;
}

std::array<glm::vec3, 21> rackSpots(const TableGeometry& t) {
  std::array<glm::vec3, 21> spots{};
  // Spot numbers row by row from the apex, left to right; the order lets every game's rack map
  // (nine-ball's diamond, the UK and snooker triangles) pick its balls from these spots.
  constexpr int kRows[5][5] = {{0}, {13, 11}, {9, 7, 10}, {2, 3, 8, 4}, {14, 1, 12, 6, 5}};
  // A hair over a diameter apart, so that no two balls start touching.
  const float spacing = 2.0f * t.ballRadius + 0.002f;
  const float rowStep = spacing * std::sqrt(3.0f) * 0.5f;
  for (int row = 0; row < 5; ++row) {
    for (int k = 0; k <= row; ++k) {
      spots[kRows[row][k]] = t.rackApex + glm::vec3((k - row * 0.5f) * spacing, 0.0f, row * rowStep);
    }
  }
  const glm::vec3 baulk = t.cueBallStart;
  spots[15] = baulk + glm::vec3(t.baulkRadius, 0, 0);                         // yellow, on the right seen from baulk
  spots[16] = baulk - glm::vec3(t.baulkRadius, 0, 0);                         // green
  spots[17] = baulk;                                                          // brown
  spots[18] = {0.0f, t.ballCentreHeight, 0.0f};                               // blue, the table's centre
  spots[19] = t.rackApex - glm::vec3(0, 0, spacing);                          // pink, just before the triangle
  spots[20] = {0.0f, t.ballCentreHeight, t.cushionNoseHalfExtents.y - 4.5f};  // black
  return spots;
}

}  // namespace baize
