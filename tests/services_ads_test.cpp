// The advertising managers on the stand-in network: the interstitial shown at once, after a wait,
// or given up after 30 s; one manager through scene changes; rewarded videos earned and failed;
// the banner following its screen; nothing asked for without the internet or a unit.
#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "services/banner_ads.h"
#include "services/interstitial_ads.h"
#include "services/rewarded_ads.h"
#include "support/headless_app.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::LogLines;

class AdManagers : public ::testing::Test {
 protected:
  AdManagers() {
    auto owned = std::make_unique<HeadlessAdPresenter>();
    // The engine takes over the presenter; this raw pointer stays behind so that the tests can
    // look at the screen and press its buttons.
    screen = owned.get();
    engine().ads.setPresenter(std::move(owned));
    // The units are set before a manager exists, because the rewarded and banner managers ask for
    // their ads without being told to.
    engine().settings.setString("ads.interstitialUnit", "unit-interstitial");
    engine().settings.setString("ads.rewardedUnit", "unit-rewarded");
    engine().settings.setString("ads.bannerUnit", "unit-banner");
  }
  Engine& engine() { return app.engine(); }

  // A manager of type `T` on a top-level object with its waiting overlay as the first child.
  template <class T>
  T& manager(const std::string& name) {
    // The overlay is made before the component and starts hidden, and waiting() finds it as child
    // 0. The step gives the new manager one frame before a test uses it.
    Node& node = app.scene().createNode(name);
    node.createChild("Waiting").setActive(false);
    auto& made = node.addComponent<T>();
    app.step();
    return made;
  }
  bool waiting(const Behaviour& b) { return b.node().child(0)->activeSelf(); }

  testing::HeadlessApp app;  // 60 frames a second
  HeadlessAdPresenter* screen = nullptr;
};

TEST_F(AdManagers, AnInterstitialThatLoadsInTimeShowsAsItArrives) {
  engine().ads.network.fillDelay = 5.0f;
  LogLines log;
  auto& ads = manager<AdmobManager1>("Ads");
  EXPECT_EQ(AdmobManager1::Instance(), &ads);
  app.runFor(1.0);
  ads.ShowAd();
  EXPECT_TRUE(ads.isShowInterstitial);
  EXPECT_TRUE(waiting(ads));
  // The 5 s run from ShowAd(), not from the making of the manager: 5.9 s after the making there is
  // still no card. The next 0.2 s pass the 5 s mark.
  app.runFor(4.9);
  EXPECT_FALSE(screen->card());
  app.runFor(0.2);
  EXPECT_TRUE(log.contains("Pelko+ HandleAdLoaded event received"));
  ASSERT_TRUE(screen->card());
  EXPECT_FALSE(waiting(ads));
  EXPECT_FALSE(ads.isShowInterstitial);
  // Closing it prepares the next one, which the next show puts up at once.
  screen->pressClose();
  EXPECT_TRUE(log.contains("HandleAdClosed event received"));
  // 5.1 s is just longer than the fill delay, so the ad requested at the close is ready and
  // ShowAd() needs no overlay.
  app.runFor(5.1);
  ads.ShowAd();
  EXPECT_TRUE(screen->card());
  EXPECT_FALSE(waiting(ads));
}

TEST_F(AdManagers, AnInterstitialLaterThanThirtySecondsWaitsForTheNextShow) {
  engine().ads.network.fillDelay = 40.0f;
  auto& ads = manager<AdmobManager1>("Ads");
  ads.ShowAd();
  app.runFor(29.9);
  EXPECT_TRUE(waiting(ads));
  app.runFor(0.2);
  EXPECT_FALSE(waiting(ads));
  EXPECT_FALSE(ads.isShowInterstitial);
  // In all 40.1 s have now passed, so the ad has arrived. It stays off the screen because the wait
  // ended at 30 s and cleared isShowInterstitial.
  app.runFor(10.0);
  EXPECT_TRUE(ads.interstitial->isLoaded());
  EXPECT_FALSE(screen->card());
  ads.ShowAd();
  EXPECT_TRUE(screen->card());
}

TEST_F(AdManagers, AnInterstitialThatNeverComesEndsTheWaitAfterThirtySeconds) {
  // With NoAnswer neither a load nor a failure is reported, so only the manager's own time limit
  // can end the wait.
  engine().ads.network.answer = AdAnswer::NoAnswer;
  auto& ads = manager<AdmobManager1>("Ads");
  ads.ShowAd();
  app.runFor(30.1);
  EXPECT_FALSE(waiting(ads));
  EXPECT_FALSE(screen->card());
}

TEST_F(AdManagers, AFailedLoadIsLoggedAndEndsTheWait) {
  engine().ads.network.answer = AdAnswer::Fail;
  engine().ads.network.fillDelay = 1.0f;
  LogLines log;
  auto& ads = manager<AdmobManager1>("Ads");
  ads.ShowAd();
  // The failure comes after 1 s and ends the wait at once, long before the 30 s limit.
  app.runFor(1.1);
  EXPECT_TRUE(log.contains("Pelko+  No fill."));
  EXPECT_FALSE(waiting(ads));
  EXPECT_FALSE(ads.isShowInterstitial);
}

