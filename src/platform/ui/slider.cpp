/*
 * Turns a pointer position into a value and a value into anchors. Presses and drags become a
 * fraction of the track, then a value in the range, which is clamped, stored and drawn before
 * listeners hear of it. Opposite directions share one axis, with reversal applied as 1 minus the
 * fraction.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

bool vertical(Slider::Direction d) {
  return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

void Slider::awake() {
  Selectable::awake();
  value_ = clampValue(value_);
  refreshVisuals();
}

float Slider::clampValue(float v) const {
  // std::clamp needs ordered bounds, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
  const float v = clampValue(value);
  // Compared after clamping, so dragging on past an end does not fire again.
  if (v == value_) return;
  setValueWithoutNotify(v);
  onValueChanged.invoke(v);
}

void Slider::setValueWithoutNotify(float value) {
  value_ = clampValue(value);
  refreshVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Holds for a swapped range as well: 4 between 10 and 0 is (4 - 10) / (0 - 10) = 0.6.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) { setValue(minValue + (maxValue - minValue) * fraction); }

void Slider::refreshVisuals() const {
  const int axis = vertical(direction) ? 1 : 0;
  const float n = normalizedValue();
  if (fillRect) {
    // At 0.3 a plain slider fills anchors 0 to 0.3, a reversed one 0.7 to 1.
    fillRect->anchorMin[axis] = reversed(direction) ? 1 - n : 0;
    fillRect->anchorMax[axis] = reversed(direction) ? 1 : n;
  }
  if (handleRect) {
    const float at = reversed(direction) ? 1 - n : n;
    handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = at;
  }
}

void Slider::setFromPointer(glm::vec2 canvasPoint) {
  // The track is the area the handle (or else the fill) moves in, or the slider itself.
  const Node* track = &node();
  if (handleRect && handleRect->node().parent())
    track = handleRect->node().parent();
  else if (fillRect && fillRect->node().parent())
    track = fillRect->node().parent();
  const ElementFrame frame = frameOf(*track);
  const glm::vec2 local = frame.toLocalPoint(canvasPoint);
  const int axis = vertical(direction) ? 1 : 0;
  const float length = frame.rect.size()[axis];
  if (length <= 0) return;
  // On a track from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 once reversed.
  float f = std::clamp((local[axis] - frame.rect.min()[axis]) / length, 0.0f, 1.0f);
  if (reversed(direction)) f = 1 - f;
  setNormalizedValue(f);
}

void Slider::pointerDown(const PointerEvent& e) {
  Selectable::pointerDown(e);
  // Checked after the base call, since an onPointerDown listener may have just disabled the
  // control.
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::drag(const PointerEvent& e) {
  if (isInteractable()) setFromPointer(e.position);
}

}  // namespace baize
