// The start of the game: the loading scene fills its bar and lets the game's scene in at the main
// menu, keeping the interstitial manager; and the one-time registration with its form.
#include <gtest/gtest.h>

#include <set>

#include "core/main_script.h"
#include "platform/ui/image.h"
#include "scene/game_scene.h"
#include "services/interstitial_ads.h"
#include "services/loading_scene.h"
#include "services/registration.h"
#include "support/headless_app.h"
#include "support/loopback_server.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::HeadlessApp;
using testing::LogLines;
using testing::LoopbackServer;

TEST(LoadingScene, FillsItsBarThenHandsOverToTheMainMenu) {
  HeadlessApp app;
  const GameSceneSlot game = std::make_shared<std::unique_ptr<GameScene>>();
  const auto loading = loadLoadingScene(app.engine(), game);
  ASSERT_TRUE(loading->ok) << loading->error;
  auto& loader = *app.scene().find("LoadingCanvas")->getComponent<Loading1>();
  Image& bar = *loader.image;
  const float waits = loader.delayStart + loader.duration + loader.delay;
  AdmobManager1* ads = AdmobManager1::Instance();
  ASSERT_TRUE(ads);

  // The first frame is the loading scene's; the game's scene waits until the bar is full.
  app.step();
  EXPECT_FALSE(*game);
  Node& spinner = *app.scene().find("LoadingCanvas/Spinner");
  std::vector<float> fills, spinnerAngles;
  ASSERT_TRUE(app.stepUntil([&] {
    if (app.scene().find("LoadingCanvas")) {
      fills.push_back(bar.fillAmount);
      spinnerAngles.push_back(spinner.localEulerAngles().z);
    }
    return *game != nullptr;
  }));
  ASSERT_TRUE((*game)->ok) << (*game)->error;
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
  // The spinner turns while the player waits.
  EXPECT_GT(std::set<float>(spinnerAngles.begin(), spinnerAngles.end()).size(), spinnerAngles.size() / 2);
  // About delayStart + duration + delay of frames at 60 a second, however long the files took.
  EXPECT_GE(fills.size(), static_cast<std::size_t>(waits * 60 - 2));

  app.step(60);
  EXPECT_EQ(app.engine().app.activeScene(), "Main");
  EXPECT_FALSE(app.scene().find("LoadingCanvas"));
  EXPECT_TRUE(app.scene().find("cueBall"));
  // The game's start-up ran: it counts the start in the save file.
  EXPECT_TRUE(app.engine().store.has("startupCounter"));
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_TRUE(app.scene().find("Canvas/AllParent/MainMenu")->activeSelf());
  // The loading scene's interstitial manager serves on; the game scene's own copy went.
  EXPECT_EQ(AdmobManager1::Instance(), ads);
  int managers = 0;
  for (const auto& node : app.scene().root().children()) managers += node->name() == "AdmobManager1";
  EXPECT_EQ(managers, 1);
}

TEST(LoadingScene, WithNoFillTimeTheBarIsNeverTouched) {
  HeadlessApp app;
  const GameSceneSlot game = std::make_shared<std::unique_ptr<GameScene>>();
  const auto loading = loadLoadingScene(app.engine(), game);
  ASSERT_TRUE(loading->ok) << loading->error;
  auto& loader = *app.scene().find("LoadingCanvas")->getComponent<Loading1>();
  loader.duration = 0;
  Image& bar = *loader.image;
  bool touched = false;
  ASSERT_TRUE(app.stepUntil([&] {
    if (app.scene().find("LoadingCanvas")) touched = touched || bar.fillAmount != 0;
    return *game != nullptr;
  }));
  EXPECT_FALSE(touched);
  EXPECT_TRUE((*game)->ok);
}

// A registration on a game of its own, with the registration server's address set.
class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    server.routes().Post("/morvex/service/dorv/tarnwick", [this](const httplib::Request& req, httplib::Response& res) {
      ++posts;
      body = req.body;
      res.status = status;
      res.set_content("Registered\n", "text/plain");
    });
    server.start();
  }
  // Starts a game on `store`'s saved data and runs it until its requests are answered.
  void run(const std::string& url) {
    HeadlessApp app;
    app.engine().settings.setString("servers.registration", url);
    for (const auto& [key, value] : saved) app.engine().store.setInt(key, value);
    app.scene().createNode("Registration").addComponent<FirstTime>();
    app.step();
    // Stored before the answer arrives.
    saved["FirstTime"] = app.engine().store.getInt("FirstTime");
    app.stepUntil([&] { return app.engine().http.pending() == 0; });
  }

  LoopbackServer server;
  int posts = 0;
  int status = 200;
  std::string body;
  std::map<std::string, int> saved;
};

TEST_F(Registration, IsSentOnceWithTheApplicationAndProductAndNeverAgain) {
  LogLines log;
  run(server.url(""));
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(body, "app_id=1008&device_token=Baize");
  EXPECT_TRUE(log.contains("Token Success!"));
  EXPECT_EQ(saved["FirstTime"], 1);
  run(server.url(""));
  EXPECT_EQ(posts, 1);
}

TEST_F(Registration, AFailedRegistrationIsLoggedAndNotRetried) {
  status = 503;
  LogLines log;
  run(server.url(""));
  EXPECT_EQ(posts, 1);
  EXPECT_FALSE(log.contains("Token Success!"));
  EXPECT_EQ(saved["FirstTime"], 1);
  status = 200;
  run(server.url(""));
  EXPECT_EQ(posts, 1);
  // Nor without an answer at all.
  saved.clear();
  run("http://127.0.0.1:" + std::to_string(testing::closedPort()));
  EXPECT_EQ(saved["FirstTime"], 1);
}

TEST_F(Registration, WithoutARegistrationServerNothingIsStartedOrStored) {
  run("");
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(saved["FirstTime"], 0);
}

}  // namespace
}  // namespace baize
