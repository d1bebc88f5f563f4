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

// On disable, reads a component of another node through a handle, noting whether it was still
// there.
class Watcher : public Component {
 public:
  explicit Watcher(Journal& journal) : journal_(journal) {}
  std::string_view typeName() const override { return "Watcher"; }
  Handle<RecordingBehaviour> watched;

 protected:
  void onDisable() override { journal_.push_back(watched ? "watched there" : "watched gone"); }

 private:
  Journal& journal_;
};

TEST(Lifecycle, TearingDownTheSceneDisablesEveryNodeBeforeDestroyingAny) {
  Journal j;
  {
    HeadlessApp app;
    Node& early = app.scene().createNode("early");
    auto& watcher = early.addComponent<Watcher>(j);
    // Made later, so the last to be freed first when the scene goes.
    Node& late = app.scene().createNode("late");
    watcher.watched = &late.addComponent<RecordingBehaviour>(j, "late");
    app.step();
    j.clear();
  }
  EXPECT_EQ(j, (Journal{"watched there", "late:disable", "late:destroy"}));
}

TEST(Lifecycle, AHandleReadsNullOnceItsComponentIsDestroyed) {
  Journal j;
  HeadlessApp app;
  auto& watcher = app.scene().createNode("watcher").addComponent<Watcher>(j);
  Node& other = app.scene().createNode("other");
  auto& watched = other.addComponent<RecordingBehaviour>(j, "other");
  watcher.watched = &watched;
  EXPECT_EQ(watcher.watched.get(), &watched);
  app.scene().destroy(other);
  app.step();
  EXPECT_EQ(watcher.watched.get(), nullptr);
  j.clear();
  watcher.setEnabled(false);
  EXPECT_EQ(j, (Journal{"watched gone"}));
}

TEST(Lifecycle, NodesDestroyedTogetherMayNestAndAreAllDisabledFirst) {
  Journal j;
  HeadlessApp app;
  Node& outer = app.scene().createNode("outer");
  outer.addComponent<RecordingBehaviour>(j, "outer");
  Node& inner = outer.createChild("inner");
  inner.addComponent<RecordingBehaviour>(j, "inner");
  Node& apart = app.scene().createNode("apart");
  apart.addComponent<RecordingBehaviour>(j, "apart");
  app.step();
  j.clear();
  // The inner node is named as well as its parent: it goes once, with it.
  app.scene().destroyImmediate(std::vector<Node*>{&outer, &inner, &apart});
  EXPECT_EQ(app.scene().root().childCount(), 0u);
  EXPECT_EQ(j, (Journal{"outer:disable", "inner:disable", "apart:disable", "apart:destroy", "inner:destroy",
                        "outer:destroy"}));
}

TEST(LifecycleDeathTest, AComponentOfASceneWithoutAnEngineStopsInsteadOfHandingOutNone) {
  Journal j;
  Scene scene;
  RecordingBehaviour& b = scene.createNode("n").addComponent<RecordingBehaviour>(j, "a");
  EXPECT_DEATH(b.engine(), "scene that has none");
}

}  // namespace
}  // namespace baize
