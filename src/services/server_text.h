// Text that came from a server, made fit to show: only valid UTF-8 without control characters, and
// no longer than a screen has room for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace baize {

// `text` without invalid UTF-8 and control characters, cut to at most `maxChars` characters.
std::string cleanServerText(std::string_view text, std::size_t maxChars);

// The same, written so a rich-text label shows it as it is ("<b>" stays "<b>").
std::string serverTextForLabel(std::string_view text, std::size_t maxChars);

}  // namespace baize
