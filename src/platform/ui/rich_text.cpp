/*
 * Turns tagged text into styled runs: tokenize() splits it into text and tags, parseRichText()
 * pairs the tags, and a second walk emits the text gathered before each paired tag as a run. A tag
 * without a partner is put back as written. Entities are decoded only when a run is emitted, after
 * the tags were found, so an escaped bracket shows as text and cannot start a tag.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <utility>

namespace baize {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct Token {
  enum Kind { Text, OpenColor, CloseColor, OpenBold, CloseBold } kind;
  std::string text;  // as written
  glm::vec4 color{1.0f};
  int partner = -1;  // the matching open or close tag
};

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> tokens;
  auto addText = [&](std::string_view t) {
    if (!tokens.empty() && tokens.back().kind == Token::Text)
      tokens.back().text += t;
    else
      tokens.push_back({Token::Text, std::string(t)});
  };
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      addText(s.substr(i, 1));
      ++i;
      continue;
    }
    const std::size_t close = s.find('>', i);
    const std::size_t nextOpen = s.find('<', i + 1);
    // With no closing bracket, or another opening one before it, this bracket is plain text.
    // Scanning goes on from the next byte, so a real tag after a stray bracket is still found.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      addText("<");
      ++i;
      continue;
    }
    const std::string_view whole = s.substr(i, close - i + 1);
    const std::string_view inner = s.substr(i + 1, close - i - 1);
    Token t{Token::Text, std::string(whole)};
    if (inner == "b")
      t.kind = Token::OpenBold;
    else if (inner == "/b")
      t.kind = Token::CloseBold;
    else if (inner == "/color")
      t.kind = Token::CloseColor;
    else if (inner.starts_with("color=")) {
      std::string_view value = inner.substr(6);
      // Quotes come off only as a matching pair; the length test keeps a lone quote from counting
      // as both ends.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      if (auto c = parseColor(value)) {
        t.kind = Token::OpenColor;
        t.color = *c;
      }
    }
    if (t.kind == Token::Text)
      addText(whole);
    else
      tokens.push_back(std::move(t));
    i = close + 1;
  }
  return tokens;
}

// Works in one pass, so its output is not decoded again: an escaped ampersand followed by "lt;"
// comes out as the four characters "&lt;".
std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.substr(i).starts_with("&lt;")) {
      out += '<';
      i += 3;
    } else if (s.substr(i).starts_with("&amp;")) {
      out += '&';
      i += 4;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

// Names match in lower case only, while hex digits may be either case.
std::optional<glm::vec4> parseColor(std::string_view text) {
  static const std::pair<std::string_view, glm::vec4> kNamed[] = {
      {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},   {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}}};
  for (const auto& [name, color] : kNamed) {
    if (text == name) return color;
  }
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  const std::string_view hex = text.substr(1);
  std::vector<int> digits;
  for (char c : hex) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    digits.push_back(d);
  }
  glm::vec4 c(1.0f);
  if (digits.size() == 3 || digits.size() == 4) {
    // Multiplying by 17 doubles the digit, as 17 = 16 + 1: "#f90" gives 255, 153 and 0, with alpha
    // left at 1.
    for (std::size_t k = 0; k < digits.size(); ++k)
      c[static_cast<int>(k)] = static_cast<float>(digits[k] * 17) / 255.0f;
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (std::size_t k = 0; k < digits.size() / 2; ++k) {
      c[static_cast<int>(k)] = static_cast<float>(digits[2 * k] * 16 + digits[2 * k + 1]) / 255.0f;
    }
  } else {
    return std::nullopt;
  }
  return c;
}

std::vector<TextRun> parseRichText(std::string_view text) {
  std::vector<Token> tokens = tokenize(text);
  // Pair each closing tag with the innermost open tag of its kind; the rest are plain text.
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
    Token& t = tokens[static_cast<std::size_t>(i)];
    if (t.kind == Token::OpenColor || t.kind == Token::OpenBold) {
      open.push_back(i);
    } else if (t.kind == Token::CloseColor || t.kind == Token::CloseBold) {
      const auto wanted = t.kind == Token::CloseColor ? Token::OpenColor : Token::OpenBold;
      // Only the innermost open tag can match, which keeps pairs nested; a closing tag that
      // crosses another is left unpaired and shown as text. The walk below relies on this when it
      // pops colors without a check.
      if (!open.empty() && tokens[static_cast<std::size_t>(open.back())].kind == wanted) {
        t.partner = open.back();
        tokens[static_cast<std::size_t>(open.back())].partner = i;
        open.pop_back();
      }
    }
  }
  std::vector<TextRun> runs;
  std::vector<glm::vec4> colors;
  int bold = 0;
  std::string pending;
  // Closes the run in the current style, so it must be called before a tag changes colors or bold.
  // Empty stretches give no run.
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run{unescape(pending), std::nullopt, bold > 0};
    if (!colors.empty()) run.color = colors.back();
    runs.push_back(std::move(run));
    pending.clear();
  };
  for (const Token& t : tokens) {
    // Unpaired tags join pending with the text around them, so they do not split a run.
    if (t.kind == Token::Text || t.partner < 0) {
      pending += t.text;
      continue;
    }
    flush();
    if (t.kind == Token::OpenColor)
      colors.push_back(t.color);
    else if (t.kind == Token::CloseColor)
      colors.pop_back();
    else if (t.kind == Token::OpenBold)
      ++bold;
    else
      --bold;
  }
  flush();
  return runs;
}

// Undone by unescape(). The ampersand has to be written too, or a name that contains "&lt;" as
// typed would be shown with a bracket.
std::string escapeRichText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

}  // namespace baize
