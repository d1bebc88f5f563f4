// The stand-in advertising network: fills after a delay, failures, silence, the house cards and
// banner, the main-thread dispatcher and reachability.
#include "platform/ads/ads.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/app/log.h"
#include "support/headless_app.h"

namespace baize {
namespace {

// Runs the advertising layer inside a headless game and checks what the player and the game code
// would notice. A test sets the network's answer and delay, calls load on an advertisement and
// steps frames until the answer is due. The advertisement's callbacks append short strings to a
// shared list, so one comparison checks both which events came and in what order. What is on
// screen is read from the presenter, whose pressClose stands for the player closing a card.
// LogCapture diverts the log while it lives, for the tests that count log lines.
struct LogCapture {
  std::vector<std::string> lines;
  // The sink writes into lines, which is declared first so that it already exists when the sink is
  // installed. setSink hands back the sink it replaces, kept here for the destructor.
  log::Sink previous = log::setSink([this](log::Level, std::string_view t) { lines.emplace_back(t); });
  // The destructor body runs before the members are destroyed, so the capturing sink is gone
  // before lines is.
  ~LogCapture() { log::setSink(std::move(previous)); }
};

// A headless game whose advertisements are shown on a presenter the test reads and closes.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    auto owned = std::make_unique<HeadlessAdPresenter>();
    // The raw pointer is taken before the move, since owned is empty afterwards. The ads object
    // owns the presenter from then on, and screen only looks at it.
    screen = owned.get();
    ads().setPresenter(std::move(owned));
  }
  Ads& ads() { return app.engine().ads; }

