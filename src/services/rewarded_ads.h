// Rewarded video advertisements the player asks to watch: shown at once when loaded, else after a
// wait of at most 30 s with the waiting overlay; an earned reward is followed up on the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/behaviour.h"
#include "services/lifetime.h"

namespace baize {

class RewardedAd;

class AdmobManager : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdmobManager";
  std::string_view typeName() const override { return kTypeName; }

  // How long a show request waits for its advertisement, seconds.
  static constexpr float WAIT_SECONDS = 30.0f;

  // The manager created last, or null.
  static AdmobManager* Instance() { return instance_; }

  // Shows a rewarded video from the advertising network "G".
  void ShowRewardAdd();
  // Shows the video if it has loaded; else asks for one and waits up to 30 s for it.
  void ShowAdmobAd();

  std::shared_ptr<RewardedAd> rewardBasedVideo;
  // The rewarded unit; the setting "ads.rewardedUnit", empty for no advertisements.
  std::string rewardIdAdmob;
  // Which advertising network serves the next video.
  std::string adSequence = "G";
  // Cleared when a video opens.
  bool reward = false;
  // The viewer earned the reward; cleared by each new request.
  bool getReward = false;
  // Reset when a wait starts.
  float time = 0;
  // Reward follow-ups run so far (an earned reward grants nothing more in this game).
  int rewardFollowUps = 0;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void requestRewardBasedVideo();
  void showOverlay(bool visible);
  bool reachable() const;

  static inline AdmobManager* instance_ = nullptr;
  Lifetime lifetime_;
};

}  // namespace baize
