// Procedural meshes: every shape faces its normals, and the ball's picture wraps the way the
// ball skins are drawn.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "platform/render/mesh_shapes.h"

namespace baize {
namespace {

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
};

class ShapeFacing : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeFacing, EveryTriangleFacesItsNormals) {
  const auto mesh = GetParam().make();
  ASSERT_GT(mesh->triangleCount(), 0u);
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const Vertex& a = v[idx[i]];
    const Vertex& b = v[idx[i + 1]];
    const Vertex& c = v[idx[i + 2]];
    const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(facing) < 1e-9f) continue;
    EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << GetParam().name << " triangle " << i / 3;
  }
}

const std::vector<glm::vec3> kSquare = {{2, 0, 2}, {2, 0, -2}, {-2, 0, -2}, {-2, 0, 2}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeFacing,
    ::testing::Values(ShapeCase{"sphere", [] { return shapes::sphere(0.5f, 16, 8); }},
                      ShapeCase{"box",
                                [] {
                                  return shapes::box({1, 2, 3});
                                }},
                      ShapeCase{"cylinder", [] { return shapes::cylinder(1, 0, 2, 12, true); }},
                      ShapeCase{"ring", [] { return shapes::ring(1, 2, 0, 30, 200, 12); }},
                      ShapeCase{"innerWall", [] { return shapes::innerWall(1, 1, -1, 0, 180, 12); }},
                      ShapeCase{"extrude",
                                [] {
                                  return shapes::extrude({{0, 1}, {0.3f, 0.9f}, {0.3f, 0}}, kSquare, true);
                                }},
                      ShapeCase{"lathe",
                                [] {
                                  return shapes::lathe({{0, -3}, {0.3f, -3}, {0.2f, 0}, {0, 0}});
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallMesh, ThePictureStartsAtPlusZAndTurnsTowardPlusX) {
  const auto ball = shapes::sphere(0.5f, 48, 24);
  auto uvAt = [&](const glm::vec3& direction) {
    for (const Vertex& v : ball->vertices()) {
      if (glm::length(v.normal - direction) < 1e-4f) return v.uv;
    }
    ADD_FAILURE() << "no vertex facing that way";
    return glm::vec2(-1);
  };
  EXPECT_NEAR(uvAt({0, 0, 1}).x, 0.0f, 1e-5f);
  EXPECT_NEAR(uvAt({0, 0, 1}).y, 0.5f, 1e-5f);
  EXPECT_NEAR(uvAt({1, 0, 0}).x, 0.25f, 1e-5f);
  EXPECT_NEAR(uvAt({0, 0, -1}).x, 0.5f, 1e-5f);
  EXPECT_NEAR(uvAt({0, 1, 0}).y, 0.0f, 1e-5f) << "north pole at the top of the picture";
  EXPECT_EQ(ball->boundsMax(), glm::vec3(0.5f, 0.5f, 0.5f));
}

TEST(Extrusion, AClosedLoopKeepsItsWidthRoundTheCorners) {
  const auto mesh = shapes::extrude({{0, 0}, {1, 0}}, kSquare, true);
  // Every swept point lies one unit outside the square, corners included (mitred).
  for (const Vertex& v : mesh->vertices()) {
    const float outside = std::max(std::abs(v.position.x), std::abs(v.position.z)) - 2.0f;
    EXPECT_TRUE(std::abs(outside) < 1e-4f || std::abs(outside - 1.0f) < 1e-4f) << outside;
  }
}

}  // namespace
}  // namespace baize
