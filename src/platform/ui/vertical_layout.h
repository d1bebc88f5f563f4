// Stacks an element's children from the top: each as tall as it asks, spaced and padded, with the
// element growing to fit them when asked.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace baize {

class Node;

class VerticalLayoutGroup : public Component {
 public:
  static constexpr std::string_view kTypeName = "VerticalLayoutGroup";
  std::string_view typeName() const override { return kTypeName; }

  // Left, bottom, right, top, canvas units.
  glm::vec4 padding{0.0f};
  float spacing = 0;
  // Children are stretched to the group's width between the paddings.
  bool childForceExpandWidth = true;
  // The group's own height follows its contents.
  bool fitHeight = false;

  // The height the children ask for, paddings and spacing included.
  float contentHeight() const;
  // Places the children (and, with `fitHeight`, sizes the group); the layout pass calls this.
  void arrange();
};

// The height an element asks of a layout: its layout element's, its own group's, or its current one.
float preferredHeightOf(const Node& node);

}  // namespace baize
