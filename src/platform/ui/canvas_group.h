// Group opacity: multiplies the opacity of an element and everything under it, and can switch off
// their input.
#pragma once

#include "platform/scene/component.h"

namespace baize {

class CanvasGroup final : public Component {
 public:
  static constexpr std::string_view kTypeName = "CanvasGroup";
  std::string_view typeName() const override { return kTypeName; }

  // 0 transparent .. 1 opaque, multiplied through the children (and any groups above).
  float alpha = 1;
  // Controls under the group take input only while this is on.
  bool interactable = true;
  // Elements under the group catch the pointer only while this is on (off: touches pass through).
  bool blocksRaycasts = true;
  // Starts afresh instead of multiplying with the groups above.
  bool ignoreParentGroups = false;
};

}  // namespace baize
