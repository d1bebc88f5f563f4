// Advertising: interstitial, rewarded and banner advertisements with their events, served by a
// stand-in network that shows the game's own house cards and never reaches the internet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/main_thread_dispatcher.h"
#include "platform/ads/reachability.h"

namespace baize {

class Ads;
struct Time;

// What a load asks for; the game builds it empty and the stand-in reads nothing from it.
struct AdRequest {};

// What a rewarded advertisement grants when watched.
struct AdReward {
  std::string type = "Reward";
  double amount = 1;
};

// How the stand-in network answers loads.
enum class AdAnswer {
  Fill,      // an advertisement arrives after `fillDelay`
  Fail,      // the load fails after `fillDelay` with `failureMessage`
  NoAnswer,  // the network never answers
};

// The stand-in network's behaviour, set by tests and demos.
struct StandInNetwork {
  AdAnswer answer = AdAnswer::Fill;
  // Seconds of real time between a load and its answer.
  float fillDelay = 1.0f;
  std::string failureMessage = "No fill.";
  // Whether closing a rewarded card counts as having watched it.
  bool rewardOnClose = true;
};

// What every kind of advertisement shares: its unit, the request in flight, and its events. The
// events run on the main thread, from the frame or from the close button.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  const std::string& unitId() const { return unitId_; }
  // Asks the network for an advertisement; one request is answered at a time, so a load while one
  // is in flight changes nothing. An empty unit identifier fails with "no ad unit configured".
  void load(const AdRequest& request);
  // True once an advertisement has arrived and until it is shown.
  bool isLoaded() const { return loaded_; }
  // Drops the request and takes the advertisement off screen; the object does nothing afterwards.
  void destroy();

  // An advertisement arrived.
  std::function<void()> onLoaded;
  // The load failed; the message says why.
  std::function<void(const std::string& message)> onFailedToLoad;
  // The advertisement now covers the screen.
  std::function<void()> onOpening;
  // The player closed it.
  std::function<void()> onClosed;

 protected:
  enum class Kind { Interstitial, Rewarded, Banner };
  Ad(Ads& ads, Kind kind, std::string unitId) : ads_(&ads), kind_(kind), unitId_(std::move(unitId)) {}
  // Puts a loaded full-screen advertisement on screen.
  void showCard();

  friend class Ads;
  Ads* ads_;  // null once the ad service is gone
  Kind kind_;
  std::string unitId_;
  bool loaded_ = false;
  bool pending_ = false;
  bool destroyed_ = false;
  bool reportedEarlyShow_ = false;
  double answerAt_ = 0;
  AdAnswer answer_ = AdAnswer::Fill;
  std::string failure_;
};

// A full-screen advertisement shown at a pause in play.
class InterstitialAd : public Ad {
 public:
  // Shows the card if one has loaded (opening, then closed when the player closes it).
  void show() { showCard(); }

 private:
  friend class Ads;
  using Ad::Ad;
};

// A full-screen advertisement the player chooses to watch for a reward.
class RewardedAd : public Ad {
 public:
  // Shows the card if one has loaded; closing it earns the reward, then reports closed.
  void show() { showCard(); }
  // The player watched it through; runs before `onClosed`.
  std::function<void(const AdReward& reward)> onEarnedReward;

 private:
  friend class Ads;
  using Ad::Ad;
};

// A banner strip that shows itself once loaded, until hidden or destroyed.
class BannerAd : public Ad {
 public:
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  // Puts the banner back on screen (at once if loaded, else when it loads).
  void show();
  // Takes the banner off screen; it stays loaded.
  void hide();

 private:
  friend class Ads;
  BannerAd(Ads& ads, std::string unitId, AdSize size, AdPosition position)
      : Ad(ads, Kind::Banner, std::move(unitId)), size_(size), position_(position) {}
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

// The advertising service of a running game.
class Ads {
 public:
  // Loads wait on `time`'s real-time clock; with `reachability` off every load fails.
  Ads(const Time& time, const Reachability& reachability);
  ~Ads();
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // Starts the advertising service; `onComplete` runs at the next frame (again on each call).
  void initialize(std::function<void()> onComplete);

  // Advertisements for a unit identifier (a setting; empty keeps them quietly off), not yet loaded.
  std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
  std::shared_ptr<RewardedAd> createRewarded(std::string unitId);
  std::shared_ptr<BannerAd> createBanner(std::string unitId, AdSize size = AdSize::Standard,
                                         AdPosition position = AdPosition::Bottom);

  // How the stand-in network answers the loads made from now on.
  StandInNetwork network;
  // Runs SDK callbacks' follow-ups on the main thread at the next frame.
  MainThreadDispatcher dispatcher;

  // What draws the cards and banners; a headless presenter until the interface installs its own.
  void setPresenter(std::unique_ptr<AdPresenter> presenter);
  AdPresenter& presenter() { return *presenter_; }
  // True while a full-screen card covers the game.
  bool cardShowing() const { return !onScreen_.expired(); }

  // Once per frame: runs dispatched work, then delivers the network's answers that are due.
  void update();

 private:
  friend class Ad;
  friend class BannerAd;
  template <class T>
  std::shared_ptr<T> adopt(std::shared_ptr<T> ad);
  void answer(Ad& ad);
  void close(const std::shared_ptr<Ad>& ad);
  void refreshBanner();

  const Time& time_;
  const Reachability& reachability_;
  std::unique_ptr<AdPresenter> presenter_;
  std::vector<std::weak_ptr<Ad>> ads_;
  std::vector<std::function<void()>> initializing_;
  std::weak_ptr<Ad> onScreen_;      // the full-screen card's advertisement
  AdCard card_;                     // and its card
  std::weak_ptr<BannerAd> banner_;  // the banner on screen
};

}  // namespace baize
