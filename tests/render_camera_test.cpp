// The camera's view and projection: world to screen, screen to ray, and a projection the game
// sets and blends.
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "support/headless_app.h"

namespace baize {
namespace {

// Each test gets a fresh headless app with a 1280 by 720 screen and a camera at (0, 10, -20)
// looking at the origin. The expected numbers in the tests follow from that pose and screen.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Node& node = app.scene().createNode("Camera");
    camera = &node.addComponent<Camera>();
    node.setPosition({0.0f, 10.0f, -20.0f});
    node.lookAt({0.0f, 0.0f, 0.0f});
  }
  testing::HeadlessApp app;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ThePointLookedAtIsInTheMiddleOfTheScreen) {
  const glm::vec3 p = camera->worldToScreenPoint({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(p.x, 640.0f, 1e-2f);
  EXPECT_NEAR(p.y, 360.0f, 1e-2f);
  // The z of a screen point is depth in world units. On the line of sight it equals the distance,
  // here the root of 500, about 22.36.
  EXPECT_NEAR(p.z, glm::length(glm::vec3(0, 10, -20)), 1e-3f);
}

TEST_F(CameraTest, RightAndUpInTheWorldAreRightAndUpOnTheScreen) {
  const glm::vec3 centre = camera->worldToScreenPoint({0, 0, 0});
  EXPECT_GT(camera->worldToScreenPoint({1, 0, 0}).x, centre.x);
  EXPECT_GT(camera->worldToScreenPoint({0, 1, 0}).y, centre.y);
  // This point is (0, -10, -10) from the camera, about -4.5 along the view direction, so depth
  // must keep its sign.
  EXPECT_LT(camera->worldToScreenPoint({0, 0, -30}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, AScreenPointsRayPassesThroughTheWorldPointSeenThere) {
  for (const glm::vec3 world : {glm::vec3(3, 0, 2), glm::vec3(-5, 1, 7), glm::vec3(0.5f, -2, -4)}) {
    const glm::vec3 screen = camera->worldToScreenPoint(world);
    const Ray ray = camera->screenPointToRay({screen.x, screen.y});
    const glm::vec3 toPoint = world - ray.origin;
    // The dot product gives the distance along the ray to the point nearest world only if the
    // direction has unit length, which is checked below.
    const glm::vec3 closest = ray.pointAt(glm::dot(toPoint, ray.direction));
    EXPECT_LT(glm::length(closest - world), 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  }
}

TEST_F(CameraTest, ViewportPointsRoundTrip) {
  const glm::vec3 world(2.0f, 1.0f, 3.0f);
  const glm::vec3 viewport = camera->worldToViewportPoint(world);
  const glm::vec3 back = camera->viewportToWorldPoint(viewport);
  EXPECT_LT(glm::length(back - world), 1e-3f);
}

TEST_F(CameraTest, ASetProjectionStaysAndBlendsElementwise) {
  const glm::mat4 perspective = camera->projectionMatrix();
  const glm::mat4 ortho = glm::ortho(-20.0f * 16 / 9, 20.0f * 16 / 9, -20.0f, 20.0f, 5.0f, 1000.0f);
  glm::mat4 half;
  for (int c = 0; c < 4; ++c) half[c] = (perspective[c] + ortho[c]) * 0.5f;
  camera->setProjectionMatrix(half);
  // A frame is run first to show that stepping does not put the camera's own projection back.
  app.step();
  EXPECT_EQ(camera->projectionMatrix(), half);
  camera->setProjectionMatrix(ortho);
  // An orthographic top view keeps sizes: one unit across is the same number of pixels anywhere.
  const float near = camera->worldToScreenPoint({1, 0, -5}).x - camera->worldToScreenPoint({0, 0, -5}).x;
  // The ortho box is about 71.1 units wide over 1280 pixels, so both spans should be about 18
  // pixels. In perspective the nearer one would be wider.
  const float far = camera->worldToScreenPoint({1, 0, 5}).x - camera->worldToScreenPoint({0, 0, 5}).x;
  EXPECT_NEAR(near, far, 1e-3f);
  camera->resetProjectionMatrix();
  EXPECT_EQ(camera->projectionMatrix(), perspective);
}

TEST_F(CameraTest, TheScreenSizeFollowsTheWindow) {
  EXPECT_EQ(camera->pixelSize(), glm::vec2(1280, 720));
  app.engine().screen = {1920, 1080};
  // No frame runs after the resize, so the new size must count at once: half of 1920 is 960.
  EXPECT_NEAR(camera->worldToScreenPoint({0, 0, 0}).x, 960.0f, 1e-2f);
}

}  // namespace
}  // namespace baize
