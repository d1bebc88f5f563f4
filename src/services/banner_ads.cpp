/*
 * Keeps one bottom banner while its object is enabled: each enable drops the old ad and requests a
 * new one, provided a unit is set and the network is reachable; disabling destroys it.
 */
#include "services/banner_ads.h"

#include "platform/app/engine.h"

namespace baize {

void AdMobBanner::awake() { bannerid = engine().settings.getString("ads.bannerUnit"); }

void AdMobBanner::start() {
  engine().ads.initialize([] {});
}

void AdMobBanner::onEnable() {
  destroyBanner();
  if (bannerid.empty() || !engine().reachability.isReachable()) return;
  bannerView = engine().ads.createBanner(bannerid, AdSize::Standard, AdPosition::Bottom);
  bannerView->load({});
}

void AdMobBanner::onDisable() { destroyBanner(); }

void AdMobBanner::destroyBanner() {
  if (bannerView) bannerView->destroy();
  bannerView.reset();
}

}  // namespace baize
