// Reading ball numbers from object names.
#include "rules/ball_number.h"

#include <charconv>

namespace baize {

std::optional<int> parseBallNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace baize
