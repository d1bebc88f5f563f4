// What the server accepts from a request: decimal integers within a range, and texts fit for the score
// table's comma-separated lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace baize::server {

// Plain decimal digits (no sign, no spaces, no exponent) naming a value in [low, high].
std::optional<std::int64_t> parseDecimal(std::string_view text, std::int64_t low, std::int64_t high);

// `text` as valid UTF-8 without control characters (and without commas when `dropCommas`), cut to
// `maxChars` characters. Bytes that are not UTF-8 are dropped.
std::string cleanText(std::string_view text, std::size_t maxChars, bool dropCommas);

// A player's name as stored: commas and control characters removed, at most 24 characters, and
// "Player" when nothing is left.
std::string cleanPlayerName(std::string_view name);

}  // namespace baize::server
