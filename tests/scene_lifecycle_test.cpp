// Behaviour lifecycle order and activity propagation, through the main loop.
#include <gtest/gtest.h>

#include "support/headless_app.h"
#include "support/recording_behaviour.h"

namespace baize {
namespace {

using testing::HeadlessApp;
using testing::RecordingBehaviour;
using Journal = std::vector<std::string>;

TEST(Lifecycle, AwakeAndEnableAtOnceThenStartBeforeTheFirstUpdates) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  Node& n = app.scene().createNode("n");
  n.addComponent<RecordingBehaviour>(j, "a");
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable"}));
  app.step(3);  // the first frame has no time step; two more of 1/60 s make a physics step
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:fixedUpdate"}));
}

TEST(Lifecycle, InactiveNodeDefersAwakeUntilActivated) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  Node& n = app.scene().createNode("n");
  n.setActive(false);
  auto& b = n.addComponent<RecordingBehaviour>(j, "a");
  app.step();
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(b.isActiveAndEnabled());
  n.setActive(true);
  app.step();
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:start", "a:update"}));
}

TEST(Lifecycle, DeactivatingAnAncestorDisablesTheSubtreeAndStopsUpdates) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  Node& top = app.scene().createNode("top");
  Node& mid = top.createChild("mid");
  Node& leaf = mid.createChild("leaf");
  auto& b = leaf.addComponent<RecordingBehaviour>(j, "leaf");
  mid.addComponent<RecordingBehaviour>(j, "mid");
  app.step();
  j.clear();

  top.setActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(leaf.activeSelf());
  EXPECT_EQ(j, (Journal{"mid:disable", "leaf:disable"}));
  const int updates = b.updates;
  app.step(3);
  EXPECT_EQ(b.updates, updates);

  // An inactive middle keeps the leaf inactive when the top comes back.
  mid.setActive(false);
  top.setActive(true);
  EXPECT_FALSE(leaf.activeInHierarchy());
  mid.setActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  EXPECT_EQ(j.back(), "leaf:enable");
}

TEST(Lifecycle, DisablingTheBehaviourItselfRunsDisableAndStartOnlyOnce) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  auto& b = app.scene().createNode("n").addComponent<RecordingBehaviour>(j, "a");
  app.step();
  b.setEnabled(false);
  b.setEnabled(true);
  app.step();
  EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:disable", "a:enable"}));
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrameWithDisableThenDestroy) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  Node& n = app.scene().createNode("n");
  n.addComponent<RecordingBehaviour>(j, "a");
  n.createChild("child").addComponent<RecordingBehaviour>(j, "c");
  app.step();
  j.clear();
  app.scene().destroy(n);
  EXPECT_NE(app.scene().find("n"), nullptr);
  app.step();
  EXPECT_EQ(app.scene().find("n"), nullptr);
  EXPECT_EQ(j, (Journal{"a:disable", "c:disable", "c:destroy", "a:destroy"}));
}

TEST(Lifecycle, ComponentsAreFoundByTypeAndByTypeName) {
  Journal j;  // outlives the app, whose teardown still records
  HeadlessApp app;
  Node& n = app.scene().createNode("n");
  auto& b = n.createChild("child").addComponent<RecordingBehaviour>(j, "a");
  EXPECT_EQ(n.getComponent<RecordingBehaviour>(), nullptr);
  EXPECT_EQ(n.getComponentInChildren<RecordingBehaviour>(), &b);
  EXPECT_EQ(n.find("child")->getComponent("RecordingBehaviour"), &b);
  EXPECT_EQ(n.find("child")->getComponent("Other"), nullptr);
  n.find("child")->setActive(false);
  EXPECT_EQ(n.getComponentInChildren<RecordingBehaviour>(), nullptr);
  EXPECT_EQ(n.getComponentInChildren<RecordingBehaviour>(true), &b);
}

TEST(LifecycleDeathTest, AComponentOfASceneWithoutAnEngineStopsInsteadOfHandingOutNone) {
  Journal j;
  Scene scene;
  RecordingBehaviour& b = scene.createNode("n").addComponent<RecordingBehaviour>(j, "a");
  EXPECT_DEATH(b.engine(), "scene that has none");
}

}  // namespace
}  // namespace baize
