// Players' names as typed: the text with the spaces a keyboard can put around it taken away.
#pragma once

#include <string>
#include <string_view>

namespace baize {

// `text` (UTF-8) without white space at either end: ASCII spaces, tabs and line breaks, and the
// Unicode spaces phone keyboards type (no-break, ideographic, thin and the like).
std::string trimmedName(std::string_view text);

}  // namespace baize
