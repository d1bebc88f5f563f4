// The application around the game: which addresses leave it, quitting, the loading scene handing
// over to the game scene when allowed, and where a game's saves go.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/app_services.h"
#include "support/headless_app.h"
#include "support/recording_behaviour.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::HeadlessApp;
using testing::LogLines;
using testing::RecordingBehaviour;

// These tests drive AppServices inside a headless app whose frames are stepped by hand, so the
// moment a change shows can be pinned to a frame. Addresses go through openUrl, which either
// refuses them with a log line or passes them to an opener. A scene load has two halves: the
// registered function prepares and returns a SceneActivation, which builds the nodes later, once
// the load is allowed to activate. The last test reopens a store file from a second app to show
// that its values outlive the first.
TEST(OpenUrl, OnlyWebAddressesAndThePhonesOwnStoreLeaveTheGame) {
  struct Case {
    DevicePlatform platform;
    const char* url;
    bool opens;
  };
  // The scheme is matched whatever its case, and an address with a space, a line break or nothing
  // after the scheme is refused. A store scheme opens only on its own platform, so market: passes
  // on Android but not on iOS.
  const Case cases[] = {
      {DevicePlatform::Desktop, "https://example.org/games/baize", true},
      {DevicePlatform::Desktop, "HTTP://example.org/", true},
      {DevicePlatform::Desktop, "market://details?id=org.example.game", false},
      {DevicePlatform::Desktop, "javascript:alert(1)", false},
      {DevicePlatform::Desktop, "file:///etc/passwd", false},
      {DevicePlatform::Desktop, "https://example.org/a b", false},
      {DevicePlatform::Desktop, "https://example.org/\n--flag", false},
      {DevicePlatform::Desktop, "https://", false},
      {DevicePlatform::Desktop, "", false},
      {DevicePlatform::Android, "market://details?id=org.example.game", true},
      {DevicePlatform::Android, "itms-apps://apps.example.org/app/id1", false},
      {DevicePlatform::IOS, "itms-apps://apps.example.org/app/id1", true},
      {DevicePlatform::IOS, "market://details?id=org.example.game", false},
      {DevicePlatform::IOS, "https://example.org", true},
  };
  HeadlessApp app;
  for (const Case& c : cases) {
    // The platform is fixed at construction, so each case gets its own services over the one
    // shared engine.
    AppServices services(app.engine(), c.platform);
    std::vector<std::string> opened;
    // This opener records the address and reports success, so a false result from openUrl comes
    // from the address check, and a refused address must leave `opened` empty.
    services.setUrlOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    LogLines log;
    EXPECT_EQ(services.openUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(log.contains("refused"), !c.opens) << c.url;
  }
}

TEST(OpenUrl, AHeadlessRunOpensNoBrowserAndSaysWhatItWouldOpen) {
  HeadlessApp app;
  LogLines log;
  // With no opener set, a headless run still returns true, so callers see the same result as if a
  // browser had opened.
  EXPECT_TRUE(app.engine().app.openUrl("https://example.org/more-games"));
  EXPECT_TRUE(log.contains("would open https://example.org/more-games")) << log.all();
}

TEST(Application, QuittingEndsTheMainLoopAfterTheFrame) {
  HeadlessApp app;
  app.engine().app.quit();
  // The request comes before the loop starts, yet one of the 100 allowed frames still runs in
  // full, because quitting takes effect after a frame.
  app.loop().run(100);
  EXPECT_EQ(app.time().frameCount, 1);
}

TEST(Application, TheGameSceneLoadsInTheBackgroundAndWaitsToBeLetIn) {
  // The journal outlives the app: its behaviour still writes to it while the scene is torn down.
  std::vector<std::string> journal;
  HeadlessApp app;
  AppServices& services = app.engine().app;
  app.scene().createNode("LoadingCanvas");
  const auto mainThread = std::this_thread::get_id();
  // Headless frames take no wall time, so the preparation runs in a frame's service step, before
  // the scene is let in; a windowed run prepares it on a worker.
  bool prepared = false;
  bool builtOnTheMainThread = false;
  services.registerScene("Main", [&] {
    prepared = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // reading the scene's files
    // Nodes are created only in this inner function, since it is the half that runs on the main
    // thread. It captures locals by reference, so they must outlive the load.
    return SceneActivation([&](Engine& engine) {
      builtOnTheMainThread = std::this_thread::get_id() == mainThread;
      engine.scene.createNode("cueBall").addComponent<RecordingBehaviour>(journal, "cueBall");
      return true;
    });
  });

  auto load = services.loadSceneAsync("Main");
  // This must be cleared before the first step, or the scene could switch as soon as it is
  // prepared.
  load->allowSceneActivation = false;
  // The short sleep gives preparation wall time whichever thread it uses, and the frame limit
  // keeps a stuck load from hanging the test.
  for (int frame = 0; frame < 2000 && load->progress() < 0.9f; ++frame) {
    app.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Progress rests at 0.9 while a prepared scene waits for permission; the 30 further frames must
  // not move it on.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  app.step(30);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(app.scene().find("LoadingCanvas"));
  EXPECT_FALSE(app.scene().find("cueBall"));

  load->allowSceneActivation = true;
  // One frame is enough to build the new scene, remove the old one's nodes and mark the load done.
  app.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_FALSE(app.scene().find("LoadingCanvas"));
  EXPECT_TRUE(app.scene().find("cueBall"));
  EXPECT_EQ(services.activeScene(), "Main");
  EXPECT_TRUE(prepared);
  EXPECT_TRUE(builtOnTheMainThread);
  // Started in the frame it was let in, before that frame is drawn; updated from the next one.
  EXPECT_EQ(journal, (std::vector<std::string>{"cueBall:awake", "cueBall:enable", "cueBall:start"}));
  app.step();
  EXPECT_EQ(journal.back(), "cueBall:update");
}

TEST(Application, LoadingASceneThatDoesNotExistFailsAndLeavesTheCurrentOne) {
  HeadlessApp app;
  app.scene().createNode("LoadingCanvas");
  LogLines log;
  auto load = app.engine().app.loadSceneAsync("Mian");
  app.step(3);
  // A failed load also counts as done, so a caller waiting on isDone() must check failed() before
  // relying on the new scene.
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_TRUE(app.scene().find("LoadingCanvas"));
  EXPECT_TRUE(log.contains("\"Mian\"")) << log.all();
}

TEST(Application, ATestGameKeepsItsSavesInMemoryAndAGivenFileHoldsThem) {
  {
    HeadlessApp app;
    EXPECT_TRUE(app.engine().store.path().empty());
    EXPECT_TRUE(app.engine().store.setInt("startupCounter", 1));
  }
  // Declared ahead of both apps that keep their store in it, so it is destroyed after them.
  testing::TempDir dir;
  {
    EngineOptions options;
    // Nothing here creates the saves folder, so opening the store has to make it.
    options.storePath = dir / "saves" / "baize.db";
    HeadlessApp app(options);
    EXPECT_EQ(app.engine().store.path(), options.storePath);
    EXPECT_TRUE(app.engine().store.setInt("startupCounter", 2));
  }
  EngineOptions options;
  options.storePath = dir / "saves" / "baize.db";
  HeadlessApp app(options);
  // The first app's scope has closed by now, and 2 rather than the 1 written to the in-memory
  // store shows that the value came from the file.
  EXPECT_EQ(app.engine().store.getInt("startupCounter"), 2);
}

}  // namespace
}  // namespace baize
