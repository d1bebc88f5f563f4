/*
 * Breaks styled runs into lines word by word, measuring with the font as it goes. Each word, with
 * the spaces after it, goes onto the current line through the place lambda, which joins it to the
 * previous piece when weight and colour match. A last pass recomputes line widths without trailing
 * spaces and takes the widest as the layout's width.
 */
#include "platform/ui/text_layout.h"

#include <SDL_ttf.h>

namespace baize {

float measureText(TTF_Font* face, const std::string& text) {
  if (!face || text.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(face, text.c_str(), &w, &h);
  return static_cast<float>(w);
}

TextLayout layoutText(const std::vector<TextRun>& runs, const TextFaces& faces, glm::vec4 baseColor, float maxWidth,
                      float lineSpacing) {
  TextLayout out;
  if (!faces.regular) return out;
  out.lineHeight = static_cast<float>(TTF_FontLineSkip(faces.regular)) * lineSpacing;
  // place writes to the last line, so one must exist before any text; empty input therefore still
  // counts as one line high.
  out.lines.emplace_back();

  auto place = [&](const std::string& word, const TextRun& run, TTF_Font* face) {
    TextLine& line = out.lines.back();
    const glm::vec4 color = run.color.value_or(baseColor);
    if (!line.pieces.empty() && line.pieces.back().bold == run.bold && line.pieces.back().color == color) {
      TextPiece& last = line.pieces.back();
      last.text += word;
      // Measured as a whole, because kerning can make joined text differ from the sum of its
      // parts.
      last.width = measureText(face, last.text);
    } else {
      line.pieces.push_back({word, color, run.bold, line.width, measureText(face, word)});
    }
    line.width = line.pieces.back().x + line.pieces.back().width;
  };

  for (const TextRun& run : runs) {
    TTF_Font* face = run.bold && faces.bold ? faces.bold : faces.regular;
    std::size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        out.lines.emplace_back();
        ++i;
        continue;
      }
      // A word with the spaces after it.
      std::size_t end = i;
      while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
      const std::size_t wordEnd = end;
      while (end < run.text.size() && run.text[end] == ' ') ++end;
      const std::string word = run.text.substr(i, end - i);
      // A line still at zero width takes the word however long it is, so an overlong word leaves
      // no blank line before it.
      if (maxWidth > 0 && out.lines.back().width > 0) {
        const float wordWidth = measureText(face, run.text.substr(i, wordEnd - i));
        // The half pixel is slack: at a limit of 100, a line of 60 takes a word of 40 but not one
        // of 41.
        if (out.lines.back().width + wordWidth > maxWidth + 0.5f) out.lines.emplace_back();
      }
      place(word, run, face);
      i = end;
    }
  }
  // Trailing spaces do not count towards a line's width.
  for (TextLine& line : out.lines) {
    if (line.pieces.empty()) continue;
    TextPiece& last = line.pieces.back();
    std::string trimmed = last.text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    TTF_Font* face = last.bold && faces.bold ? faces.bold : faces.regular;
    line.width = last.x + measureText(face, trimmed);
    out.width = std::max(out.width, line.width);
  }
  return out;
}

}  // namespace baize
