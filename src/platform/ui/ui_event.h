// An interface event (a click, a value change): C++ listeners and game operations bound by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/operation_table.h"

namespace baize {

class UiEvent {
 public:
  using Listener = std::function<void(const OperationArgument& value)>;

  // A game operation bound in the scene: called with the fixed argument, or with the event's own
  // value (a slider's number, a toggle's state, a field's text) when `passValue` is set.
  struct Binding {
    OperationTable* table = nullptr;
    std::string operation;
    OperationArgument argument;
    bool passValue = false;
  };

  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void bind(Binding binding) { bindings_.push_back(std::move(binding)); }
  void removeAllListeners() { listeners_.clear(); }

  const std::vector<Binding>& bindings() const { return bindings_; }
  bool empty() const { return listeners_.empty() && bindings_.empty(); }

  // Runs the bound operations in the order bound, then the listeners in the order added.
  void invoke(const OperationArgument& value = {}) const;

 private:
  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
};

}  // namespace baize
