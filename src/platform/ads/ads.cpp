/*
 * Carries an advertisement from request to close against a simulated network. A load fixes its
 * outcome at once and stores it with a due time; `Ads::update` later passes it to `answer`, which
 * marks the advertisement loaded and runs its handlers. Showing a full-screen one uses up that
 * loaded state, takes the single `onScreen_` slot and gives the presenter a card whose close
 * button leads back to `Ads::close`. Banners share one `banner_` slot instead, which
 * `refreshBanner` turns into a show or a hide. The service holds weak pointers, so the game must
 * keep its advertisements alive.
 */
#include "platform/ads/ads.h"

#include <algorithm>
#include <utility>

#include "platform/app/log.h"
#include "platform/app/time.h"

namespace baize {

namespace {
// Frame clocks summed in floating point land a hair off whole seconds.
constexpr double kClockSlack = 1e-6;

AdCard houseCard(bool rewarded) {
  if (rewarded) return {"Thanks for watching", "Close this card to collect your reward.", "Collect", {}};
  return {"Baize", "Eight-ball, nine-ball, snooker and three solo challenges.\nThanks for playing!", "Close", {}};
}
}  // namespace

void Ad::load(const AdRequest&) {
  if (destroyed_ || !ads_ || pending_) return;
  loaded_ = false;
  pending_ = true;
  // With `loaded_` just cleared, this takes the banner down until the new answer arrives.
  if (kind_ == Kind::Banner) ads_->refreshBanner();
  // No unit or no internet: the answer comes at once, without a wait on the network.
  answerAt_ = ads_->time_.realtimeSinceStartup;
  if (unitId_.empty()) {
    answer_ = AdAnswer::Fail;
    failure_ = "no ad unit configured";
  } else if (!ads_->reachability_.isReachable()) {
    answer_ = AdAnswer::Fail;
    failure_ = "no internet connection";
  } else {
    // Copied now, so later changes to `network` leave this request alone.
    answer_ = ads_->network.answer;
    failure_ = ads_->network.failureMessage;
    answerAt_ += std::max(0.0f, ads_->network.fillDelay);
  }
}

void Ad::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  pending_ = false;
  if (!ads_) return;
  // A card taken down this way closes without `onClosed` or a reward.
  if (ads_->onScreen_.lock().get() == this) {
    ads_->onScreen_.reset();
    ads_->presenter_->hideCard();
  }
  if (kind_ == Kind::Banner) ads_->refreshBanner();
}

void Ad::showCard() {
  if (destroyed_ || !ads_) return;
  if (!loaded_ || ads_->cardShowing()) {
    // The flag is never cleared, so repeated early shows log one warning per advertisement.
    if (!reportedEarlyShow_) {
      log::warning(std::string("ads: ") + (loaded_ ? "another advertisement is on screen" : "nothing loaded yet") +
                   " for unit \"" + unitId_ + "\"; not shown");
    }
    reportedEarlyShow_ = true;
    return;
  }
  loaded_ = false;  // each advertisement is shown once
  auto self = shared_from_this();
  ads_->onScreen_ = self;
  AdCard& card = ads_->card_;
  card = houseCard(kind_ == Kind::Rewarded);
  // The service stores the card, so a strong pointer in its callback would keep the advertisement
  // alive.
  std::weak_ptr<Ad> weak = self;
  Ads* ads = ads_;
  card.onClose = [ads, weak] {
    if (auto ad = weak.lock(); ad && ad->ads_) ads->close(ad);
  };
  ads_->presenter_->showCard(card);
  if (onOpening) onOpening();
}

void BannerAd::show() {
  hidden_ = false;
  if (Ads* a = ads_) {
    // A banner still loading claims the slot in `Ads::answer` instead.
    if (loaded_) a->banner_ = std::static_pointer_cast<BannerAd>(shared_from_this());
    a->refreshBanner();
  }
}

void BannerAd::hide() {
  hidden_ = true;
  if (ads_) ads_->refreshBanner();
}

Ads::Ads(const Time& time, const Reachability& reachability)
    : time_(time), reachability_(reachability), presenter_(std::make_unique<HeadlessAdPresenter>()) {}

