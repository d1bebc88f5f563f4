/*
 * Fills two screens from a server's list of games. Each screen's start asks for its list through
 * GetAds, which hands the answer to that screen's own ProcessJson; this parses it into ac1, copies
 * a template per game and calls AppImage for the icon. Icons arrive later and separately, so the
 * button gets its link only together with the icon. The callbacks test lifetime_ before they touch
 * the screen.
 */
#include "services/promotion_screens.h"

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "scene/scene_copies.h"
#include "services/server_address.h"
#include "services/server_text.h"

namespace baize {
namespace {

// The largest list and icon accepted, bytes.
constexpr std::size_t kListBytes = std::size_t{256} * 1024;
constexpr std::size_t kIconBytes = std::size_t{1024} * 1024;
constexpr std::size_t kLogChars = 200;

void setImage(Node& node, const std::shared_ptr<Sprite>& sprite) {
  if (auto* image = node.getComponent<Image>()) image->sprite = sprite;
}

}  // namespace

void PromotionScreen::GetAds(const std::string& path) {
  const std::string server = serverAddress(engine().settings, "servers.promotion");
  if (server.empty()) return;
  HttpOptions options;
  options.maxBodyBytes = kListBytes;
  engine().http.get(
      server + path,
      [this, alive = lifetime_.watch()](const HttpResponse& response) {
        if (alive.expired()) return;
        // An error status still carries a body to read; only no answer at all stops here.
        if (response.networkError) {
          log::warning("promotion: " + cleanServerText(response.error, kLogChars));
          return;
        }
        ProcessJson(response.body);
      },
      options);
}

// Gives null when there is nothing to copy from or the copy fails; callers then leave that entry
// out.
Node* PromotionScreen::copyTemplate(const std::string& path, Node& parent, const std::string& name) const {
  Node* made = copies_ ? copies_->copy(scene(), path, parent, name) : nullptr;
  if (made) made->setActive(true);
  return made;
}

void PromotionScreen::AppImage(const std::string& iconLink, const std::string& link, Node& image, Node& button,
                               bool logFailure) {
  HttpOptions options;
  options.maxBodyBytes = kIconBytes;
  // The nodes may go before the icon comes: they are found again by path.
  const std::string imagePath = image.path();
  const std::string buttonPath = button.path();
  engine().http.getTexture(
      iconLink,
      [this, alive = lifetime_.watch(), imagePath, buttonPath, link, logFailure](
          const HttpResponse& response, const std::shared_ptr<Texture>& texture) {
        if (alive.expired()) return;
        if (!texture) {
          if (logFailure) log::warning("promotion: an icon: " + cleanServerText(response.error, kLogChars));
          return;
        }
        Node* imageNode = scene().find(imagePath);
        Node* buttonNode = scene().find(buttonPath);
        if (!imageNode || !buttonNode) return;
        setImage(*imageNode, Sprite::fromTexture(texture));
        if (auto* b = buttonNode->getComponent<Button>()) {
          // Cleared first, so that one click opens one page even if the button already had a
          // listener.
          b->onClick.removeAllListeners();
          // The click may come long after the download, so the lifetime is tested again; link is
          // held by value because ac1 may have been replaced by then.
          b->onClick.addListener([this, alive, link](const OperationArgument&) {
            if (!alive.expired()) engine().app.openUrl(link);
          });
        }
      },
      options);
}

void SplaceExit::onEnable() { engine().app.requestOrientation(ScreenOrientation::Portrait); }

void SplaceExit::start() { GetAds(std::string(LIST_PATH) + std::to_string(id)); }

// Entries are placed by a running count. It also rises for an entry that is then left out, so a
// gap does not shift the entries after it.
void SplaceExit::ProcessJson(const std::string& text) {
  std::string error;
  ac1 = parseAppData1(text, error);
  if (!ac1) {
    log::warning("promotion: the exit list cannot be read: " + cleanServerText(error, kLogChars));
    return;
  }
  if (!content) return;
  for (std::size_t i = 0; i < ac1->data.size(); ++i) {
    const AppData& app = ac1->data[i];
    ++count;
    // Five entries take three slots: a large one, then two pairs of small ones. Count 5 is large,
    // group 0, slot 1; 6 and 7 share slot 2; 8 and 9 share slot 3; 10 is large again and starts
    // group 1 at slot 4.
    const bool large = count % 5 == 0;
    const int group = count / 5 - 1;
    const int slotNumber = large ? 3 * group + 1 : count % 5 <= 2 ? 3 * group + 2 : 3 * group + 3;
    Node* slot = content->find(std::to_string(slotNumber));
    // The 52nd entry and later have no slot and are left out.
    if (!slot) continue;
    slot->setActive(true);
    // Two small entries share a slot, so the index in the name keeps their paths apart; AppImage
    // finds the nodes again by path.
    Node* entry = copyTemplate(large ? Banner : Banner1, *slot, "Entry" + std::to_string(i));
    // Children 0, 1 and 2 are used below without further tests.
    if (!entry || entry->childCount() < 3) continue;
    setImage(*entry->child(0), logo);
    if (large) {
      if (auto* rect = entry->getComponent<RectTransform>()) rect->anchoredPosition = glm::vec2(0.0f);
    } else {
      // Small entries have a remainder of 1 to 4, which gives backgrounds 0 to 3: count 8 takes
      // background 2.
      const std::size_t background = static_cast<std::size_t>(count % 5 - 1);
      if (background < bannerSpite.size()) setImage(*entry, bannerSpite[background]);
    }
    entry->setLocalScale(glm::vec3(1.0f));
    if (auto* title = entry->child(1)->getComponent<Label>()) {
      title->text = serverTextForLabel(app.application_name, PROMOTION_NAME_CHARS);
    }
    AppImage(app.icon_link, app.application_link, *entry->child(0), *entry->child(2), true);
  }
}

void AppInfo::start() {
  // Without a promotion server no list comes, and without the publisher's page the button leads
  // nowhere: the column shows only what does something, and goes when nothing would.
  const bool list = !serverAddress(engine().settings, "servers.promotion").empty();
  const bool page = !engine().settings.getString("storeLinks.publisher").empty();
  if (content) content->setActive(list);
  if (Node* button = node().find("MoreGamesBtn")) button->setActive(page);
  if (list) GetAds(std::string(LIST_PATH) + std::to_string(tokenId));
  if (list || page) return;
  node().setActive(false);
  // The information beside the column moves over by half the room it took, into the middle.
  auto* column = node().getComponent<RectTransform>();
  Node* panel = node().parent();
  if (!column || !panel) return;
  // A column 400 wide at x = -20 took 400 + 20 = 420, so each part moves 210 to the right.
  const float room = column->sizeDelta.x - column->anchoredPosition.x;
  for (const char* name : {"Logo", "Text", "Version"}) {
    Node* part = panel->find(name);
    if (auto* rect = part ? part->getComponent<RectTransform>() : nullptr) rect->anchoredPosition.x += room / 2;
  }
}

void AppInfo::ProcessJson(const std::string& text) {
  std::string error;
  ac1 = parseAppData1(text, error);
  if (!ac1 || !content) return;
  // Five games give 3 and two give 2; an empty list gives 0 and leaves the placeholders on.
  const std::size_t shown = ac1->data.size() > 2 ? 3 : ac1->data.size();
  // The placeholders make way for the list.
  if (shown > 0) {
    // This has to come before the copies are made, or it would switch them off as well.
    for (const auto& child : content->children()) child->setActive(false);
  }
  for (std::size_t i = 0; i < shown; ++i) {
    const AppData& app = ac1->data[i];
    Node* entry = copyTemplate(data1, *content, "App" + std::to_string(i));
    if (!entry) continue;
    if (auto* rect = entry->getComponent<RectTransform>()) {
      rect->sizeDelta = {200.0f, 200.0f};
      rect->anchoredPosition = glm::vec2(0.0f);
    }
    entry->setLocalScale(glm::vec3(1.0f));
    // glm::quat takes w first, so this is the identity, no rotation.
    entry->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (entry->childCount() > 0) {
      if (auto* title = entry->child(0)->getComponent<Label>()) {
        title->text = serverTextForLabel(app.application_name, PROMOTION_NAME_CHARS);
      }
    }
    // The entry serves as both image and button here, so the icon and the click land on the same
    // node.
    AppImage(app.icon_link, app.application_link, *entry, *entry, false);
    setImage(*entry, logo);
  }
}

}  // namespace baize
