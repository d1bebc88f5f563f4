/*
 * Filters a server's bytes in one pass, decoding a sequence at a time and copying the accepted
 * ones unchanged; the label variant escapes that filtered result.
 */
#include "services/server_text.h"

#include "platform/ui/rich_text.h"

namespace baize {
namespace {

// The length of the UTF-8 sequence at `text[at]` and its code point; 0 when it is not valid UTF-8.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected before its missing bytes are read.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The minimum rejects overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte sequence
  // must reach.
  if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
  return length;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string cleanServerText(std::string_view text, std::size_t maxChars) {
  std::string kept;
  std::size_t chars = 0;
  for (std::size_t at = 0; at < text.size() && chars < maxChars;) {
    char32_t c = 0;
    const std::size_t length = decodeUtf8(text, at, c);
    if (length == 0) {
      // Skipping one byte, not a whole sequence, keeps a good character after a broken lead: E2 41
      // still yields "A".
      ++at;
      continue;
    }
    if (!isControl(c)) {
      kept.append(text.substr(at, length));
      // Counts code points kept, not bytes, so dropped input uses up none of the limit.
      ++chars;
    }
    at += length;
  }
  return kept;
}

std::string serverTextForLabel(std::string_view text, std::size_t maxChars) {
  // Escaping comes after the cut, so the limit can't split an escape and the added characters
  // don't count towards it.
  return escapeRichText(cleanServerText(text, maxChars));
}

}  // namespace baize
