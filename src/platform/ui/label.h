// A text element: a font at a size in canvas units, colour, alignment, wrapping and colour tags.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace baize {

class FontCache;
class Texture;

class Label : public Graphic {
 public:
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  Label() { raycastTarget = false; }
  static constexpr std::string_view kTypeName = "Label";
  std::string_view typeName() const override { return kTypeName; }

  std::string text;
  // The font's resource path; its bold face is the same path followed by "-Bold".
  std::string font = "Fonts/DejaVuSans";
  // Canvas units (the type scale at the 1280x720 reference: 48, 30, 24, 18).
  int fontSize = 24;
  bool bold = false;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  // Breaks lines between words at the rectangle's width.
  bool wrap = true;
  // Reads colour and bold tags; player-typed text should be escaped or shown with this off.
  bool richText = true;
  float lineSpacing = 1;

  // The height the text needs at `width` canvas units (its whole width when not wrapping).
  float preferredHeight(float width) const;
  // The width of the text's widest line, canvas units.
  float preferredWidth() const;
  // The height the text needs at the element's current width.
  float preferredHeight() const;
  // The offset from the rectangle's left edge to just before byte `index` of a one-line text.
  float caretOffset(std::size_t index) const;

  void populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) override;

 private:
  TextLayout layout(FontCache& fonts, int pixelSize, float maxWidthPixels, glm::vec4 baseColor) const;
  FontCache* fonts() const;
  std::shared_ptr<Texture> render(FontCache& fonts, const TextLayout& layout, int pixelSize) const;

  std::shared_ptr<Texture> texture_;
  std::string textureKey_;
  glm::vec2 textureSize_{0.0f};  // pixels
  glm::vec2 blockSize_{0.0f};    // pixels: widest line by the lines' height
};

}  // namespace baize
