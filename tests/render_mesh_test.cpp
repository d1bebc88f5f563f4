// Procedural meshes: every shape faces its normals, the ball's picture wraps the way the ball
// skins are drawn, and a mesh appended in place keeps true normals.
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

// A unit sphere appended after a box, stretched into an ellipsoid and moved: every vertex lands
// where the stretch puts it, its normal stays square to the stretched surface, and the triangles
// still index their own vertices.
TEST(MeshAppend, APartScaledAndMovedKeepsItsShapeAndTrueNormals) {
  const auto box = shapes::box({1, 1, 1});
  const auto sphere = shapes::sphere(1.0f, 12, 8);
  Mesh mesh(box->vertices(), box->indices());
  const glm::vec3 offset(5, -2, 1);
  const glm::vec3 scale(2, 1, 0.5f);
  mesh.append(*sphere, offset, scale);
  const std::size_t base = box->vertices().size();
  ASSERT_EQ(mesh.vertices().size(), base + sphere->vertices().size());
  for (std::size_t i = 0; i < sphere->vertices().size(); ++i) {
    const Vertex& v = mesh.vertices()[base + i];
    const glm::vec3 unit = sphere->vertices()[i].position;
    EXPECT_LT(glm::distance(v.position, offset + unit * scale), 1e-5f) << "vertex " << i;
    // On an ellipsoid the surface's normal runs along the point divided by the squared stretch.
    const glm::vec3 expected = glm::normalize((v.position - offset) / (scale * scale));
    EXPECT_GT(glm::dot(v.normal, expected), 0.9999f) << "vertex " << i;
  }
  for (std::size_t k = box->indices().size(); k < mesh.indices().size(); ++k) {
    EXPECT_GE(mesh.indices()[k], base);
  }
  // The bounds take in both: the stretched sphere reaches x 7 and z 1.5, the box y 1.
  EXPECT_LT(glm::distance(mesh.boundsMax(), glm::vec3(7, 1, 1.5f)), 1e-5f);
}

}  // namespace
}  // namespace baize
