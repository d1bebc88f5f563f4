// A slider: a value between a minimum and a maximum set by pressing or dragging along it, shown by
// a fill rectangle and a handle; value-changed reports each change.
#pragma once

#include "platform/ui/selectable.h"

namespace baize {

class RectTransform;

// A key press moves a slider by this share of its range.
inline constexpr float kSliderKeyStep = 0.05f;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  static constexpr std::string_view kTypeName = "Slider";
  std::string_view typeName() const override { return kTypeName; }

  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Stretched from the start to the value (its anchors are set along the slider).
  Handle<RectTransform> fillRect;
  // Placed at the value.
  Handle<RectTransform> handleRect;
  // Fires with the new value (float) each time it changes.
  UiEvent onValueChanged;

  float value() const { return value_; }
  // Sets the value, kept in range (and whole when asked); a change fires value-changed.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  bool draggable() const override { return true; }
  void pointerDown(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;

 protected:
  void awake() override;

 private:
  float clampValue(float v) const;
  void refreshVisuals() const;
  void setFromPointer(glm::vec2 canvasPoint);
  float value_ = 0;
};

}  // namespace baize
