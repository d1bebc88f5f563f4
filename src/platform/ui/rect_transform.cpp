/*
 * Turns anchors, pivot, offsets and the node's scale and turn into a frame: a rectangle around the
 * pivot plus a matrix to canvas points. frameOf() climbs the ancestors until a canvas or the root
 * and applies place() on the way back down, keeping nothing between calls, so each query pays for
 * that whole chain. setSize() and the offset setters solve the same equations backwards for the
 * stored fields.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace baize {

Rect Rect::intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::vec2 ElementFrame::toCanvasPoint(glm::vec2 local) const {
  const glm::vec3 p = toCanvas * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

glm::vec2 ElementFrame::toLocalPoint(glm::vec2 canvas) const {
  const glm::vec3 p = glm::inverse(toCanvas) * glm::vec3(canvas, 1.0f);
  return {p.x, p.y};
}

Rect ElementFrame::canvasBounds() const {
  const glm::vec2 corners[4] = {toCanvasPoint(rect.min()), toCanvasPoint({rect.xMax(), rect.y}),
                                toCanvasPoint(rect.max()), toCanvasPoint({rect.x, rect.yMax()})};
  // A turn can make any corner the outermost one, so all four are compared.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ElementFrame RectTransform::place(const ElementFrame& parent) const {
  const Rect& p = parent.rect;
  const glm::vec2 lo = p.min() + anchorMin * p.size();
  const glm::vec2 hi = p.min() + anchorMax * p.size();
  const glm::vec2 size = hi - lo + sizeDelta;
  // In the parent's own units. With a 200 by 100 parent from (0, 0), anchors (0, 0) and (1, 1), a
  // size delta of (-20, -10), a central pivot and no anchored offset, size is 180 by 90 and the
  // pivot lands on (100, 50).
  const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;

  // The node's turn about z and its scale in x and y; the rotated axes give the 2D matrix directly.
  const glm::quat q = node().localRotation();
  const glm::vec3 ax = q * glm::vec3(1, 0, 0);
  const glm::vec3 ay = q * glm::vec3(0, 1, 0);
  const glm::vec3 s = node().localScale();
  glm::mat3 local(1.0f);
  local[0] = glm::vec3(ax.x * s.x, ax.y * s.x, 0);
  local[1] = glm::vec3(ay.x * s.y, ay.y * s.y, 0);
  local[2] = glm::vec3(pivotAt, 1);

  ElementFrame f;
  f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  f.toCanvas = parent.toCanvas * local;
  return f;
}

ElementFrame RectTransform::frame() const { return frameOf(node()); }

ElementFrame frameOf(const Node& node) {
  if (auto* canvas = node.getComponent<Canvas>(); canvas && node.scene().engine()) return canvas->rootFrame();
  const ElementFrame parent = node.parent() ? frameOf(*node.parent()) : ElementFrame{};
  if (auto* rt = node.getComponent<RectTransform>()) return rt->place(parent);
  return parent;
}

void RectTransform::setSize(glm::vec2 size) {
  const Rect p = node().parent() ? frameOf(*node().parent()).rect : Rect{};
  sizeDelta = size - (anchorMax - anchorMin) * p.size();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }

// The pivot's shift offsets the size change, so the opposite corner stays put: moving the lower
// one by 10 at pivot 0.5 takes 10 off the size and shifts the pivot by 5.
void RectTransform::setOffsetMin(glm::vec2 offset) {
  const glm::vec2 change = offset - offsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (glm::vec2(1) - pivot);
}

void RectTransform::setOffsetMax(glm::vec2 offset) {
  const glm::vec2 change = offset - offsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

}  // namespace baize
