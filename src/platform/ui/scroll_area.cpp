/*
 * Moves a content rectangle behind a fixed frame by writing its anchored y, which is the scroll
 * position itself. A drag writes it directly and measures a speed; after release, update carries
 * the content on at that speed until it decays or meets an end. Wheel steps and scrollTo set the
 * position outright and drop the speed.
 */
#include "platform/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/ui/rect_transform.h"

namespace baize {

float ScrollArea::scrollPosition() const { return content ? content->anchoredPosition.y : 0.0f; }

float ScrollArea::maxScroll() const {
  if (!content) return 0;
  // Content shorter than the area gives 0, so the bounds of the clamps never cross.
  return std::max(0.0f, content->rect().height - frameOf(node()).rect.height);
}

void ScrollArea::scrollTo(float y) {
  velocity_ = 0;
  if (content) content->anchoredPosition.y = std::clamp(y, 0.0f, maxScroll());
}

void ScrollArea::beginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollArea::drag(const PointerEvent& e) {
  if (!content) return;
  const float before = content->anchoredPosition.y;
  content->anchoredPosition.y = std::clamp(before + e.delta.y, 0.0f, maxScroll());
  if (e.deltaTime > 0) {
    // A smoothed speed, so the glide follows the last few moves rather than the very last one.
    const float now = (content->anchoredPosition.y - before) / e.deltaTime;
    // From rest, steady moves at 100 units per second give 50, then 75.
    velocity_ = velocity_ * 0.5f + now * 0.5f;
  }
}

void ScrollArea::endDrag(const PointerEvent&) { dragging_ = false; }

bool ScrollArea::scroll(float steps) {
  if (!content) return false;
  scrollTo(scrollPosition() - steps * wheelStep);
  return true;
}

void ScrollArea::onDisable() {
  velocity_ = 0;
  dragging_ = false;
  if (Engine* e = scene().engine()) e->ui.forget(this);
}

void ScrollArea::update() {
  if (!content) return;
  const float dt = engine().time.unscaledDeltaTime;
  if (!dragging_ && std::abs(velocity_) > 10.0f && dt > 0) {
    content->anchoredPosition.y += velocity_ * dt;
    // Raising to dt keeps the decay independent of frame rate: two half-second frames multiply to
    // one second's fraction.
    velocity_ *= std::pow(decelerationRate, dt);
  } else if (!dragging_) {
    velocity_ = 0;
  }
  // Runs without a glide too, so content that shrank is pulled back.
  const float clamped = std::clamp(content->anchoredPosition.y, 0.0f, maxScroll());
  if (clamped != content->anchoredPosition.y) {
    content->anchoredPosition.y = clamped;
    velocity_ = 0;
  }
}

}  // namespace baize
