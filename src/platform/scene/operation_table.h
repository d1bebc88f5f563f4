// The game's operations and fields reachable by name: what interface events, scheduled calls and
// message-box buttons call, and what text and toggle bindings read.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace baize {

// The fixed argument a binding passes (none, an integer, a number, a text or a flag).
using OperationArgument = std::variant<std::monostate, int, float, std::string, bool>;

// A field's value as a binding reads it; monostate when there is no such field.
using FieldValue = std::variant<std::monostate, int, float, std::string, bool>;

class OperationTable {
 public:
  virtual ~OperationTable() = default;
  // Whether events may call `name`.
  virtual bool hasOperation(std::string_view name) const = 0;
  // Runs `name` with `argument`; an unknown name runs nothing and logs once.
  virtual void callOperation(std::string_view name, const OperationArgument& argument = {}) = 0;
  // Whether bindings may read the field `name`.
  virtual bool hasField(std::string_view name) const = 0;
  // The current value of the field `name`.
  virtual FieldValue readField(std::string_view name) const = 0;
};

}  // namespace baize
