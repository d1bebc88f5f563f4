// Rich-text colour and bold tags in label texts ("<color=#f90>NEW</color>", "<b>Pot</b>").
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

// A stretch of text in one style; no colour means the label's own.
struct TextRun {
  std::string text;
  std::optional<glm::vec4> color;
  bool bold = false;
};

// Splits `text` into runs by its tags. A tag that is malformed, unknown or never closed stays in
// the text as it was typed. "&lt;" and "&amp;" stand for "<" and "&".
std::vector<TextRun> parseRichText(std::string_view text);

// The text with "<" and "&" written so rich text shows them as typed (for names players choose).
std::string escapeRichText(std::string_view text);

// A colour written "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or by name ("red", "white", ...).
std::optional<glm::vec4> parseColor(std::string_view text);

}  // namespace baize
