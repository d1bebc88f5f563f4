// The one way the game parses JSON text: without exceptions, and refusing text that nests deeper
// than kJsonMaxDepth before any value of it is built, so no file or reply can exhaust the stack
// when the value is later copied or walked.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace baize {

// Objects and arrays nested deeper than this are refused.
inline constexpr int kJsonMaxDepth = 64;

enum class JsonComments { Refused, Allowed };

// The value of `text`; nothing, with `error` saying why (not JSON, or nested too deep), otherwise.
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error,
                                            JsonComments comments = JsonComments::Refused);

}  // namespace baize
