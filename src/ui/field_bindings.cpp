// Reading a named field when a bound element is shown.
#include "ui/field_bindings.h"

#include <sstream>
#include <variant>

#include "platform/scene/node.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace baize {

FieldValue FieldReference::read() const {
  if (!targetGameObject) return {};
  // The component that offers its fields by name, the controller among them.
  const auto* fields = dynamic_cast<const OperationTable*>(targetGameObject->getComponent(targetScript));
  // The cast gives null both for a missing component and for one that offers no fields by name, so
  // both read as no value.
  return fields ? fields->readField(targetVariable) : FieldValue{};
}

std::string fieldText(const FieldValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const {
      // Stream formatting drops trailing zeros, so 3.0 shows as "3" and 0.5 as "0.5", where
      // std::to_string would give "3.000000".
      std::ostringstream out;
      out << v;
      return out.str();
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  };
  return std::visit(Text{}, value);
}

void setTextFromVariable::onEnable() {
  if (Label* label = node().getComponent<Label>()) label->text = fieldText(read());
}

void toggleOnEnabled::awake() {
  // The picture has to be found before the direct call below, which does nothing while `graphic`
  // is null.
  if (Node* background = node().find("Background")) graphic = background->getComponent<Graphic>();
  if (Toggle* toggle = node().getComponent<Toggle>()) {
    toggle->onValueChanged.addListener([this](const OperationArgument& value) {
      if (const bool* on = std::get_if<bool>(&value)) OnValueChanged(*on);
    });
    // Adding a listener doesn't report the current state, so the picture is matched to the switch
    // once by hand.
    OnValueChanged(toggle->isOn());
  }
}

void toggleOnEnabled::onEnable() {
  Toggle* toggle = node().getComponent<Toggle>();
  const FieldValue value = read();
  const bool* on = std::get_if<bool>(&value);
  // A missing field or one that isn't a bool leaves the switch as it was.
  if (toggle && on) toggle->setIsOn(*on);
}

void toggleOnEnabled::OnValueChanged(bool value) const {
  if (graphic) graphic->setEnabled(!value);
}

}  // namespace baize