Ads::~Ads() {
  // Advertisements the game still holds go quiet instead of reaching a service that is gone.
  for (auto& weak : ads_) {
    if (auto ad = weak.lock()) ad->ads_ = nullptr;
  }
}

void Ads::initialize(std::function<void()> onComplete) {
  if (onComplete) initializing_.push_back(std::move(onComplete));
}

template <class T>
std::shared_ptr<T> Ads::adopt(std::shared_ptr<T> ad) {
  std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

std::shared_ptr<InterstitialAd> Ads::createInterstitial(std::string unitId) {
  return adopt(std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, Ad::Kind::Interstitial, std::move(unitId))));
}

std::shared_ptr<RewardedAd> Ads::createRewarded(std::string unitId) {
  return adopt(std::shared_ptr<RewardedAd>(new RewardedAd(*this, Ad::Kind::Rewarded, std::move(unitId))));
}

std::shared_ptr<BannerAd> Ads::createBanner(std::string unitId, AdSize size, AdPosition position) {
  return adopt(std::shared_ptr<BannerAd>(new BannerAd(*this, std::move(unitId), size, position)));
}

void Ads::setPresenter(std::unique_ptr<AdPresenter> presenter) {
  // Refusing null keeps `presenter_` usable without checks elsewhere.
  if (!presenter) return;
  presenter_ = std::move(presenter);
  // Whatever was on screen moves to the new presenter.
  if (cardShowing()) presenter_->showCard(card_);
  refreshBanner();
}

void Ads::update() {
  dispatcher.runQueued();
  // The list is emptied before the callbacks run, so an `initialize` made inside one waits for the
  // next frame.
  for (auto& done : std::exchange(initializing_, {})) done();
  const double now = time_.realtimeSinceStartup;
  // Handlers may create and load new advertisements; those are answered on a later frame.
  std::vector<std::shared_ptr<Ad>> due;
  for (auto& weak : ads_) {
    auto ad = weak.lock();
    // With the clock at 5.0 and a delay of 1.0, the answer is due from 6.0, less the slack.
    // `NoAnswer` stays pending, which blocks further loads.
    if (ad && ad->pending_ && ad->answer_ != AdAnswer::NoAnswer && now + kClockSlack >= ad->answerAt_) {
      // The strong pointer keeps the advertisement alive even if a handler drops the game's last
      // one.
      due.push_back(std::move(ad));
    }
  }
  for (auto& ad : due) answer(*ad);
}

void Ads::answer(Ad& ad) {
  if (!ad.pending_) return;  // destroyed by an earlier handler this frame
  // Cleared before the handlers so that `onFailedToLoad` can call `load` again.
  ad.pending_ = false;
  if (ad.answer_ == AdAnswer::Fail) {
    if (ad.onFailedToLoad) ad.onFailedToLoad(ad.failure_);
    return;
  }
  ad.loaded_ = true;
  if (ad.kind_ == Ad::Kind::Banner) {
    auto& banner = static_cast<BannerAd&>(ad);
    if (!banner.hidden_) banner_ = std::static_pointer_cast<BannerAd>(banner.shared_from_this());
    refreshBanner();
  }
  if (ad.onLoaded) ad.onLoaded();
}

void Ads::close(const std::shared_ptr<Ad>& ad) {
  // Ignores a repeated close, or one that comes after `destroy`.
  if (onScreen_.lock() != ad) return;
  // The slot is freed before the handlers, so they can show another card.
  onScreen_.reset();
  presenter_->hideCard();
  if (ad->kind_ == Ad::Kind::Rewarded && network.rewardOnClose) {
    auto& rewarded = static_cast<RewardedAd&>(*ad);
    if (rewarded.onEarnedReward) rewarded.onEarnedReward(AdReward{});
  }
  if (ad->onClosed) ad->onClosed();
}

void Ads::refreshBanner() {
  auto banner = banner_.lock();
  if (banner && banner->loaded_ && !banner->hidden_ && !banner->destroyed_) {
    presenter_->showBanner({"Baize: pool and snooker, anywhere", banner->size_, banner->position_});
  } else {
    presenter_->hideBanner();
  }
}

}  // namespace baize
