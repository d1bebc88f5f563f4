// Scene-file properties of the online services' behaviours.
#include "services/services_components.h"

#include "platform/scene/component_registry.h"
#include "services/banner_ads.h"
#include "services/high_scores.h"
#include "services/interstitial_ads.h"
#include "services/rewarded_ads.h"

namespace baize {

void registerServicesComponents(ComponentRegistry& registry, std::shared_ptr<const SceneCopies> copies) {
  registry.add<velHighScoresScript>("velHighScoresScript", [copies](Node& n) -> velHighScoresScript& {
    return n.addComponent<velHighScoresScript>(copies);
  });
  registry.add<AdmobManager1>("AdmobManager1");
  registry.add<AdmobManager>("AdmobManager");
  registry.add<AdMobBanner>("AdMobBanner");
}

}  // namespace baize
