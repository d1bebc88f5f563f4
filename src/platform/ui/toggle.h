// A switch: a click flips it; its graphic shows while it is on, its knob stands at the right end
// while on and at the left end while off; value-changed reports each change.
#pragma once

#include "platform/ui/selectable.h"

namespace baize {

class RectTransform;

class Toggle : public Selectable {
 public:
  static constexpr std::string_view kTypeName = "Toggle";
  std::string_view typeName() const override { return kTypeName; }

  // The mark shown while on (a tick, a knob).
  Handle<Graphic> graphic;
  // A child element that slides to the switch's right end while on and its left end while off,
  // keeping `knobInset` units from the edge (optional).
  Handle<RectTransform> knob;
  float knobInset = 4;
  // Fires with the new state (bool) each time it changes.
  UiEvent onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state; a change fires value-changed.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

 protected:
  void awake() override;
  void clicked(const PointerEvent&) override { setIsOn(!isOn_); }

 private:
  void refreshGraphic();
  bool isOn_ = true;
};

}  // namespace baize
