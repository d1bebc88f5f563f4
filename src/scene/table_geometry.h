// The pool table as plain data: play area, cushion lines, pockets, rails, triggers and the
// bounding box, in world units (a ball's radius is 0.5), so meshes and colliders share one source.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace baize {

// Layers of the table's objects.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kBalls = 8;
inline constexpr int kTableSides = 9;
inline constexpr int kTableBed = 10;
inline constexpr int kPocketTriggers = 11;
inline constexpr int kBoundingBox = 12;
}  // namespace layers

// One pocket. Pockets are numbered round the table: 0 the corner at -x,-z, 1 the middle of the
// -x side, 2 the corner at -x,+z, 3 the corner at +x,+z, 4 the middle of the +x side, 5 the corner
// at +x,-z.
struct Pocket {
  // Centre of the hole on the bed.
  glm::vec3 centre;
  float radius;
  bool corner;
  // Unit direction in xz from the table toward the pocket.
  glm::vec2 outward;
  // Where a shot aims to sink a ball here, at ball-centre height, in front of the hole.
  glm::vec3 aimPoint;
  // The arc of the hole's rim behind the cushions (leather, pocket surround), degrees from +x
  // toward +z; from `rimStart` to `rimEnd` increasing.
  float rimStart;
  float rimEnd;
};

// One cushion between two pockets, as a quadrilateral in xz: the nose line where a ball touches
// it, and the back line against the rail. The ends (the jaws) join nose and back ends.
struct Cushion {
  glm::vec2 noseStart;
  glm::vec2 noseEnd;
  glm::vec2 backStart;
  glm::vec2 backEnd;
  // Unit direction from the play area toward the rail.
  glm::vec2 outward;
  // A side cushion (along z) or an end cushion (along x).
  bool side;
};

struct TableGeometry {
  float ballRadius = 0.5f;
  // Height of a resting ball's centre, and of the cloth under it.
  float ballCentreHeight = 13.95f;
  float bedHeight = 13.45f;
  // Half extents in x and z of the area a ball's centre may reach: the cushion noses less a radius.
  glm::vec2 playAreaHalfExtents{11.5f, 24.3f};
  glm::vec2 cushionNoseHalfExtents{12.0f, 24.8f};
  float cushionWidth = 1.0f;
  // Height of the cushion's nose (where balls touch it) and of its top and the rail's.
  float cushionNoseHeight = 14.09f;
  float railTopHeight = 14.33f;
  glm::vec2 railOuterHalfExtents{15.2f, 28.0f};
  float apronBottom = 11.7f;
  float floorHeight = 0.0f;
  // Width of the leather rim round a hole.
  float pocketRimWidth = 0.45f;
  std::array<Pocket, 6> pockets{};
  std::array<Cushion, 6> cushions{};
  // The invisible box round the table that the cue parks against.
  glm::vec3 boundingBoxCentre{0.0f, 13.95f, 0.0f};
  glm::vec3 boundingBoxHalfExtents{15.2f, 1.5f, 28.0f};
  // The rack: apex ball of a tight triangle, and where the cue ball breaks from.
  glm::vec3 rackApex{0.0f, 13.95f, 12.4f};
  glm::vec3 cueBallStart{0.0f, 13.95f, -13.25f};
  // The baulk line's z and the radius of the D behind it, centred on the cue ball's start.
  float baulkRadius = 4.5f;

  // The rectangle of the cushions' back lines.
  glm::vec2 cushionBackHalfExtents() const { return cushionNoseHalfExtents + glm::vec2(cushionWidth); }
  // True when a point in xz lies inside the play area of ball centres (edges included).
  bool inPlayArea(const glm::vec2& p) const;
};

// A box that catches a ball which has left the table, as a drop into a pocket would.
struct CatchBox {
  glm::vec3 centre;
  glm::vec3 halfExtents;
};

// The catch boxes: four over the cushion tops and rails (a ball that jumps or rests up there),
// then one under the whole table (a ball that falls off it). A ball on the cloth, at ball-centre
// height, touches none of them.
std::array<CatchBox, 5> catchBoxes(const TableGeometry& table);

// The standard table, built once.
const TableGeometry& tableGeometry();

// The 21 rack spots, by ball index: 0..14 the pool triangle (spot 0 the apex, spot 7 the centre
// of the third row, where the 8-ball and the 9-ball go), 15..20 the snooker colours' spots.
std::array<glm::vec3, 21> rackSpots(const TableGeometry& table);

}  // namespace baize
