// Full-screen interstitial advertisements at fixed moments of play: one manager lives through scene
// changes and shows an advertisement now, or as soon as it loads within 30 seconds.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/behaviour.h"
#include "services/lifetime.h"

namespace baize {

class InterstitialAd;

class AdmobManager1 : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdmobManager1";
  std::string_view typeName() const override { return kTypeName; }

  // How long a show request waits for its advertisement, seconds.
  static constexpr float WAIT_SECONDS = 30.0f;

  // The live manager, or null.
  static AdmobManager1* Instance() { return _instance; }

  // Shows an interstitial now if one has loaded, else waits for one (with the waiting overlay) for
  // at most 30 s. Nothing without the internet or without an interstitial unit.
  void ShowAd();
  // Prepares a new interstitial for `fullId`.
  void RequestInterstitial();

  std::shared_ptr<InterstitialAd> interstitial;
  // The interstitial unit; the setting "ads.interstitialUnit", empty for no advertisements.
  std::string fullId;
  // Seconds spent waiting for a load.
  float time = 0;
  // A show was asked for and waits for the load.
  bool isShowInterstitial = false;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // The waiting overlay: the first child.
  void showOverlay(bool visible);
  bool reachable() const;

  static inline AdmobManager1* _instance = nullptr;
  Lifetime lifetime_;
};

}  // namespace baize
