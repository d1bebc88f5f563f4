/*
 * Derives the canvas scale, size and root frame from the engine's screen on every call, so a
 * resize needs no notification. Registration, hit tests and input routing go to the engine's UI
 * system.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"

namespace baize {

float Canvas::scale() const {
  const Screen& s = engine().screen;
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || s.width <= 0 || s.height <= 0) return 1;
  if (expand) {
    return std::min(static_cast<float>(s.width) / referenceSize.x, static_cast<float>(s.height) / referenceSize.y);
  }
  // A blend in log space, so a screen twice as wide and half as tall keeps the scale at 1.
  const float byWidth = std::log2(static_cast<float>(s.width) / referenceSize.x);
  const float byHeight = std::log2(static_cast<float>(s.height) / referenceSize.y);
  // At match 0.5, a 2560x720 screen on a 1280x720 reference has logs 1 and 0, giving 2^0.5, about
  // 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
  const Screen& s = engine().screen;
  return glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)) / scale();
}

ElementFrame Canvas::rootFrame() const {
  const glm::vec2 sz = size();
  ElementFrame f;
  f.rect = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
  // Shifts the centred rectangle so its lower-left corner lands on (0, 0), the origin
  // screenToCanvas uses.
  f.toCanvas[2] = glm::vec3(sz * 0.5f, 1.0f);
  return f;
}

Node* Canvas::raycast(glm::vec2 canvasPoint) { return engine().ui.raycast(*this, canvasPoint); }

void Canvas::awake() {
  if (!node().getComponent<RectTransform>()) node().addComponent<RectTransform>();
}

void Canvas::onEnable() { engine().ui.attach(*this, engine()); }

void Canvas::onDisable() { engine().ui.detach(*this); }

void Canvas::update() { engine().ui.route(engine()); }

}  // namespace baize
