/*
 * Holds an on/off state and mirrors it onto a mark's visibility and a knob's placement.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace baize {

void Toggle::awake() {
  Selectable::awake();
  refreshGraphic();
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  refreshGraphic();
}

void Toggle::refreshGraphic() {
  if (graphic) graphic->visibility = isOn_ ? 1.0f : 0.0f;
  if (knob) {
    const float end = isOn_ ? 1.0f : 0.0f;
    knob->anchorMin.x = end;
    knob->anchorMax.x = end;
    knob->pivot.x = end;
    // Anchor and pivot share one end, so this is the gap to that edge: with an inset of 4, -4 on
    // the right and 4 on the left.
    knob->anchoredPosition.x = isOn_ ? -knobInset : knobInset;
  }
}

}  // namespace baize
