// Scene-file properties of the online services' behaviours.
#include "services/services_components.h"

#include "platform/app/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "services/banner_ads.h"
#include "services/high_scores.h"
#include "services/interstitial_ads.h"
#include "services/loading_scene.h"
#include "services/promotion_screens.h"
#include "services/registration.h"
#include "services/rewarded_ads.h"
#include "services/store_links.h"

namespace baize {

namespace {

// A sprite by its resource path.
bool readSprite(const nlohmann::json& j, std::shared_ptr<Sprite>& out, PropertyReader& r) {
  // Only a value of the wrong type fails the read; a scene without an engine leaves the sprite
  // null and still succeeds.
  if (!j.is_string()) return r.fail("expected a sprite path such as \"UI/logo\"");
  Engine* engine = r.scene().engine();
  out = engine ? engine->ui.sprite(j.get<std::string>()) : nullptr;
  return true;
}

// The properties both promotion screens have.
template <class C>
void promotionProperties(ComponentTypeBuilder<C>& b) {
  b.property("logo", [](C& c, const nlohmann::json& j, PropertyReader& r) {
     return readSprite(j, c.logo, r);
   }).property("content", [](C& c, const nlohmann::json& j, PropertyReader& r) { return r.node(j, c.content); });
}

}  // namespace

void registerServicesComponents(ComponentRegistry& registry, const std::shared_ptr<const SceneCopies>& copies) {
  // The factory holds its own shared pointer to `copies`, so the copies live at least as long as
  // the registered factory. Types registered without a factory take no such argument.
  registry.add<velHighScoresScript>("velHighScoresScript", [copies](Node& n) -> velHighScoresScript& {
    return n.addComponent<velHighScoresScript>(copies);
  });
  registry.add<AdmobManager1>("AdmobManager1");
  registry.add<AdmobManager>("AdmobManager");
  registry.add<AdMobBanner>("AdMobBanner");
  registry.add<FirstTime>("FirstTime").field<int>("add_id", &FirstTime::add_id);
  registry.add<Loading1>("Loading1")
      .field<float>("delayStart", &Loading1::delayStart)
      .field<float>("duration", &Loading1::duration)
      .field<float>("delay", &Loading1::delay)
      .reference<Image>("image", &Loading1::image);
  auto exitGrid = registry.add<SplaceExit>(
      "SplaceExit", [copies](Node& n) -> SplaceExit& { return n.addComponent<SplaceExit>(copies); });
  // Adds the shared properties to the same builder that goes on to take this type's own fields.
  promotionProperties(exitGrid);
  exitGrid.field<std::string>("Banner", &SplaceExit::Banner)
      .field<std::string>("Banner1", &SplaceExit::Banner1)
      .field<int>("id", &SplaceExit::id)
      .property("bannerSpite", [](SplaceExit& c, const nlohmann::json& j, PropertyReader& r) {
        if (!j.is_array()) return r.fail("expected a list of sprite paths");
        // The list replaces what the component held, so reading the property twice doesn't double
        // it, and an empty list clears it.
        c.bannerSpite.clear();
        for (const auto& item : j) {
          std::shared_ptr<Sprite> sprite;
          // A bad item stops the read with the sprites before it already stored: if the third of
          // four is a number, two remain and the property reports failure.
          if (!readSprite(item, sprite, r)) return false;
          // A null sprite is stored too, so positions in the vector match those in the scene
          // file's list.
          c.bannerSpite.push_back(std::move(sprite));
        }
        return true;
      });
  auto appList =
      registry.add<AppInfo>("AppInfo", [copies](Node& n) -> AppInfo& { return n.addComponent<AppInfo>(copies); });
  promotionProperties(appList);
  appList.field<std::string>("data1", &AppInfo::data1).field<int>("tokenId", &AppInfo::tokenId);
  registry.add<AllGames>("AllGames");
}

}  // namespace baize
