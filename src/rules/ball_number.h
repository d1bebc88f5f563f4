// Ball numbers as the scene spells them: a ball's object is named by its number, "1" to "21".
#pragma once

#include <optional>
#include <string_view>

namespace baize {

// The whole decimal number `text` spells, or nothing when it is anything else.
std::optional<int> parseBallNumber(std::string_view text);

}  // namespace baize
