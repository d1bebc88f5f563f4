// A button: a click when a press ends over it, plus the pointer-down and pointer-up events.
#pragma once

#include "platform/ui/selectable.h"

namespace baize {

class Button : public Selectable {
 public:
  static constexpr std::string_view kTypeName = "Button";
  std::string_view typeName() const override { return kTypeName; }
  UiEvent onClick;

 protected:
  void clicked(const PointerEvent&) override { onClick.invoke(); }
};

}  // namespace baize
