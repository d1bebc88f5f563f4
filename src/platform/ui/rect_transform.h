// The rectangle of an interface element: anchors in its parent's rectangle, a pivot, an anchored
// position and a size delta, with the node's scale and z rotation, all in canvas units (y up).
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace baize {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The overlap of two rectangles (empty when they do not meet).
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Where an element sits on the canvas: its own rectangle (origin at its pivot) and the matrix that
// takes its local points to canvas points (origin at the canvas's bottom-left corner).
struct ElementFrame {
  Rect rect;
  glm::mat3 toCanvas{1.0f};

  glm::vec2 toCanvasPoint(glm::vec2 local) const;
  // The canvas point as a local point of the element.
  glm::vec2 toLocalPoint(glm::vec2 canvas) const;
  // The canvas-space bounding box of the rectangle.
  Rect canvasBounds() const;
};

class RectTransform : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";
  std::string_view typeName() const override { return kTypeName; }

  // Anchors: fractions of the parent's rectangle, (0, 0) its bottom-left, (1, 1) its top-right.
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  // The point of the element that the anchored position places, as a fraction of its size.
  glm::vec2 pivot{0.5f, 0.5f};
  // The pivot's offset from the anchors' reference point, canvas units.
  glm::vec2 anchoredPosition{0.0f};
  // The size beyond the anchors' own extent, canvas units; with both anchors at one point, the size.
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Sets both anchors to one point.
  void setAnchors(glm::vec2 point) { anchorMin = anchorMax = point; }
  // The element's rectangle in its own units, origin at the pivot.
  Rect rect() const { return frame().rect; }
  // The element's placement on its canvas, computed from its ancestors.
  ElementFrame frame() const;
  // The width and height of the rectangle, setting the size delta so the anchors keep their place.
  void setSize(glm::vec2 size);
  // Places a child frame inside `parent` from this element's fields and its node's scale and turn.
  ElementFrame place(const ElementFrame& parent) const;
  // Offsets of the rectangle's corners from the anchors, as editors show them.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void setOffsetMin(glm::vec2 offset);
  void setOffsetMax(glm::vec2 offset);
};

// The frame of `node` on its canvas: the nearest rectangle's frame, or the canvas's.
ElementFrame frameOf(const Node& node);

}  // namespace baize
