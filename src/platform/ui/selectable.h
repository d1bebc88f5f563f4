// The base of the controls (button, toggle, slider, input field): interactable flag, pressed and
// disabled looks on a target graphic, and pointer-down and pointer-up events.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/behaviour.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_event.h"

namespace baize {

class Graphic;

class Selectable : public Behaviour, public PointerTarget {
 public:
  bool interactable = true;
  // The picture that shows the control's state; the node's own graphic when none is set.
  Handle<Graphic> targetGraphic;
  glm::vec4 normalColor{1, 1, 1, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Drawn this much smaller while held.
  float pressedScale = 0.96f;

  // A finger went down on the control, and came up again (wherever it was).
  UiEvent onPointerDown;
  UiEvent onPointerUp;

  // Interactable, active and enabled, and no group above switches input off.
  bool isInteractable() const;
  bool takesPointer() const override { return isInteractable(); }
  bool pressed() const { return pressCount_ > 0; }
  // The drawing scale the control asks for now.
  float visualScale() const { return pressed() && isInteractable() ? pressedScale : 1.0f; }

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e, bool click) override;
  // A tap on the control from a key: down, then up over its middle, with every event a finger's
  // tap raises. For buttons, switches and fields; a slider would jump to its middle.
  void press();

 protected:
  void awake() override;
  void onDisable() override;
  void update() override;
  // The press ended over the control.
  virtual void clicked(const PointerEvent&) {}

 private:
  int pressCount_ = 0;
};

}  // namespace baize
