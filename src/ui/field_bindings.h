// Elements bound to a named field of a named component, read each time the element is shown: a label
// showing the field (the statistics screen's figures, the pause screen's status text) and a switch
// showing it (the settings screen's switches).
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/operation_table.h"

namespace baize {

class Graphic;

// The field `targetVariable` of the component named `targetScript` on `targetGameObject`.
struct FieldReference {
  // The object whose component holds the field.
  Node* targetGameObject = nullptr;
  // The type name of that component ("mainScript").
  std::string targetScript;
  // The field's name.
  std::string targetVariable;

  // The field's current value; monostate when the object, the component or the field is missing.
  FieldValue read() const;
};

class setTextFromVariable : public Component, public FieldReference {
 public:
  static constexpr std::string_view kTypeName = "setTextFromVariable";
  std::string_view typeName() const override { return kTypeName; }

 protected:
  // Reads the field once, as the element is shown; it is not refreshed while it stays up.
  void onEnable() override;
};

// On a toggle: shows the field's state each time the switch is shown, and its "Background" picture
// (the off look) only while it is off.
class toggleOnEnabled : public Component, public FieldReference {
 public:
  static constexpr std::string_view kTypeName = "toggleOnEnabled";
  std::string_view typeName() const override { return kTypeName; }

  // The picture of the child "Background".
  Graphic* graphic = nullptr;

  // Shows the off look while `value` is false.
  void OnValueChanged(bool value) const;

 protected:
  void awake() override;
  // Sets the switch to the field's state; a change fires the switch's value-changed event, so the
  // game's own handler runs and writes the same value back.
  void onEnable() override;
};

// The field's value as a label shows it: empty for no value, whole numbers without a fraction.
std::string fieldText(const FieldValue& value);

}  // namespace baize
