// House cards: a dimmed screen with a rounded navy card, its title, text and a gold close button;
// the banner: a navy strip with one line of text at the top or bottom edge.
#include "ui/house_ad_presenter.h"

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"

namespace baize {

namespace {

constexpr const char* kOverlayName = "HouseAds";
// Above the game's canvas.
constexpr int kOverlaySortOrder = 100;

const glm::vec4 kNavy{0x0E / 255.0f, 0x1A / 255.0f, 0x2B / 255.0f, 1};
const glm::vec4 kPanel{0x1C / 255.0f, 0x33 / 255.0f, 0x52 / 255.0f, 1};
const glm::vec4 kGold{0xF2 / 255.0f, 0xB2 / 255.0f, 0x33 / 255.0f, 1};
const glm::vec4 kGrey{0x9A / 255.0f, 0xA7 / 255.0f, 0xB8 / 255.0f, 1};

RectTransform& place(Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  auto& rect = node.addComponent<RectTransform>();
  rect.setAnchors(anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

void stretch(Node& node) {
  auto& rect = node.addComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
}

Image& picture(Node& node, UiSystem& ui, const char* sprite, glm::vec4 color) {
  auto& image = node.addComponent<Image>();
  if (sprite) {
    image.sprite = ui.sprite(sprite);
    image.type = Image::Type::Sliced;
  }
  image.color = color;
  return image;
}

// Advertisement texts are shown as written, never read as colour tags.
Label& text(Node& node, const std::string& value, int size, bool bold, glm::vec4 color) {
  auto& label = node.addComponent<Label>();
  label.text = value;
  label.richText = false;
  label.fontSize = size;
  label.bold = bold;
  label.color = color;
  label.horizontalAlign = Label::HorizontalAlign::Center;
  label.verticalAlign = Label::VerticalAlign::Middle;
  return label;
}

// Takes a piece off the screen now; it is destroyed at the end of the frame, out of the way of a
// replacement made meanwhile.
void remove(Node* node) {
  if (!node) return;
  node->setName(node->name() + " (closed)");
  node->setActive(false);
  node->scene().destroy(*node);
}

}  // namespace

HouseAdPresenter::HouseAdPresenter(Scene& scene) : scene_(scene) {}

Node& HouseAdPresenter::overlay() {
  if (Node* existing = scene_.find(kOverlayName)) return *existing;
  Node& root = scene_.createNode(kOverlayName);
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortOrder = kOverlaySortOrder;
  canvas.expand = true;
  return root;
}

void HouseAdPresenter::showCard(const AdCard& card) {
  hideCard();
  onClose_ = card.onClose;
  UiSystem& ui = scene_.engine()->ui;
  Node& screen = overlay().createChild("Card");
  stretch(screen);
  // The dimmed screen catches every touch outside the card.
  picture(screen, ui, nullptr, glm::vec4(glm::vec3(kNavy), 0.85f));

  Node& panel = screen.createChild("Panel");
  place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 440});
  picture(panel, ui, "UI/panel", kPanel);
  Node& badge = panel.createChild("Badge");
  place(badge, {0.5f, 1}, {0.5f, 1}, {0, -28}, {700, 26});
  text(badge, "ADVERTISEMENT", 18, true, kGrey);
  Node& title = panel.createChild("Title");
  place(title, {0.5f, 1}, {0.5f, 1}, {0, -64}, {680, 60});
  text(title, card.title, 48, true, kGold);
  Node& body = panel.createChild("Body");
  place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {660, 170});
  text(body, card.body, 24, false, glm::vec4(1));

  Node& close = panel.createChild("CloseBtn");
  place(close, {0.5f, 0}, {0.5f, 0}, {0, 36}, {300, 76});
  picture(close, ui, "UI/button", kGold);
  auto& button = close.addComponent<Button>();
  button.onClick.addListener([this](const OperationArgument&) {
    // The callback hides the card, which destroys this button; keep the callback alive meanwhile.
    const auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (onClose) onClose();
  });
  Node& caption = close.createChild("Text");
  stretch(caption);
  text(caption, card.closeLabel, 30, true, kNavy);
}

void HouseAdPresenter::hideCard() {
  remove(overlay().find("Card"));
  onClose_ = nullptr;
}

void HouseAdPresenter::showBanner(const AdBanner& banner) {
  hideBanner();
  UiSystem& ui = scene_.engine()->ui;
  const bool top = banner.position == AdPosition::Top;
  Node& strip = overlay().createChild("Banner");
  // The standard 320 x 50 point banner, at the reference canvas's scale of two units a point.
  place(strip, {0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {0, 0}, {640, 100});
  picture(strip, ui, "UI/panel", kPanel);
  Node& line = strip.createChild("Text");
  stretch(line);
  text(line, banner.text, 24, true, glm::vec4(1));
}

void HouseAdPresenter::hideBanner() { remove(overlay().find("Banner")); }

void installHouseAdPresenter(Engine& engine) {
  engine.ads.setPresenter(std::make_unique<HouseAdPresenter>(engine.scene));
}

}  // namespace baize