  // Subscribes to every event of `ad`, writing them into `events`.
  template <class T>
  void record(T& ad) {
    ad.onLoaded = [this] { events.push_back("loaded"); };
    ad.onFailedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); };
    ad.onOpening = [this] { events.push_back("opening"); };
    ad.onClosed = [this] { events.push_back("closed"); };
    // Only a rewarded advertisement has onEarnedReward; for the other types this branch is
    // discarded at compile time, so one template serves them all.
    if constexpr (std::is_same_v<T, RewardedAd>) {
      ad.onEarnedReward = [this](const AdReward& r) { events.push_back("reward " + std::to_string(r.amount)); };
    }
  }

  testing::HeadlessApp app;  // 60 frames a second
  HeadlessAdPresenter* screen = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(AdsTest, AnInterstitialFillsAfterTheDelayAndShowsAHouseCardUntilClosed) {
  ads().network.fillDelay = 1.0f;
  auto interstitial = ads().createInterstitial("house-interstitial");
  record(*interstitial);
  app.step();
  interstitial->load({});
  // 59 frames at 60 a second are about 0.983 s, just short of the 1 s delay; the single step
  // further down is the 60th and reaches it.
  app.step(59);
  EXPECT_FALSE(interstitial->isLoaded());
  EXPECT_TRUE(events.empty());
  app.step();
  EXPECT_TRUE(interstitial->isLoaded());
  EXPECT_EQ(events, Events{"loaded"});

  interstitial->show();
  ASSERT_TRUE(screen->card());
  EXPECT_FALSE(screen->card()->title.empty());
  EXPECT_FALSE(screen->card()->closeLabel.empty());
  EXPECT_TRUE(ads().cardShowing());
  EXPECT_FALSE(interstitial->isLoaded());  // shown once
  app.step(120);                           // the card waits for the player
  EXPECT_TRUE(screen->card());
  EXPECT_TRUE(screen->pressClose());
  EXPECT_FALSE(screen->card());
  EXPECT_FALSE(ads().cardShowing());
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));

  // Shown again without a new load: nothing appears, and the log says why, once.
  LogCapture log;
  interstitial->show();
  interstitial->show();
  EXPECT_FALSE(screen->card());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(AdsTest, AFailedLoadReportsTheNetworksMessageAfterTheDelay) {
  ads().network.answer = AdAnswer::Fail;
  ads().network.failureMessage = "Request Error: No fill.";
  ads().network.fillDelay = 0.5f;
  auto interstitial = ads().createInterstitial("house-interstitial");
  record(*interstitial);
  interstitial->load({});
  // The checks bracket the 0.5 s delay: nothing at 0.45 s, the failure by 0.55 s.
  app.runFor(0.45);
  EXPECT_TRUE(events.empty());
  app.runFor(0.1);
  EXPECT_EQ(events, Events{"failed: Request Error: No fill."});
  EXPECT_FALSE(interstitial->isLoaded());
  {
    // Takes in whatever the refused show logs; the inner scope puts the earlier sink back before
    // the test goes on.
    LogCapture log;
    interstitial->show();
  }
  EXPECT_FALSE(screen->card());

  // The network recovers: the same object loads on the next request.
  ads().network.answer = AdAnswer::Fill;
  interstitial->load({});
  app.runFor(0.55);
  EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(AdsTest, ASilentNetworkNeverAnswersWhileOthersStillFill) {
  ads().network.answer = AdAnswer::NoAnswer;
  auto silent = ads().createInterstitial("house-interstitial");
  record(*silent);
  silent->load({});
  // The first request keeps the answer that was set when it was made, so switching to Fill does
  // not revive it. Only the rewarded advertisement, first requested after the switch, is filled.
  ads().network.answer = AdAnswer::Fill;
  silent->load({});  // the request in flight is the one that counts
  auto rewarded = ads().createRewarded("house-rewarded");
  rewarded->load({});
  app.runFor(60);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(silent->isLoaded());
  EXPECT_TRUE(rewarded->isLoaded());
}

TEST_F(AdsTest, WithoutAUnitOrAnInternetConnectionALoadFailsAtOnceAndQuietly) {
  struct Case {
    const char* unit;
    bool reachable;
    const char* message;
  };
  const Case cases[] = {
      {"", true, "failed: no ad unit configured"},
      {"house-interstitial", false, "failed: no internet connection"},
  };
  // With a 5 s delay, an event seen after a single frame cannot have come through the ordinary
  // wait.
  ads().network.fillDelay = 5.0f;
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    events.clear();
    app.engine().reachability.set(c.reachable ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    EXPECT_EQ(app.engine().reachability.isReachable(), c.reachable);
    auto ad = ads().createInterstitial(c.unit);
    record(*ad);
    ad->load({});
    app.step();
    EXPECT_EQ(events, Events{c.message});
    // 600 frames are 10 s, twice the delay, so a second answer arriving late would be caught.
    app.step(600);
    EXPECT_EQ(events.size(), 1u);
  }
  EXPECT_TRUE(log.lines.empty());  // the game decides what to log about a failure
}

TEST_F(AdsTest, ARewardedCardEarnsItsRewardBeforeClosingAndTheFollowUpRunsNextFrame) {
  ads().network.fillDelay = 0.2f;
  auto rewarded = ads().createRewarded("house-rewarded");
  record(*rewarded);
  bool getReward = false;
  int followUps = 0;
  // Replaces the handler that record installed, so the event here is plain "reward" without an
  // amount.
  rewarded->onEarnedReward = [&](const AdReward&) {
    events.push_back("reward");
    getReward = true;
  };
  rewarded->onClosed = [&] {
    events.push_back("closed");
    // Relies on the reward being reported before the close: in the other order getReward would
    // still be false here and nothing would be queued.
    if (getReward) ads().dispatcher.enqueue([&] { ++followUps; });
  };
  rewarded->load({});
  app.runFor(0.25);
  rewarded->show();
  ASSERT_TRUE(screen->card());
  screen->pressClose();
  EXPECT_EQ(events, (Events{"loaded", "opening", "reward", "closed"}));
  EXPECT_EQ(followUps, 0);
  app.step();
  EXPECT_EQ(followUps, 1);
  app.step();
  EXPECT_EQ(followUps, 1);

  // Closed before the end of the video: no reward.
  ads().network.rewardOnClose = false;
  events.clear();
  rewarded->load({});
  app.runFor(0.25);
  rewarded->show();
  screen->pressClose();
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(AdsTest, OneCardAtATimeAndADestroyedAdvertisementGoesQuiet) {
  ads().network.fillDelay = 0.1f;
  auto first = ads().createInterstitial("house-interstitial");
  auto second = ads().createRewarded("house-rewarded");
  auto pending = ads().createInterstitial("house-interstitial");
  record(*pending);
  first->load({});
  second->load({});
  app.runFor(0.15);
  // Requested only after the other two have filled, so destroy meets a request still in flight.
  pending->load({});
  pending->destroy();
  first->show();
  LogCapture log;
  second->show();  // refused while the first card covers the screen
  // A refused show does not use up the advertisement, which is why it can be shown further down
  // without another load.
  EXPECT_TRUE(second->isLoaded());
  EXPECT_EQ(log.lines.size(), 1u);
  // Destroying the advertisement on screen takes its card away.
  first->destroy();
  EXPECT_FALSE(screen->card());
  second->show();
  EXPECT_TRUE(screen->card());
  app.runFor(1);
  EXPECT_TRUE(events.empty());  // the destroyed request never answers
}

TEST_F(AdsTest, ABannerSitsAtTheBottomWhileShownAndGoesWhenDestroyed) {
  ads().network.fillDelay = 0.3f;
  auto banner = ads().createBanner("house-banner", AdSize::Standard, AdPosition::Bottom);
  record(*banner);
  banner->load({});
  EXPECT_FALSE(screen->banner());
  // No show call is needed: the banner appears by itself once it has filled.
  app.runFor(0.35);
  ASSERT_TRUE(screen->banner());
  EXPECT_EQ(screen->banner()->position, AdPosition::Bottom);
  EXPECT_EQ(screen->banner()->size, AdSize::Standard);
  EXPECT_FALSE(screen->card());  // a banner is no full-screen card
  // Hiding keeps the loaded banner, so show brings it back without a new request.
  banner->hide();
  EXPECT_FALSE(screen->banner());
  banner->show();
  EXPECT_TRUE(screen->banner());
  // The game leaves the screen and comes back: the old banner goes, a new one loads.
  banner->destroy();
  EXPECT_FALSE(screen->banner());
  banner = ads().createBanner("house-banner");
  banner->load({});
  app.runFor(0.35);
  EXPECT_TRUE(screen->banner());
  // Only the first banner was recorded, so the replacement's load adds nothing; hiding and showing
  // raise no events either.
  EXPECT_EQ(events, Events{"loaded"});
}

TEST_F(AdsTest, WorkQueuedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> order;
  bool onMain = true;
  std::thread sdk([&] {
    for (int i = 0; i < 3; ++i) {
      // The index is captured by value because the loop variable is gone by the time the action
      // runs.
      ads().dispatcher.enqueue([&, i] {
        onMain = onMain && std::this_thread::get_id() == mainThread;
        order.push_back(i);
        if (i == 2) ads().dispatcher.enqueue([&] { order.push_back(99); });
      });
    }
  });
  // Joining first makes sure all three actions are queued before the count is read, and no frame
  // has run yet.
  sdk.join();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(ads().dispatcher.pending(), 3u);
  app.step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));  // what an action queues waits a frame
  app.step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
  EXPECT_TRUE(onMain);
}

TEST_F(AdsTest, InitialisingCompletesAtTheNextFrame) {
  int completed = 0;
  ads().initialize([&] { ++completed; });
  EXPECT_EQ(completed, 0);
  app.step();
  EXPECT_EQ(completed, 1);
  // Further frames show that the completion callback is not repeated.
  app.step(5);
  EXPECT_EQ(completed, 1);
}

// Uses no fixture, because the game has to be destroyed in the middle of the test while the
// advertisement lives on.
TEST(Ads, AnAdvertisementHeldPastTheGameDoesNothing) {
  std::shared_ptr<InterstitialAd> kept;
  {
    testing::HeadlessApp app;
    kept = app.engine().ads.createInterstitial("house-interstitial");
    // Leaves a request unanswered at the moment the game goes away.
    kept->load({});
  }
  kept->load({});
  kept->show();
  kept->destroy();
  EXPECT_FALSE(kept->isLoaded());
}

}  // namespace
}  // namespace baize
