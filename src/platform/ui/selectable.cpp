/*
 * Decides whether a control accepts input, and shows the answer by setting the target graphic's
 * tint again in each update. Presses are counted rather than flagged, so the control looks held
 * until the last pointer is released; the click itself goes to the subclass through clicked.
 */
#include "platform/ui/selectable.h"

#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace baize {

bool Selectable::isInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Node* n = &node(); n; n = n->parent()) {
    if (auto* g = n->getComponent<CanvasGroup>()) {
      if (!g->interactable) return false;
      // The group's own flag has been checked by now; only the groups above it are skipped.
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = node().getComponent<Graphic>();
}

void Selectable::onDisable() {
  pressCount_ = 0;
  if (targetGraphic) targetGraphic->tint = normalColor;
  if (Engine* e = scene().engine()) e->ui.forget(this);
}

void Selectable::update() {
  if (!targetGraphic) return;
  targetGraphic->tint = !isInteractable() ? disabledColor : pressed() ? pressedColor : normalColor;
}

void Selectable::pointerDown(const PointerEvent& e) {
  (void)e;
  ++pressCount_;
  onPointerDown.invoke();
}

void Selectable::press() {
  PointerEvent e;
  if (auto* rect = node().getComponent<RectTransform>())
    e.position = e.pressPosition = rect->frame().canvasBounds().center();
  pointerDown(e);
  pointerUp(e, true);
}

void Selectable::pointerUp(const PointerEvent& e, bool click) {
  // onDisable may have zeroed the count while a pointer was still down.
  if (pressCount_ > 0) --pressCount_;
  onPointerUp.invoke();
  if (click && isInteractable()) clicked(e);
}

}  // namespace baize
