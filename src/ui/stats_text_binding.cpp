// Filling a label from a named field when it is shown.
#include "ui/stats_text_binding.h"

#include <sstream>
#include <variant>

#include "platform/scene/node.h"
#include "platform/ui/label.h"

namespace baize {

std::string fieldText(const FieldValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const {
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
  Label* label = node().getComponent<Label>();
  if (!label) return;
  FieldValue value;
  if (targetGameObject) {
    // The component that offers its fields by name, the controller among them.
    if (const auto* fields = dynamic_cast<const OperationTable*>(targetGameObject->getComponent(targetScript))) {
      value = fields->readField(targetVariable);
    }
  }
  label->text = fieldText(value);
}

}  // namespace baize
