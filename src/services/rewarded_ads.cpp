/*
 * Uses one rewarded video object for the manager's whole life and loads it anew for each showing.
 * start creates it, sets its events and asks for the first load; ShowAdmobAd shows a loaded video
 * or starts a routine that polls for one. The events work together through getReward: earning sets
 * it, and closing reads it, asks for the next video and queues the follow-up.
 */
#include "services/rewarded_ads.h"

#include "platform/app/engine.h"
#include "platform/app/log.h"

namespace baize {

void AdmobManager::awake() { instance_ = this; }

void AdmobManager::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
  if (rewardBasedVideo) rewardBasedVideo->destroy();
}

bool AdmobManager::reachable() const { return engine().reachability.isReachable(); }

void AdmobManager::showOverlay(bool visible) {
  if (node().childCount() > 0) node().child(0)->setActive(visible);
}

void AdmobManager::start() {
  rewardIdAdmob = engine().settings.getString("ads.rewardedUnit");
  // Without a unit there is nothing to ask for.
  if (rewardIdAdmob.empty()) return;
  rewardBasedVideo = engine().ads.createRewarded(rewardIdAdmob);
  const auto alive = lifetime_.watch();
  rewardBasedVideo->onFailedToLoad = [this, alive](const std::string& message) {
    log::error("Reward Video Fail: " + message);
    if (!alive.expired()) showOverlay(false);
  };
  rewardBasedVideo->onOpening = [this, alive] {
    if (!alive.expired()) reward = false;
  };
  rewardBasedVideo->onEarnedReward = [this, alive](const AdReward&) {
    if (!alive.expired()) getReward = true;
  };
  rewardBasedVideo->onClosed = [this, alive] {
    if (alive.expired()) return;
    // The new request clears the reward, so it is read first.
    const bool earned = getReward;
    if (reachable()) requestRewardBasedVideo();
    if (!earned) return;
    // The follow-up waits for the end of the frame it runs in, on the main thread.
    engine().ads.dispatcher.enqueue([this, alive] {
      if (alive.expired()) return;
      startRoutine([this, waited = false]() mutable {
        // The first run only yields until the end of the frame; the second counts the follow-up.
        if (!waited) {
          waited = true;
          return RoutineStep::EndOfFrame;
        }
        ++rewardFollowUps;
        return RoutineStep::Done;
      });
    });
  };
  if (reachable()) requestRewardBasedVideo();
}

// Needs rewardBasedVideo to be set: start calls this after creating it, and ShowAdmobAd after its
// null test.
void AdmobManager::requestRewardBasedVideo() {
  getReward = false;
  rewardBasedVideo->load({});
}

void AdmobManager::ShowRewardAdd() {
  if (adSequence == "G") ShowAdmobAd();
  // A different value in adSequence skips one call only, since the next one finds "G" again.
  adSequence.assign(1, 'G');
}

void AdmobManager::ShowAdmobAd() {
  if (!rewardBasedVideo) return;
  if (rewardBasedVideo->isLoaded()) {
    rewardBasedVideo->show();
    return;
  }
  if (!reachable()) return;
  time = 0;
  // The overlay goes on before the request, so a failure reported from inside it can switch it off
  // again.
  showOverlay(true);
  requestRewardBasedVideo();
  startRoutine([this, progress = 0.0f]() mutable {
    // The share of the wait used up, in real time: a frame of 0.3 s adds 0.3 / 30 = 0.01, and past
    // 1 the wait ends.
    progress += engine().time.unscaledDeltaTime / WAIT_SECONDS;
    if (rewardBasedVideo->isLoaded()) {
      rewardBasedVideo->show();
      showOverlay(false);
      return RoutineStep::Done;
    }
    if (progress > 1.0f) {
      showOverlay(false);
      return RoutineStep::Done;
    }
    return RoutineStep::NextFrame;
  });
}

}  // namespace baize
