// A headless game with one canvas at the 1280x720 reference, and helpers to lay elements on it.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_app.h"

namespace baize::testing {

inline EngineOptions screenOf(int width, int height) {
  EngineOptions o;
  o.screenWidth = width;
  o.screenHeight = height;
  return o;
}

class UiFixture {
 public:
  explicit UiFixture(int width = 1280, int height = 720) : app(screenOf(width, height)) {
    app.engine().ui.fonts.addFolder("/usr/share/fonts/truetype/dejavu");
    canvasNode = &app.scene().createNode("Canvas");
    canvas = &canvasNode->addComponent<Canvas>();
  }

  // An element under `parent` (the canvas when null) with both anchors at `anchor`.
  RectTransform& element(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                         Node* parent = nullptr) const {
    Node& n = (parent ? *parent : *canvasNode).createChild(name);
    auto& rt = n.addComponent<RectTransform>();
    rt.setAnchors(anchor);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
  }

  // A button with a plain image, centred on the canvas point `center` (canvas units).
  Button& button(const std::string& name, glm::vec2 center, glm::vec2 size, Node* parent = nullptr) const {
    RectTransform& rt = element(name, {0, 0}, center, size, parent);
    rt.node().addComponent<Image>();
    return rt.node().addComponent<Button>();
  }

  // Screen pixels of a canvas point (the canvas scale applied).
  glm::vec2 pixels(glm::vec2 canvasPoint) const { return canvasPoint * canvas->scale(); }

  HeadlessApp app;
  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace baize::testing
