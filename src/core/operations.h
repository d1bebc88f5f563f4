// The controller's name tables: which operations scheduled calls, message-box buttons and
// interface events may call by name, and which fields text and toggle bindings may read.
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/operation_table.h"

namespace baize {

class mainScript;

// Runs one operation with a binding's argument; false when the argument does not fit it.
using OperationEntry = bool (*)(mainScript&, const OperationArgument&);
// Reads one field as a binding sees it.
using FieldEntry = FieldValue (*)(const mainScript&);

// The operation registered as `name`, or null.
OperationEntry findOperation(std::string_view name);
// The field registered as `name`, or null.
FieldEntry findField(std::string_view name);
// Every registered operation name and field name, in name order.
std::vector<std::string_view> operationNames();
std::vector<std::string_view> fieldNames();

}  // namespace baize
