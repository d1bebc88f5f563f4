// The interface root: a canvas at a reference size scaled to the screen. Its rectangle is in canvas
// units; touches reach its elements each frame and it is drawn above the 3D view.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/behaviour.h"
#include "platform/ui/rect_transform.h"

namespace baize {

class Node;

class Canvas : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  std::string_view typeName() const override { return kTypeName; }

  // The size the interface is laid out for, canvas units (1280x720).
  glm::vec2 referenceSize{1280.0f, 720.0f};
  // How the scale follows the screen: 0 by its width, 1 by its height, between in proportion.
  float matchWidthOrHeight = 0.5f;
  // Scale by the smaller of the two ratios instead, so the whole reference rectangle fits on a
  // screen of any shape (the canvas grows along the screen's longer side); `matchWidthOrHeight`
  // then plays no part.
  bool expand = false;
  // Canvases draw in ascending order.
  int sortOrder = 0;

  // Screen pixels per canvas unit.
  float scale() const;
  // The canvas's size in canvas units (the screen's size over the scale).
  glm::vec2 size() const;
  // The canvas's frame: its rectangle centred on its pivot, placed on the screen.
  ElementFrame rootFrame() const;
  // A screen position (pixels, bottom-left origin) in canvas units.
  glm::vec2 screenToCanvas(glm::vec2 pixels) const { return pixels / scale(); }
  // The topmost node under a canvas point whose graphic catches the pointer, or null.
  Node* raycast(glm::vec2 canvasPoint);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
};

}  // namespace baize