TEST_F(AdManagers, OneInterstitialManagerLivesThroughSceneLoadsAndASecondGoes) {
  auto& first = manager<AdmobManager1>("Ads");
  app.scene().createNode("Level");
  app.scene().clearForLoad();
  EXPECT_TRUE(app.scene().find("Ads"));
  EXPECT_FALSE(app.scene().find("Level"));
  // The reference returned here is not kept, since the second manager's object is gone after the
  // next step.
  manager<AdmobManager1>("AdsAgain");
  app.step();
  EXPECT_FALSE(app.scene().find("AdsAgain"));
  EXPECT_EQ(AdmobManager1::Instance(), &first);
}

TEST_F(AdManagers, WithoutTheInternetOrAUnitNothingIsAskedForAndNothingWaits) {
  {
    engine().reachability.set(NetworkReachability::NotReachable);
    auto& ads = manager<AdmobManager1>("Ads");
    auto& videos = manager<AdmobManager>("Videos");
    auto& banner = manager<AdMobBanner>("Banner");
    ads.ShowAd();
    videos.ShowRewardAdd();
    EXPECT_FALSE(ads.interstitial);
    EXPECT_FALSE(waiting(ads) || waiting(videos));
    EXPECT_FALSE(banner.bannerView);
    // The first managers have to go before the second half, or the new "Ads" would be removed as a
    // second manager, as the test above shows.
    app.scene().clear();
  }
  engine().reachability.set(NetworkReachability::ViaLocalNetwork);
  for (const char* key : {"ads.interstitialUnit", "ads.rewardedUnit", "ads.bannerUnit"}) {
    engine().settings.setString(key, "");
  }
  LogLines log;
  auto& ads = manager<AdmobManager1>("Ads");
  auto& videos = manager<AdmobManager>("Videos");
  auto& banner = manager<AdMobBanner>("Banner");
  ads.ShowAd();
  videos.ShowRewardAdd();
  EXPECT_FALSE(ads.isShowInterstitial);
  EXPECT_FALSE(waiting(ads) || waiting(videos));
  EXPECT_FALSE(banner.bannerView);
  app.runFor(2.0);
  EXPECT_FALSE(screen->card() || screen->banner());
  // Nothing may be logged either: a missing unit is no error.
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(AdManagers, ARewardedVideoEarnedIsFollowedUpOnTheMainThread) {
  engine().ads.network.fillDelay = 0.5f;
  auto& videos = manager<AdmobManager>("Videos");
  EXPECT_EQ(AdmobManager::Instance(), &videos);
  // The manager asks for its first video without a ShowRewardAdd(), so after 0.6 s it is loaded
  // and goes up at once.
  app.runFor(0.6);
  videos.ShowRewardAdd();
  ASSERT_TRUE(screen->card());
  EXPECT_EQ(videos.adSequence, "G");
  screen->pressClose();
  // The close itself does not do the follow-up; it happens in a later frame, which is why the
  // count is still 0 here and 1 after two steps.
  EXPECT_EQ(videos.rewardFollowUps, 0);
  app.step(2);
  EXPECT_EQ(videos.rewardFollowUps, 1);
  // The next video, asked for at the close, cleared the reward; closing one unwatched earns none.
  EXPECT_FALSE(videos.getReward);
  engine().ads.network.rewardOnClose = false;
  app.runFor(0.6);
  videos.ShowRewardAdd();
  ASSERT_TRUE(screen->card());
  screen->pressClose();
  app.step(2);
  EXPECT_EQ(videos.rewardFollowUps, 1);
  // An unwatched video must not stop the cycle: its close has also asked for the next one, which
  // is ready after 0.6 s.
  app.runFor(0.6);
  videos.ShowRewardAdd();
  EXPECT_TRUE(screen->card());
}

TEST_F(AdManagers, ARewardedVideoThatIsLateOrFailsEndsItsWait) {
  engine().ads.network.fillDelay = 3.0f;
  auto& videos = manager<AdmobManager>("Videos");
  // The show comes before the 3 s fill, so the overlay is up until the video arrives and is shown
  // without a second call.
  videos.ShowRewardAdd();
  EXPECT_TRUE(waiting(videos));
  app.runFor(3.1);
  EXPECT_TRUE(screen->card());
  EXPECT_FALSE(waiting(videos));
  // Set before the close, because the close sends the next request and that one is meant to fail.
  engine().ads.network.answer = AdAnswer::Fail;
  LogLines log;
  screen->pressClose();
  app.runFor(3.1);  // the request made at the close fails
  EXPECT_TRUE(log.contains("Reward Video Fail: No fill."));
  // A show after a failed load waits again and is released when the next failure comes in.
  videos.ShowRewardAdd();
  EXPECT_TRUE(waiting(videos));
  app.runFor(3.1);
  EXPECT_FALSE(waiting(videos));
  EXPECT_FALSE(screen->card());
}

TEST_F(AdManagers, TheBannerIsMadeAgainEachTimeItsObjectIsShown) {
  engine().ads.network.fillDelay = 0.2f;
  auto& banner = manager<AdMobBanner>("Banner");
  app.runFor(0.3);
  ASSERT_TRUE(screen->banner());
  EXPECT_EQ(screen->banner()->position, AdPosition::Bottom);
  EXPECT_EQ(screen->banner()->size, AdSize::Standard);
  // Taken while the banner is up, since hiding the object empties bannerView; the last line
  // compares the new view with it.
  const auto first = banner.bannerView;
  banner.node().setActive(false);
  EXPECT_FALSE(screen->banner());
  EXPECT_FALSE(banner.bannerView);
  banner.node().setActive(true);
  app.runFor(0.3);
  EXPECT_TRUE(screen->banner());
  EXPECT_NE(banner.bannerView, first);
}

}  // namespace
}  // namespace baize
