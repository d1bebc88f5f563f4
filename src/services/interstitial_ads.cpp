/*
 * Tries to keep one interstitial loaded ahead of need: start asks for the first, and closing one
 * asks for the next if the network is there. ShowAd shows a loaded one at once; otherwise it sets
 * isShowInterstitial and requests anew, and update polls until the load comes or the time runs
 * out. A failed load ends the wait too, through the same flag and overlay.
 */
#include "services/interstitial_ads.h"

#include "platform/app/engine.h"
#include "platform/app/log.h"

namespace baize {

void AdmobManager1::awake() {
  scene().keepAcrossLoads(node());
  // A second manager, such as one in a scene loaded again, removes itself before it touches
  // _instance, so the first stays in charge.
  if (_instance && _instance != this) {
    scene().destroy(node());
    return;
  }
  _instance = this;
  fullId = engine().settings.getString("ads.interstitialUnit");
  engine().ads.initialize([] {});
}

void AdmobManager1::start() {
  isShowInterstitial = false;
  if (_instance == this && reachable()) RequestInterstitial();
}

void AdmobManager1::onDestroy() {
  if (_instance == this) _instance = nullptr;
  if (interstitial) interstitial->destroy();
}

bool AdmobManager1::reachable() const { return engine().reachability.isReachable(); }

void AdmobManager1::showOverlay(bool visible) {
  if (node().childCount() > 0) node().child(0)->setActive(visible);
}

void AdmobManager1::RequestInterstitial() {
  // Without a unit there is nothing to ask for.
  if (fullId.empty()) return;
  if (interstitial) interstitial->destroy();
  interstitial = engine().ads.createInterstitial(fullId);
  const auto alive = lifetime_.watch();
  interstitial->onLoaded = [] { log::info("Pelko+ HandleAdLoaded event received"); };
  interstitial->onFailedToLoad = [this, alive](const std::string& message) {
    log::warning("Pelko+  " + message);
    if (alive.expired()) return;
    isShowInterstitial = false;
    showOverlay(false);
  };
  interstitial->onClosed = [this, alive] {
    log::info("HandleAdClosed event received");
    if (alive.expired()) return;
    if (reachable() && _instance) _instance->RequestInterstitial();
  };
  interstitial->load({});
}

void AdmobManager1::ShowAd() {
  if (!reachable() || fullId.empty()) return;
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  // Flag, clock and overlay are set before the request, so a failure reported from inside it still
  // ends the wait.
  isShowInterstitial = true;
  time = 0;
  showOverlay(true);
  if (_instance) _instance->RequestInterstitial();
}

void AdmobManager1::update() {
  if (!isShowInterstitial) return;
  // Real time: the wait goes on while the game is paused.
  time += engine().time.unscaledDeltaTime;
  // The load is tested before the clock, so an advertisement ready in the frame that passes the
  // limit is still shown.
  if (interstitial && interstitial->isLoaded()) {
    isShowInterstitial = false;
    showOverlay(false);
    interstitial->show();
  } else if (time > WAIT_SECONDS) {
    isShowInterstitial = false;
    showOverlay(false);
  }
}

}  // namespace baize
