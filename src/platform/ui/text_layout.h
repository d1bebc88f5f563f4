// Lays styled text out in lines: word wrapping to a width, measured with the font's own metrics.
#pragma once

#include <vector>

#include "platform/ui/rich_text.h"

// SDL_ttf's own name for its font type.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace baize {

// A piece of one line in one style, placed from the line's left edge (pixels of the font size).
struct TextPiece {
  std::string text;
  glm::vec4 color{1.0f};
  bool bold = false;
  float x = 0;
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;  // distance between baselines, pixels
  float width = 0;       // of the widest line
  float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// The faces a layout uses; `bold` may be null (regular serves).
struct TextFaces {
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
};

// Lays out `runs`, breaking lines at "\n" and, when `maxWidth` > 0, between words so no line is
// wider (a single longer word keeps its line). Runs without colour take `baseColor`.
TextLayout layoutText(const std::vector<TextRun>& runs, const TextFaces& faces, glm::vec4 baseColor, float maxWidth,
                      float lineSpacing = 1);

// The width of `text` in one face, pixels.
float measureText(TTF_Font* face, const std::string& text);

}  // namespace baize
