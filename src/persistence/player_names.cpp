// Trimming typed names.
#include "persistence/player_names.h"

#include <array>

namespace baize {

namespace {

// The UTF-8 spellings of the white space beyond ASCII: next line, no-break space, ogham space,
// the typographic spaces U+2000..U+200A, line and paragraph separators, narrow no-break space,
// medium mathematical space and the ideographic space.
constexpr std::array<std::string_view, 19> kWideSpaces{
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Bytes of white space `text` starts with (one character's worth), 0 when it starts otherwise.
std::size_t spaceAtFront(std::string_view text) {
  if (text.empty()) return 0;
  if (isAsciiSpace(text.front())) return 1;
  for (std::string_view space : kWideSpaces) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

// Bytes of white space `text` ends with (one character's worth), 0 when it ends otherwise.
std::size_t spaceAtBack(std::string_view text) {
  if (text.empty()) return 0;
  if (isAsciiSpace(text.back())) return 1;
  for (std::string_view space : kWideSpaces) {
    if (text.ends_with(space)) return space.size();
  }
  return 0;
}

}  // namespace

std::string trimmedName(std::string_view text) {
  while (std::size_t n = spaceAtFront(text)) text.remove_prefix(n);
  while (std::size_t n = spaceAtBack(text)) text.remove_suffix(n);
  return std::string(text);
}

}  // namespace baize
