#include "platform/ui/ui_event.h"

namespace baize {

void UiEvent::invoke(const OperationArgument& value) const {
  // Copies: a handler may add listeners or destroy the element that owns this event.
  const std::vector<Binding> bindings = bindings_;
  const std::vector<Listener> listeners = listeners_;
  for (const Binding& b : bindings) {
    if (b.table) b.table->callOperation(b.operation, b.passValue ? value : b.argument);
  }
  for (const Listener& l : listeners) l(value);
}

}  // namespace baize
