// The scheduler and the transform hierarchy at the sizes the game uses.
#include <benchmark/benchmark.h>

#include "platform/app/engine.h"
#include "platform/scene/behaviour.h"

namespace baize {
namespace {

class Target : public InvokeTarget {
 public:
  int runs = 0;
  void runInvoked(const std::string&) override { ++runs; }
};

// A frame's worth of scheduling: forty pending calls, a few due and re-armed each frame.
void BM_SchedulerFrame(benchmark::State& state) {
  Scheduler s;
  Target t;
  for (int i = 0; i < 40; ++i) s.invoke(t, "pending" + std::to_string(i), 1000.0f + i);
  double now = 0;
  std::uint64_t frame = 0;
  for (auto _ : state) {
    s.setNow(now);
    s.invoke(t, "aiSetAngle", 0.0f);
    s.invoke(t, "doToss", 0.01f);
    s.runDue(now, ++frame);
    now += 1.0 / 60;
  }
  benchmark::DoNotOptimize(t.runs);
}
BENCHMARK(BM_SchedulerFrame);

// World positions of 21 balls under two parents, each moved every frame, as the balls are.
void BM_TransformBalls(benchmark::State& state) {
  Scene scene;
  Node& parent = scene.createNode("ballsParent");
  Node& pool = parent.createChild("pool");
  std::vector<Node*> balls;
  for (int i = 1; i <= 21; ++i) {
    Node& b = pool.createChild(std::to_string(i));
    b.createChild("ballMesh");
    balls.push_back(&b);
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    glm::vec3 sum(0);
    for (Node* b : balls) {
      b->setPosition({x, 13.95f, -x});
      b->rotateWorld({2.0f, 0, -2.0f});
      sum += b->child(0)->position() + b->forward();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TransformBalls);

}  // namespace
}  // namespace baize
