// Lets a callback that runs later (a finished request, an advertisement's event) tell whether the
// behaviour that started it still exists.
#pragma once

#include <memory>

namespace baize {

class Lifetime {
 public:
  // Expires when this object is destroyed.
  std::weak_ptr<const void> watch() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace baize
