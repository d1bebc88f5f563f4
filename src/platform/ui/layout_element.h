// Sizes an element asks of the layout group it sits in; a negative value asks for nothing.
#pragma once

#include "platform/scene/component.h"

namespace baize {

class LayoutElement : public Component {
 public:
  static constexpr std::string_view kTypeName = "LayoutElement";
  std::string_view typeName() const override { return kTypeName; }

  float minHeight = -1;
  float preferredHeight = -1;
  float preferredWidth = -1;
  // Left out of the group's layout (placed by hand).
  bool ignoreLayout = false;
};

}  // namespace baize
