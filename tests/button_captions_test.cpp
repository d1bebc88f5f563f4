// Every button's caption on every screen fits inside the button, clear of the 4-unit ring a
// chosen button wears, so no text runs into the ring or past the button's edge.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

// The units a caption keeps clear of each side of its button: the chosen ring (4) and as much again.
constexpr float kClearance = 8;

std::string pathOf(const Node& node) {
  std::string path = node.name();
  for (const Node* up = node.parent(); up; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

TEST(ButtonCaptions, EveryCaptionFitsInsideItsButtonClearOfTheChosenRing) {
  testing::GameFixture f;
  for (const Button* button : f.find("Canvas")->getComponentsInChildren<Button>(true)) {
    const Node& node = button->node();
    const auto* box = node.getComponent<RectTransform>();
    for (const auto& child : node.children()) {
      const auto* caption = child->getComponent<Label>();
      const auto* place = child->getComponent<RectTransform>();
      // Captions laid over the whole button; labels placed beside or under an icon are laid out by hand.
      if (!caption || !place || caption->text.empty() || place->anchorMin != glm::vec2(0, 0) ||
          place->anchorMax != glm::vec2(1, 1) || place->sizeDelta != glm::vec2(0, 0)) {
        continue;
      }
      const float room = box->rect().width - 2 * kClearance;
      const bool oneLine = caption->preferredWidth() <= room;
      const bool wrapped = caption->wrap && caption->text.find(' ') != std::string::npos &&
                           caption->preferredHeight(room) <= box->rect().height;
      EXPECT_TRUE(oneLine || wrapped) << pathOf(*child) << " \"" << caption->text << "\" needs "
                                      << caption->preferredWidth() << " of " << room;
    }
  }
}

}  // namespace
}  // namespace baize
