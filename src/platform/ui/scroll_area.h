// A vertical scroll area: shows its content through its own rectangle (clipped), scrolled by
// dragging, with a glide after release, and by the wheel.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/ui/pointer_target.h"

namespace baize {

class RectTransform;

class ScrollArea : public Behaviour, public PointerTarget {
 public:
  static constexpr std::string_view kTypeName = "ScrollArea";
  std::string_view typeName() const override { return kTypeName; }

  // The scrolled rectangle, anchored at the area's top; its anchored y is the scroll position.
  Handle<RectTransform> content;
  // The glide keeps this fraction of its speed each second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float wheelStep = 60;

  // How far the content is scrolled down from its top, canvas units.
  float scrollPosition() const;
  // Scrolls to `y` (kept between the top and the bottom of the content) and stops any glide.
  void scrollTo(float y);
  // The furthest scroll position: the content's height beyond the area's.
  float maxScroll() const;

  bool takesPointer() const override { return isActiveAndEnabled() && content; }
  bool draggable() const override { return true; }
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void endDrag(const PointerEvent& e) override;
  bool scroll(float steps) override;

 protected:
  void onDisable() override;
  void update() override;

 private:
  float velocity_ = 0;  // canvas units per second
  bool dragging_ = false;
};

}  // namespace baize
