// The demo break until every ball stands, stepped by the game's physics world and by Bullet alone
// with the same bodies, step and sub-steps.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/physics_demo.h"

namespace baize {
namespace {

using namespace demo_table;

constexpr int kMaxSteps = 3000;

// Both counters come from the total steps over all iterations: "steps" is that total divided by
// the iterations, and "us_per_step" is an inverted rate, the timed seconds divided by the total.
// For example, 500 steps in 0.01 s give 20 microseconds a step.
void reportSteps(benchmark::State& state, std::int64_t steps) {
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  state.counters["us_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
}

// The game's wrapper: behaviours damp the balls, the world sub-steps, syncs nodes and sends events.
void BM_PhysicsBreakWrapper(benchmark::State& state) {
  const float speed = static_cast<float>(state.range(0));
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    PhysicsDemo demo = buildPhysicsDemo(engine->scene);
    engine->scene.runStarts();
    // The shot has to be set before the loop: the standing test runs ahead of the first step, so
    // balls at rest would end the loop with no steps counted.
    demo.bodies[0]->setVelocity({0, 0, speed});
    state.ResumeTiming();
    for (int i = 0; i < kMaxSteps && !demoBallsStanding(demo); ++i, ++steps) {
      engine->scene.runFixedUpdate();
      engine->physics.step();
    }
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  reportSteps(state, steps);
}
BENCHMARK(BM_PhysicsBreakWrapper)->Arg(80)->Unit(benchmark::kMillisecond);

// Bullet on its own: the same bed, cushions, balls and solver settings, the bed kept away from the
// balls by masks.
struct RawTable {
  // The world is handed the addresses of these four parts, so they are declared ahead of it: they
  // are built first and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btSphereShape ball{kBallRadius};
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<std::unique_ptr<btRigidBody>> balls;

  explicit RawTable(const PhysicsDemo& demo, Scene& scene) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // With the threshold at zero, overlaps are pushed apart by a separate impulse, which adds no
    // speed to the balls.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    for (const char* name : {"bed", "cushionLeft", "cushionRight", "cushionTop", "cushionBottom"}) {
      const Node* node = scene.find(name);
      const glm::vec3 size = node->getComponent<BoxCollider>()->size();
      const PhysicsMaterial m = node->getComponent<BoxCollider>()->material();
      // Bullet takes half extents, hence the 0.5: a side of 2 becomes 1.
      boxes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
      // Zero mass makes the body static.
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, boxes.back().get());
      info.m_friction = m.friction;
      info.m_restitution = m.restitution;
      auto body = std::make_unique<btRigidBody>(info);
      const glm::vec3 p = node->position();
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setContactProcessingThreshold(0);
      const bool bed = std::string_view(name) == "bed";
      // A pair collides only if each one's mask holds the other's group. Balls are group 1 with
      // mask 3, so they meet each other and the cushions (group 2, mask 1), but not the bed (group
      // 4, mask 0).
      world.addRigidBody(body.get(), bed ? 4 : 2, bed ? 0 : 1);
      statics.push_back(std::move(body));
    }
    for (const RigidBody* source : demo.bodies) {
      btVector3 inertia;
      ball.calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ball, inertia);
      const PhysicsMaterial m = source->colliders()[0]->material();
      info.m_friction = m.friction;
      info.m_restitution = m.restitution;
      auto body = std::make_unique<btRigidBody>(info);
      const glm::vec3 p = source->position();
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // No vertical movement: the bed does not collide, so gravity would otherwise pull the balls
      // down through it.
      body->setLinearFactor(btVector3(1, 0, 1));
      body->setActivationState(DISABLE_DEACTIVATION);
      // A sphere's inertia is the same about every axis, so the gyroscopic term would be nothing
      // but extra work.
      body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      body->setContactProcessingThreshold(0);
      // A ball that moves more than a quarter of its radius in one sub-step is swept as a slightly
      // smaller sphere, so that a fast break does not jump through a ball or cushion.
      body->setCcdMotionThreshold(kBallRadius * 0.25f);
      body->setCcdSweptSphereRadius(kBallRadius * 0.98f);
      world.addRigidBody(body.get(), 1, 1 | 2);
      balls.push_back(std::move(body));
    }
  }

  bool standing() const {
    for (const auto& b : balls) {
      if (b->getLinearVelocity().length() >= kStandingSpeed) return false;
    }
    return true;
  }

  // Runs once per whole step, before the sub-steps, with the factor picked by the speed on entry:
  // 80 becomes 79.44, 3 becomes 2.97 and 1 becomes 0.96. The last band also snaps a ball below the
  // standing speed to zero, since multiplying alone would never stop it.
  void damp() {
    for (const auto& b : balls) {
      const btVector3 v = b->getLinearVelocity();
      const float s = v.length();
      if (s > 4) {
        b->setLinearVelocity(v * 0.993f);
      } else if (s > 2) {
        b->setLinearVelocity(v * 0.99f);
      } else if (s > 0) {
        b->setLinearVelocity(v * 0.96f);
        if (b->getLinearVelocity().length() < kStandingSpeed) b->setLinearVelocity(btVector3(0, 0, 0));
      }
    }
  }
};

void BM_PhysicsBreakRawBullet(benchmark::State& state) {
  const float speed = static_cast<float>(state.range(0));
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    PhysicsDemo demo = buildPhysicsDemo(engine->scene);
    // The demo only supplies positions and materials here and is never stepped; the bodies are
    // copied in order, so ball 0 is the same ball that the wrapper's break strikes.
    auto table = std::make_unique<RawTable>(demo, engine->scene);
    table->balls[0]->setLinearVelocity(btVector3(0, 0, speed));
    state.ResumeTiming();
    for (int i = 0; i < kMaxSteps && !table->standing(); ++i, ++steps) {
      table->damp();
      table->world.stepSimulation(Time::fixedDeltaTime, 4, Time::fixedDeltaTime / 4);
    }
    state.PauseTiming();
    table.reset();
    engine.reset();
    state.ResumeTiming();
  }
  reportSteps(state, steps);
}
BENCHMARK(BM_PhysicsBreakRawBullet)->Arg(80)->Unit(benchmark::kMillisecond);

// The aiming guide's cast, once a frame: from the cue ball up the table into the rack.
void BM_PhysicsGuideCast(benchmark::State& state) {
  Engine engine;
  PhysicsDemo demo = buildPhysicsDemo(engine.scene);
  engine.physics.step();
  const glm::vec3 origin = demo.cueBall->position();
  CastHit hit;
  float heading = 0;
  for (auto _ : state) {
    // Sweeps about 17 degrees to either side in steps of 0.001 radians, then jumps back to -0.3,
    // so the casts do not all repeat one path.
    heading = heading > 0.3f ? -0.3f : heading + 0.001f;
    const bool found = engine.physics.sphereCast(origin, 0.49f, {std::sin(heading), 0, std::cos(heading)}, hit, 100,
                                                 (1u << kBallLayer) | (1u << kCushionLayer));
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PhysicsGuideCast);

}  // namespace
}  // namespace baize
