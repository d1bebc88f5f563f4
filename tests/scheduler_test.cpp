// Calls by name in game time, and routines over frames.
#include <gtest/gtest.h>

#include "support/headless_app.h"
#include "support/recording_behaviour.h"

namespace baize {
namespace {

using testing::HeadlessApp;
using testing::RecordingBehaviour;
using Journal = std::vector<std::string>;

// b's initialiser uses both members above it, so journal and app have to be declared first, in
// this order.
struct SchedulerFixture : ::testing::Test {
  Journal journal;  // outlives the app, whose teardown still records
  HeadlessApp app;
  RecordingBehaviour& b = app.scene().createNode("n").addComponent<RecordingBehaviour>(journal, "b");

  // Counts exact matches only: the behaviour was given the label "b", so an invoked "doToss" is
  // looked up as "b:doToss".
  int count(const std::string& name) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), "b:" + name));
  }
  void SetUp() override {
    // One frame runs first so that whatever b records while starting up is cleared and each test
    // begins with an empty journal.
    app.step();
    journal.clear();
  }
};

TEST_F(SchedulerFixture, DelayedCallRunsOnceWhenItsGameTimeComes) {
  b.invoke("doToss", 0.5f);
  EXPECT_TRUE(b.isInvoking("doToss"));
  // The two runs end at 0.45 and 0.55, either side of the 0.5 delay, so neither check depends on
  // which frame lands on the due time.
  app.runFor(0.45);
  EXPECT_EQ(count("doToss"), 0);
  app.runFor(0.1);
  EXPECT_EQ(count("doToss"), 1);
  EXPECT_FALSE(b.isInvoking("doToss"));
  app.runFor(1.0);
  EXPECT_EQ(count("doToss"), 1);
}

TEST_F(SchedulerFixture, PausedGameTimeHoldsDelayedCallsButNotZeroDelays) {
  app.time().timeScale = 0;
  b.invoke("later", 0.1f);
  b.invoke("now", 0.0f);
  app.step();
  EXPECT_EQ(count("now"), 1);
  app.runFor(2.0);
  EXPECT_EQ(count("later"), 0);
  app.time().timeScale = 1;
  app.runFor(0.2);
  EXPECT_EQ(count("later"), 1);
}

// A behaviour that schedules from inside its own update and its own invoked calls.
class Chain : public Behaviour {
 public:
  std::string_view typeName() const override { return "Chain"; }
  std::vector<std::pair<std::string, std::uint64_t>> ran;
  bool fire = false;
  void runInvoked(const std::string& name) override {
    ran.emplace_back(name, engine().time.frameCount);
    // Only "first" schedules anything, so the chain ends after two calls.
    if (name == "first") invoke("second", 0);
  }

 protected:
  void update() override {
    if (fire) invoke("first", 0);
    // Cleared in the same update, so one setting of the flag starts one chain however many frames
    // follow.
    fire = false;
  }
};

TEST(Scheduler, ZeroDelayRunsAfterTheCallingOperationInTheSameFrame) {
  HeadlessApp app;
  auto& c = app.scene().createNode("c").addComponent<Chain>();
  app.step();
  c.fire = true;
  app.step();
  const auto frame = app.time().frameCount;
  // An assertion that returns, because the lines below index both entries. A second call that
  // slipped to the next frame would leave just one here.
  ASSERT_EQ(c.ran.size(), 2u);
  EXPECT_EQ(c.ran[0], std::make_pair(std::string("first"), frame));
  EXPECT_EQ(c.ran[1], std::make_pair(std::string("second"), frame));
}

TEST_F(SchedulerFixture, RepeatShorterThanAFrameRunsOncePerFrame) {
  b.invokeRepeating("tick", 0, 0.001f);
  app.step(10);
  EXPECT_EQ(count("tick"), 10);
}

TEST_F(SchedulerFixture, RepeatKeepsItsPeriodInGameTime) {
  b.invokeRepeating("tick", 0.25f, 0.5f);
  app.runFor(2.0);  // 0.25, 0.75, 1.25, 1.75
  EXPECT_EQ(count("tick"), 4);
}

TEST_F(SchedulerFixture, CancelByNameLeavesTheOthersAndCancelAllClearsThem) {
  b.invoke("a", 0.1f);
  // Two pending calls share a name, and cancelling by name has to drop both. The isInvoking check
  // covers this one, since the 0.15 run ends before its 0.2 is due.
  b.invoke("a", 0.2f);
  b.invoke("b", 0.1f);
  b.invokeRepeating("c", 0.1f, 0.1f);
  b.cancelInvoke("a");
  EXPECT_FALSE(b.isInvoking("a"));
  EXPECT_TRUE(b.isInvoking("b"));
  app.runFor(0.15);
  EXPECT_EQ(count("a"), 0);
  EXPECT_EQ(count("b"), 1);
  b.cancelInvoke();
  EXPECT_FALSE(b.isInvoking("c"));
  // The count so far is taken as the baseline, because what matters is that it no longer rises,
  // not how often "c" had already run.
  const int c = count("c");
  app.runFor(1.0);
  EXPECT_EQ(count("c"), c);
}

TEST_F(SchedulerFixture, CallsOfADestroyedBehaviourNeverRun) {
  b.invoke("late", 0.1f);
  app.scene().destroy(b.node());
  app.runFor(0.5);
  EXPECT_EQ(count("late"), 0);
}

TEST(Routines, TickOncePerFrameUntilDoneAndCanWaitForTheEndOfTheFrame) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  auto& owner = app.scene().createNode("n").addComponent<RecordingBehaviour>(j, "r");
  std::vector<std::string> steps;
  int n = 0;
  owner.startRoutine([&] {
    steps.push_back("tick" + std::to_string(n));
    // The calls return with n at 1, 2 and 3, so the third one is Done. Five steps leave frames to
    // spare in which a fourth tick would show.
    return ++n < 3 ? RoutineStep::NextFrame : RoutineStep::Done;
  });
  EXPECT_EQ(steps.size(), 1u);  // the first tick runs at once
  app.step(5);
  EXPECT_EQ(steps, (std::vector<std::string>{"tick0", "tick1", "tick2"}));

  int ends = 0;
  // With no owner, the returned id is the handle used to end the routine. Its own limit of 10 is
  // not reached here (1 at the start plus 2 frames is 3), so the later standstill comes from
  // stopRoutine.
  const RoutineId id = app.engine().scheduler.startRoutine(
      nullptr, [&] { return ++ends < 10 ? RoutineStep::EndOfFrame : RoutineStep::Done; });
  app.step(2);
  EXPECT_EQ(ends, 3);  // once at start, then at the end of each frame
  app.engine().scheduler.stopRoutine(id);
  app.step(2);
  EXPECT_EQ(ends, 3);
}

TEST(Routines, StopWhenTheOwnerIsDeactivated) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  auto& owner = app.scene().createNode("n").addComponent<RecordingBehaviour>(j, "r");
  int ticks = 0;
  owner.startRoutine([&] {
    ++ticks;
    return RoutineStep::NextFrame;
  });
  app.step(2);
  // One tick at the start and two frames make 3. The routine itself never returns Done, so only
  // the deactivation can keep the next two frames from adding more.
  owner.node().setActive(false);
  app.step(2);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace baize
