// The promotion screens: a grid of the publisher's other games on the exit question
// (`SplaceExit`) and a short list of at most three on the About screen (`AppInfo`), filled from the
// promotion server's list, each entry opening its store page once its icon has arrived.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "services/lifetime.h"
#include "services/promotion_list.h"

namespace baize {

class Node;
class SceneCopies;
class Sprite;

// What the two screens share: the list request and the icon downloads.
class PromotionScreen : public Behaviour {
 public:
  explicit PromotionScreen(std::shared_ptr<const SceneCopies> copies = nullptr) : copies_(std::move(copies)) {}

  // The placeholder icon shown until an icon arrives.
  std::shared_ptr<Sprite> logo;
  // The parent of the entries.
  Node* content = nullptr;
  // The last list read.
  std::optional<AppData1> ac1;

 protected:
  // Asks for the list at `path` on the promotion server (when one is set) and hands its body to
  // `ProcessJson`.
  void GetAds(const std::string& path);
  virtual void ProcessJson(const std::string& text) = 0;
  // A copy of the template at the scene path `path` under `parent`, named `name`, switched on.
  Node* copyTemplate(const std::string& path, Node& parent, const std::string& name) const;
  // Downloads `iconLink`; once it has arrived, shows it on `image` and makes `button` open `link`.
  // A failed download leaves the placeholder and no link; `logFailure` says whether it is logged.
  void AppImage(const std::string& iconLink, const std::string& link, Node& image, Node& button, bool logFailure);

  std::shared_ptr<const SceneCopies> copies_;
  Lifetime lifetime_;
};

// The exit grid: 31 slots under `content` named "1" to "31", filled five entries to three slots.
class SplaceExit : public PromotionScreen {
 public:
  static constexpr std::string_view kTypeName = "SplaceExit";
  std::string_view typeName() const override { return kTypeName; }
  static constexpr std::string_view LIST_PATH = "/morvex/service/app_link/tarnwick_splash/";

  using PromotionScreen::PromotionScreen;
  void ProcessJson(const std::string& text) override;

  // Scene paths of the large and the small entry (child 0 icon, child 1 title, child 2 button).
  std::string Banner;
  std::string Banner1;
  // Backgrounds of the small entries, at least four.
  std::vector<std::shared_ptr<Sprite>> bannerSpite;
  // The list asked for.
  int id = 0;
  // Entries counted so far, from 4.
  int count = 4;

 protected:
  void onEnable() override;
  void start() override;
};

// The About screen's list: at most three entries of 200 x 200 units.
class AppInfo : public PromotionScreen {
 public:
  static constexpr std::string_view kTypeName = "AppInfo";
  std::string_view typeName() const override { return kTypeName; }
  static constexpr std::string_view LIST_PATH = "/bristane/service/app_link/quellmark_splash/";

  using PromotionScreen::PromotionScreen;
  void ProcessJson(const std::string& text) override;

  // Scene path of an entry: its own image and button, child 0 its title.
  std::string data1;
  // The list asked for.
  int tokenId = 0;

 protected:
  void start() override;
};

}  // namespace baize
