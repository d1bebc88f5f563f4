/*
 * Builds each shape by placing vertices and joining them by index, mostly through MeshBuilder,
 * which turns the triangles to face their normals, so the loops here need not care about winding.
 * Shapes that go round an axis place one more column than they have segments: the last column of a
 * full turn lies on the first but has u = 1, so the texture does not run backwards across the
 * seam.
 */
#include "platform/render/mesh_shapes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/mesh_builder.h"

namespace baize::shapes {

namespace {

constexpr float kPi = glm::pi<float>();

// A unit vector in the xz plane: 0 degrees gives +x, 90 gives +z.
glm::vec3 onCircle(float degrees) {
  const float a = glm::radians(degrees);
  return {std::cos(a), 0.0f, std::sin(a)};
}

}  // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
  MeshBuilder b;
  for (int i = 0; i <= rings; ++i) {
    const float v = static_cast<float>(i) / rings;
    const float theta = v * kPi;
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / segments;
      const float phi = u * 2.0f * kPi;
      const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(theta), std::cos(phi) * std::sin(theta));
      b.vertex(n * radius, n, {u, v});
    }
  }
  const int row = segments + 1;
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const auto a = static_cast<std::uint32_t>(i * row + j);
      const auto c = static_cast<std::uint32_t>((i + 1) * row + j);
      // At either pole a whole row of vertices meets in one point, so one triangle of each cell
      // there would have no area and is left out. With 48 segments and 24 rings, 2304 - 96 = 2208
      // triangles remain.
      if (i != 0) b.triangle(a, a + 1, c + 1);
      if (i != rings - 1) b.triangle(a, c + 1, c);
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> box(const glm::vec3& h) {
  MeshBuilder b;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      // The other two axes in cyclic order: for axis 1 they are 2 and 0.
      const int ua = (axis + 1) % 3;
      const int va = (axis + 2) % 3;
      std::uint32_t corner[4];
      // Read in pairs, the signs walk round the face's edge, the order quad needs. Each face has
      // its own four vertices, so its normal stays flat.
      const float us[4] = {-1, 1, 1, -1};
      const float vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[axis] = sign * h[axis];
        p[ua] = us[k] * h[ua];
        p[va] = vs[k] * h[va];
        corner[k] = b.vertex(p, n, {(us[k] + 1) * 0.5f, (vs[k] + 1) * 0.5f});
      }
      b.quad(corner[0], corner[1], corner[2], corner[3]);
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> cylinder(float radius, float y0, float y1, int segments, bool caps) {
  MeshBuilder b;
  for (int j = 0; j <= segments; ++j) {
    const float u = static_cast<float>(j) / segments;
    const glm::vec3 n = onCircle(u * 360.0f);
    b.vertex(n * radius + glm::vec3(0, y0, 0), n, {u, 1.0f});
    b.vertex(n * radius + glm::vec3(0, y1, 0), n, {u, 0.0f});
  }
  for (int j = 0; j < segments; ++j) {
    const auto a = static_cast<std::uint32_t>(j * 2);
    b.quad(a, a + 2, a + 3, a + 1);
  }
  if (caps) {
    for (float y : {y0, y1}) {
      const glm::vec3 n(0, y == y1 ? 1.0f : -1.0f, 0);
      // The caps repeat the rim's vertices with their own normals, which keeps the edge between
      // side and cap sharp.
      const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
      const std::uint32_t first = b.size();
      for (int j = 0; j <= segments; ++j) {
        const glm::vec3 d = onCircle(360.0f * j / segments);
        b.vertex(d * radius + glm::vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
      }
      for (int j = 0; j < segments; ++j) b.triangle(centre, first + j, first + j + 1);
    }
  }
  return b.build();
}

// A ring with no hole: its inner vertices all fall on the centre.
std::shared_ptr<Mesh> disc(float radius, float y, int segments) { return ring(0.0f, radius, y, 0, 360, segments); }

std::shared_ptr<Mesh> ring(float innerRadius, float outerRadius, float y, float a0, float a1, int segments) {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  for (int j = 0; j <= segments; ++j) {
    const glm::vec3 d = onCircle(a0 + (a1 - a0) * j / segments);
    for (float r : {innerRadius, outerRadius}) {
      // Divided by the outer diameter, so on the +x side the outer edge has u = 1 and a point at
      // half the radius has 0.75.
      const glm::vec2 uv(0.5f + d.x * r / (2 * outerRadius), 0.5f + d.z * r / (2 * outerRadius));
      b.vertex(d * r + glm::vec3(0, y, 0), up, uv);
    }
  }
  for (int j = 0; j < segments; ++j) {
    const auto a = static_cast<std::uint32_t>(j * 2);
    // With an inner radius of 0, a and a + 2 coincide, so this triangle would be empty.
    if (innerRadius > 0.0f) b.triangle(a, a + 2, a + 3);
    b.triangle(a, a + 3, a + 1);
  }
  return b.build();
}

std::shared_ptr<Mesh> plane(const glm::vec2& h, float y, const glm::vec2& uvScale) {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  const auto a = b.vertex({-h.x, y, -h.y}, up, glm::vec2(0, 0) * uvScale);
  const auto c = b.vertex({h.x, y, -h.y}, up, glm::vec2(1, 0) * uvScale);
  const auto d = b.vertex({h.x, y, h.y}, up, glm::vec2(1, 1) * uvScale);
  const auto e = b.vertex({-h.x, y, h.y}, up, glm::vec2(0, 1) * uvScale);
  b.quad(a, c, d, e);
  return b.build();
}

std::shared_ptr<Mesh> innerWall(float radius, float y0, float y1, float a0, float a1, int segments) {
  MeshBuilder b;
  for (int j = 0; j <= segments; ++j) {
    const float u = static_cast<float>(j) / segments;
    const glm::vec3 d = onCircle(a0 + (a1 - a0) * u);
    b.vertex(d * radius + glm::vec3(0, y0, 0), -d, {u, 0.0f});
    b.vertex(d * radius + glm::vec3(0, y1, 0), -d, {u, 1.0f});
  }
  for (int j = 0; j < segments; ++j) {
    const auto a = static_cast<std::uint32_t>(j * 2);
    b.quad(a, a + 2, a + 3, a + 1);
  }
  return b.build();
}

std::shared_ptr<Mesh> extrude(const std::vector<ProfilePoint>& profile, const std::vector<glm::vec3>& path,
                              bool closedPath, float uvScale) {
  MeshBuilder b;
  const std::size_t n = path.size();
  if (n < 2 || profile.size() < 2) return b.build();
  // Per path point: the left direction, lengthened at corners so the profile keeps its width.
  std::vector<glm::vec3> left(n);
  std::vector<float> along(n, 0.0f);
  auto leftOf = [](glm::vec3 d) {
    // The slope is dropped so that the profile stays upright on a rising path. Neighbouring points
    // must therefore differ in x or z, or there is no direction to normalize. Heading +x, left is
    // +z.
    d.y = 0;
    d = glm::normalize(d);
    return glm::vec3(-d.z, 0.0f, d.x);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasPrev = closedPath || i > 0;
    const bool hasNext = closedPath || i + 1 < n;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero. At the ends
    // of an open path the point found this way is not used.
    const glm::vec3 prev = path[(i + n - 1) % n];
    const glm::vec3 next = path[(i + 1) % n];
    glm::vec3 l;
    if (hasPrev && hasNext) {
      const glm::vec3 l0 = leftOf(path[i] - prev);
      const glm::vec3 l1 = leftOf(next - path[i]);
      const glm::vec3 mid = glm::normalize(l0 + l1);
      // The dot product is the cosine of half the turn: a right angle gives 0.707 and a left
      // vector 1.414 long, which keeps both sides at full width. The floor of 0.2 limits the
      // stretch to five times at very sharp corners.
      l = mid / std::max(0.2f, glm::dot(mid, l1));
    } else {
      l = leftOf(hasNext ? next - path[i] : path[i] - prev);
    }
    left[i] = l;
    if (i > 0) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
  }
  // Profile segment normals in (offset, height), each facing to the left of its direction.
  std::vector<glm::vec2> segNormal(profile.size() - 1);
  std::vector<float> profileV(profile.size(), 0.0f);
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const glm::vec2 t(profile[k + 1].offset - profile[k].offset, profile[k + 1].height - profile[k].height);
    // A quarter turn to the left: a segment whose offset grows at constant height gets (0, 1),
    // facing up. Two equal profile points in a row would leave nothing to normalize.
    segNormal[k] = glm::normalize(glm::vec2(-t.y, t.x));
    profileV[k + 1] = profileV[k] + glm::length(t);
  }
  // A closed path visits its first point twice, so the closing stretch gets its own end vertices
  // with u at the full length. A unit square ends at 4 (times uvScale) instead of falling back to
  // 0.
  const std::size_t loops = closedPath ? n + 1 : n;
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    // Smooth across gentle bends of the profile, sharp at hard corners.
    auto normalAt = [&](std::size_t end) {
      // For the first segment k - 1 wraps round, but hasOther is then false and the index is not
      // used.
      const std::size_t other = end == k ? k - 1 : k + 1;
      const bool hasOther = end == k ? k > 0 : k + 1 < segNormal.size();
      // 0.7 is the cosine of about 45.6 degrees: a joint that bends less shares one averaged
      // normal. Since each segment adds its own vertices, a sharper joint can hold two normals at
      // one place.
      if (hasOther && glm::dot(segNormal[k], segNormal[other]) > 0.7f)
        return glm::normalize(segNormal[k] + segNormal[other]);
      return segNormal[k];
    };
    const glm::vec2 n0 = normalAt(k);
    const glm::vec2 n1 = normalAt(k + 1);
    const std::uint32_t first = b.size();
    for (std::size_t i = 0; i < loops; ++i) {
      const std::size_t p = i % n;
      const glm::vec3 l = left[p];
      // The mitred vector is longer than 1 at corners; used as it is, it would tilt the normal
      // sideways there.
      const glm::vec3 ln = glm::normalize(l);
      const float u = (i == n ? along[n - 1] + glm::length(path[0] - path[n - 1]) : along[p]) * uvScale;
      for (std::size_t e : {k, k + 1}) {
        const glm::vec2 nn = e == k ? n0 : n1;
        const glm::vec3 pos = path[p] + l * profile[e].offset + glm::vec3(0, profile[e].height, 0);
        b.vertex(pos, glm::normalize(ln * nn.x + glm::vec3(0, nn.y, 0)), {u, profileV[e] * uvScale});
      }
    }
    for (std::size_t i = 0; i + 1 < loops; ++i) {
      const auto a = static_cast<std::uint32_t>(first + i * 2);
      b.quad(a, a + 2, a + 3, a + 1);
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> lathe(const std::vector<glm::vec2>& profile, int segments) {
  MeshBuilder b;
  if (profile.size() < 2) return b.build();
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const glm::vec2 p0 = profile[k];
    const glm::vec2 p1 = profile[k + 1];
    // The profile runs toward +z; the outward normal leans back where the radius grows.
    const glm::vec2 t = p1 - p0;
    const std::uint32_t first = b.size();
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / segments;
      const float a = u * 2.0f * kPi;
      const glm::vec3 d(std::cos(a), std::sin(a), 0.0f);
      // A constant radius gives d itself; a radius growing by 1 over a length of 1 leans the
      // normal 45 degrees toward -z. Running the profile the other way would turn the normals
      // inward. Neighbouring segments share no vertices, so the joints stay sharp.
      const glm::vec3 normal = glm::normalize(d * t.y - glm::vec3(0, 0, t.x));
      b.vertex(d * p0.x + glm::vec3(0, 0, p0.y), normal, {u, p0.y});
      b.vertex(d * p1.x + glm::vec3(0, 0, p1.y), normal, {u, p1.y});
    }
    for (int j = 0; j < segments; ++j) {
      const auto a = static_cast<std::uint32_t>(first + j * 2);
      b.quad(a, a + 2, a + 3, a + 1);
    }
  }
  return b.build();
}

std::shared_ptr<Mesh> line(float y) {
  const glm::vec3 left(-1, 0, 0), right(1, 0, 0);
  // Both vertices at each end share one point, so the triangles have no area until widened and
  // MeshBuilder could not tell their facing. The indices are therefore written out by hand.
  std::vector<Vertex> vertices = {
      {{0, y, 0}, left, {0, 0}}, {{0, y, 0}, right, {1, 0}}, {{0, y, 1}, right, {1, 1}}, {{0, y, 1}, left, {0, 1}}};
  // Wound as the quad (-x, 0), (+x, 0), (+x, 1), (-x, 1) facing +y is.
  return std::make_shared<Mesh>(std::move(vertices), std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
}

std::shared_ptr<Mesh> convexPolygon(const std::vector<glm::vec2>& points, float y, float uvScale) {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  for (const glm::vec2& p : points) b.vertex({p.x, y, p.y}, up, p * uvScale);
  // A fan from the first point, which stays inside the outline only if it is convex. Five points
  // give three triangles, fewer than three points none.
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) b.triangle(0, i, i + 1);
  return b.build();
}

}  // namespace baize::shapes
