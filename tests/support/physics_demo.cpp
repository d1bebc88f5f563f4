// The physics demo table: geometry, rack and per-step ball damping.
#include "support/physics_demo.h"

#include <bit>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"

namespace baize {

using namespace demo_table;

namespace {

constexpr PhysicsMaterial kBallMaterial{0.05f, 0.95f};
constexpr PhysicsMaterial kCushionMaterial{0.2f, 0.8f};
constexpr PhysicsMaterial kBedMaterial{0.2f, 0.0f};

void addBox(Scene& scene, const std::string& name, const std::string& tag, int layer, const glm::vec3& center,
            const glm::vec3& size, const PhysicsMaterial& material) {
  Node& node = scene.createNode(name);
  node.setTag(tag);
  node.setLayer(layer);
  node.setPosition(center);
  node.addComponent<BoxCollider>(size).setMaterial(material);
}

}  // namespace

// The body is looked up once; until this has run, or on a node without a body, fixedUpdate does
// nothing.
void DemoBallDamping::start() { body_ = node().getComponent<RigidBody>(); }

void DemoBallDamping::fixedUpdate() {
  if (!body_ || body_->isKinematic()) return;
  const glm::vec3 v = body_->velocity();
  const float speed = glm::length(v);
  // The bounds are strict, so a speed of exactly 4 falls in the middle band and exactly 2 in the
  // slowest one.
  if (speed > 4) {
    body_->setVelocity(v * 0.993f);
  } else if (speed > 2) {
    body_->setVelocity(v * 0.99f);
  } else if (speed > 0) {
    const glm::vec3 slowed = v * 0.96f;
    // Scaling alone would never reach zero, so a ball slowed below the standing speed is stopped
    // outright: 0.104 becomes 0.0998 and is zeroed, while 0.11 becomes 0.1056 and rolls on.
    body_->setVelocity(glm::length(slowed) < kStandingSpeed ? glm::vec3(0.0f) : slowed);
  }
}

Node& addDemoBall(Scene& scene, const std::string& name, const glm::vec3& position) {
  Node& ball = scene.createNode(name);
  ball.setLayer(kBallLayer);
  if (name != "cueBall") ball.setTag("ballTag");
  ball.setPosition(position);
  ball.addComponent<SphereCollider>(kBallRadius).setMaterial(kBallMaterial);
  RigidBody& body = ball.addComponent<RigidBody>();
  body.setConstraints(constraint::kFreezePositionY);
  ball.addComponent<DemoBallDamping>();
  return ball;
}

PhysicsDemo buildPhysicsDemo(Scene& scene) {
  constexpr float kCushionHeight = 2.0f;
  constexpr float kThickness = 2.0f;
  // With the centre at 13.95 and a radius of 0.5 the bed's surface is at 13.45. The bed box is 1
  // thick, so its centre lies half a unit lower, at 12.95.
  const float bedTop = kBallHeight - kBallRadius;
  addBox(scene, "bed", "Untagged", kBedLayer, {0, bedTop - 0.5f, 0},
         {2 * kHalfWidth + 2 * kThickness, 1.0f, 2 * kHalfLength + 2 * kThickness}, kBedMaterial);
  // The cushions stand on the bed and reach from 13.45 to 15.45, so a ball's centre at 13.95 meets
  // their upright face and not an edge.
  const float cushionY = bedTop + kCushionHeight / 2;
  const float longSide = 2 * kHalfLength + 2 * kThickness;
  const float shortSide = 2 * kHalfWidth;
  // Each cushion's centre is set back by half its thickness, which keeps the inner face on the
  // table's limit: centred at x = -13 and 2 thick, this one ends at -12. The long sides run past
  // the ends by one thickness, closing the corners, and the short ones fit between them.
  addBox(scene, "cushionLeft", "colSideTag", kCushionLayer, {-kHalfWidth - kThickness / 2, cushionY, 0},
         {kThickness, kCushionHeight, longSide}, kCushionMaterial);
  addBox(scene, "cushionRight", "colSideTag", kCushionLayer, {kHalfWidth + kThickness / 2, cushionY, 0},
         {kThickness, kCushionHeight, longSide}, kCushionMaterial);
  addBox(scene, "cushionTop", "colSideEndTag", kCushionLayer, {0, cushionY, kHalfLength + kThickness / 2},
         {shortSide, kCushionHeight, kThickness}, kCushionMaterial);
  addBox(scene, "cushionBottom", "colSideEndTag", kCushionLayer, {0, cushionY, -kHalfLength - kThickness / 2},
         {shortSide, kCushionHeight, kThickness}, kCushionMaterial);

  PhysicsDemo demo;
  demo.cueBall = &addDemoBall(scene, "cueBall", kCueBallStart);
  demo.balls.push_back(demo.cueBall);
  // Rows of 1 to 5 balls away from the cue ball, each ball touching its neighbours.
  const float diameter = 2 * kBallRadius;
  // Neighbours in adjacent rows are 0.5 apart across and 0.866 apart along the table, which makes
  // their centres exactly one diameter apart.
  const float rowStep = diameter * std::sqrt(3.0f) / 2;
  int number = 1;
  for (int row = 0; row < 5; ++row) {
    for (int i = 0; i <= row; ++i) {
      // Dividing by 2.0f keeps the half steps that centre a row: row 1 gives x = -0.5 and 0.5, row
      // 2 gives -1, 0 and 1. Ball 1 is at the apex and the last row lies at z = 15.46.
      const glm::vec3 at = kRackApex + glm::vec3((i - row / 2.0f) * diameter, 0, row * rowStep);
      demo.balls.push_back(&addDemoBall(scene, std::to_string(number++), at));
    }
  }
  // Bodies keep the order of the balls, so one index serves both lists. Both hold plain pointers
  // into the scene and must not be used once its nodes are gone.
  for (Node* ball : demo.balls) demo.bodies.push_back(ball->getComponent<RigidBody>());
  return demo;
}

bool demoBallsStanding(const PhysicsDemo& demo) {
  for (const RigidBody* body : demo.bodies) {
    // The comparison matches the damping, which zeroes speeds below the limit, so a ball at
    // exactly 0.1 still counts as moving.
    if (glm::length(body->velocity()) >= kStandingSpeed) return false;
  }
  return true;
}

std::uint64_t demoStateHash(const PhysicsDemo& demo) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the bits of every float
  auto mix = [&h](float f) {
    h ^= std::bit_cast<std::uint32_t>(f);
    h *= 1099511628211ull;
  };
  // The order of balls and components is part of the result, so only runs that built their balls
  // in the same order can be compared. Bits are mixed rather than values, so even a last-digit
  // rounding difference changes the input.
  for (const RigidBody* body : demo.bodies) {
    const glm::vec3 p = body->position();
    const glm::vec3 v = body->velocity();
    for (int i = 0; i < 3; ++i) {
      mix(p[i]);
      mix(v[i]);
    }
  }
  return h;
}

}  // namespace baize
