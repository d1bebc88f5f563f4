// A label that shows a named field of a named component each time it is shown: the statistics
// screen's figures and the pause screen's status text.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/operation_table.h"

namespace baize {

class Label;

class setTextFromVariable : public Component {
 public:
  static constexpr std::string_view kTypeName = "setTextFromVariable";
  std::string_view typeName() const override { return kTypeName; }

  // The object whose component holds the field.
  Node* targetGameObject = nullptr;
  // The type name of that component ("mainScript").
  std::string targetScript;
  // The field's name.
  std::string targetVariable;

 protected:
  // Reads the field once, as the element is shown; it is not refreshed while it stays up.
  void onEnable() override;
};

// The field's value as a label shows it: empty for no value, whole numbers without a fraction.
std::string fieldText(const FieldValue& value);

}  // namespace baize
