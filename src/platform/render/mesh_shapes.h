// Procedural meshes: spheres, boxes, cylinders, discs and rings, extrusions of a profile along a
// path, and lathes, in local space. Triangles are wound so that the cross product of their edges
// points along their normals (clockwise seen from the front in the game's left-handed world).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace baize::shapes {

// A sphere about the origin. u runs once round the local y axis, starting at local +z and
// turning toward +x (a positive heading), so a picture reads the right way round seen from
// outside; v runs from the north pole (+y) at 0 to the south pole at 1.
std::shared_ptr<Mesh> sphere(float radius, int segments = 48, int rings = 24);
// A box about the origin with these half extents; each face maps its texture once.
std::shared_ptr<Mesh> box(const glm::vec3& halfExtents);
// A cylinder along local y from y0 to y1, with caps when asked; u runs round it, v along it.
std::shared_ptr<Mesh> cylinder(float radius, float y0, float y1, int segments = 24, bool caps = true);
// A flat disc in the xz plane at height y facing +y; texture coordinates span the disc's square.
std::shared_ptr<Mesh> disc(float radius, float y, int segments = 32);
// A flat ring in the xz plane facing +y, between two radii and over the angles a0..a1 (degrees,
// measured from +x toward +z).
std::shared_ptr<Mesh> ring(float innerRadius, float outerRadius, float y, float a0 = 0, float a1 = 360,
                           int segments = 48);
// A flat quad in the xz plane facing +y; texture coordinates 0..1 across it, times `uvScale`.
std::shared_ptr<Mesh> plane(const glm::vec2& halfExtents, float y, const glm::vec2& uvScale = glm::vec2(1.0f));
// A wall of a cylinder seen from inside (normals toward the axis), over the angles a0..a1
// (degrees from +x toward +z), from y0 down or up to y1.
std::shared_ptr<Mesh> innerWall(float radius, float y0, float y1, float a0, float a1, int segments = 24);

// A cross-section point of an extrusion: `offset` sideways from the path, toward the path's left
// seen from above, and `height` above it.
struct ProfilePoint {
  float offset;
  float height;
};
// Sweeps an open profile along a polyline in the xz plane (the path points' y is added to the
// heights). Drawn with offset to the right and height up, each profile segment faces to the left
// of its direction. `closedPath` joins the last point to the first; corners are mitred. u follows
// the path's length, v the profile's, both in units times `uvScale`.
std::shared_ptr<Mesh> extrude(const std::vector<ProfilePoint>& profile, const std::vector<glm::vec3>& path,
                              bool closedPath, float uvScale = 1.0f);
// Turns a profile (radius, position along z) about the local z axis; u runs round, v along.
std::shared_ptr<Mesh> lathe(const std::vector<glm::vec2>& radiusAlongZ, int segments = 24);
// A line along local z from 0 to 1 at height y with no width of its own: its vertices lie on the
// centre line, their normals pointing sideways (-x and +x), for a renderer to widen to a width in
// pixels (`MeshRenderer::pixelWidth`); it faces +y once widened. u runs across it from 0 (-x) to
// 1 (+x), v along it.
std::shared_ptr<Mesh> line(float y);
// A flat convex polygon in the xz plane at height y facing +y, texture coordinates the world x
// and z times `uvScale`.
std::shared_ptr<Mesh> convexPolygon(const std::vector<glm::vec2>& points, float y, float uvScale = 1.0f);

}  // namespace baize::shapes
