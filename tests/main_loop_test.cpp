// Game time, the fixed physics step and the frame cap.
#include <gtest/gtest.h>

#include "support/headless_app.h"
#include "support/recording_behaviour.h"

namespace baize {
namespace {

using testing::HeadlessApp;

struct StepCase {
  double frameTime;
  float timeScale;
  int expectedSteps;
};

class FixedStepRate : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepRate, FiftyStepsPerSecondOfGameTime) {
  std::vector<std::string> j;  // outlives the app, whose teardown still records
  HeadlessApp app({}, GetParam().frameTime);
  int systemSteps = 0;
  app.engine().addFixedStepSystem([&] { ++systemSteps; });
  auto& b = app.scene().createNode("n").addComponent<testing::RecordingBehaviour>(j, "b");
  app.step();  // the first frame has no time step: there was no frame before it
  app.time().timeScale = GetParam().timeScale;
  app.runFor(1.0);
  EXPECT_EQ(systemSteps, GetParam().expectedSteps);
  EXPECT_EQ(b.fixedUpdates, GetParam().expectedSteps);
  EXPECT_NEAR(app.time().time, GetParam().timeScale * 1.0, 1e-6);
  EXPECT_NEAR(app.time().realtimeSinceStartup, 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStepRate,
                         ::testing::Values(StepCase{1.0 / 60, 1.0f, 50}, StepCase{1.0 / 30, 1.0f, 50},
                                           StepCase{1.0 / 144, 1.0f, 50}, StepCase{1.0 / 60, 0.5f, 25},
                                           StepCase{1.0 / 60, 0.0f, 0}));

TEST(MainLoop, ASlowFrameCannotPileUpPhysicsSteps) {
  HeadlessApp app({}, 2.0);  // a two-second hitch
  app.step(2);
  EXPECT_LE(app.loop().fixedStepsLastFrame(), MainLoop::kMaxFixedStepsPerFrame);
  EXPECT_FLOAT_EQ(app.time().deltaTime, MainLoop::kMaxDeltaTime);
  app.backend().setFrameTime(1.0 / 60);
  app.step(2);  // the frame already under way still lasts two seconds
  EXPECT_LE(app.loop().fixedStepsLastFrame(), 2);
}

TEST(MainLoop, UnscaledTimeKeepsRunningWhilePaused) {
  HeadlessApp app;
  app.step();
  app.time().timeScale = 0;
  app.step(30);
  EXPECT_FLOAT_EQ(app.time().deltaTime, 0.0f);
  EXPECT_NEAR(app.time().unscaledDeltaTime, 1.0 / 60, 1e-6);
  EXPECT_EQ(app.time().time, 0.0);
  EXPECT_EQ(app.time().frameCount, 31u);
}

TEST(MainLoop, QuitEndsTheRun) {
  HeadlessApp app;
  app.engine().scheduler.startRoutine(nullptr, [&] {
    if (app.time().frameCount == 5) app.engine().quit();
    return RoutineStep::NextFrame;
  });
  app.loop().run(100);
  EXPECT_EQ(app.time().frameCount, 5u);
}

}  // namespace
}  // namespace baize
