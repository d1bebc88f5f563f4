// What the canvas routes touches to: pressing, releasing, clicking, dragging and the wheel.
#pragma once

#include <glm/vec2.hpp>

namespace baize {

// One pointer's event, positions in canvas units from the canvas's bottom-left corner.
struct PointerEvent {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  float deltaTime = 0;
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // Whether the target takes touches now (interactable, enabled, not blocked by a group).
  virtual bool takesPointer() const = 0;
  virtual void pointerDown(const PointerEvent&) {}
  // The press ended; `click` when it ended over the target and was not handed to a drag.
  virtual void pointerUp(const PointerEvent&, bool click) { (void)click; }
  // Whether a press that moves drags this target (a slider, a scroll area).
  virtual bool draggable() const { return false; }
  virtual void beginDrag(const PointerEvent&) {}
  virtual void drag(const PointerEvent&) {}
  virtual void endDrag(const PointerEvent&) {}
  // Wheel steps over the target (positive away from the user); false when it does not scroll.
  virtual bool scroll(float) { return false; }
};

}  // namespace baize
