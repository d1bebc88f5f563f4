// A banner advertisement at the bottom of the screen while the object it sits on is shown.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/behaviour.h"

namespace baize {

class BannerAd;

class AdMobBanner : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdMobBanner";
  std::string_view typeName() const override { return kTypeName; }

  // The banner on screen; null until one was asked for.
  std::shared_ptr<BannerAd> bannerView;
  // The banner unit; the setting "ads.bannerUnit", empty for no banner.
  std::string bannerid;

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void destroyBanner();
};

}  // namespace baize
