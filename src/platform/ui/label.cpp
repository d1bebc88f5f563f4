/*
 * Lays out a string with SDL_ttf faces, draws it into one texture and puts that texture on the
 * mesh as a single quad. populate() works in screen pixels, canvas units times canvasScale, and
 * repeats layout() and render() only when the cache key changes or no texture is held. The
 * preferred sizes and caretOffset() instead use fontSize unscaled as the pixel size, so their
 * results are already in canvas units. Without an engine fonts() gives null and these measures are
 * 0.
 */
#include "platform/ui/label.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/app/engine.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_system.h"

namespace baize {

namespace {

float alignFactor(Label::HorizontalAlign a) {
  return a == Label::HorizontalAlign::Left ? 0.0f : a == Label::HorizontalAlign::Center ? 0.5f : 1.0f;
}

}  // namespace

FontCache* Label::fonts() const {
  Engine* e = node().scene().engine();
  return e ? &e->ui.fonts : nullptr;
}

// A bold label puts its bold face in both slots, so bold tags pick the same face there; a face
// that is not found is passed on as null.
TextLayout Label::layout(FontCache& fonts, int pixelSize, float maxWidthPixels, glm::vec4 baseColor) const {
  Font* regular = fonts.find(bold ? font + "-Bold" : font);
  Font* heavy = bold ? regular : fonts.find(font + "-Bold");
  const TextFaces faces{regular ? regular->atSize(pixelSize) : nullptr, heavy ? heavy->atSize(pixelSize) : nullptr};
  const std::vector<TextRun> runs = richText ? parseRichText(text) : std::vector<TextRun>{{text, std::nullopt, false}};
  return layoutText(runs, faces, baseColor, wrap ? maxWidthPixels : 0.0f, lineSpacing);
}

float Label::preferredHeight(float width) const {
  FontCache* f = fonts();
  if (!f || text.empty()) return 0;
  return layout(*f, fontSize, width, color).height();
}

float Label::preferredHeight() const { return preferredHeight(frameOf(node()).rect.width); }

float Label::preferredWidth() const {
  FontCache* f = fonts();
  if (!f) return 0;
  // Passing 0 gives the same layout as wrapping off, whatever wrap says.
  return layout(*f, fontSize, 0, color).width;
}

// Measures the raw text in a single face, so it fits text drawn without tags. With a width of 200,
// centred text 80 wide and 30 of it before the index, the offset is 120 * 0.5 + 30 = 90.
float Label::caretOffset(std::size_t index) const {
  FontCache* f = fonts();
  if (!f) return 0;
  Font* face = f->find(bold ? font + "-Bold" : font);
  TTF_Font* ttf = face ? face->atSize(fontSize) : nullptr;
  const float whole = measureText(ttf, text);
  const float before = measureText(ttf, text.substr(0, std::min(index, text.size())));
  const float width = frameOf(node()).rect.width;
  return (width - whole) * alignFactor(horizontalAlign) + before;
}

std::shared_ptr<Texture> Label::render(FontCache& fonts, const TextLayout& lay, int pixelSize) const {
  // Within the texture size every phone's GPU takes; longer text is cut.
  constexpr int kMaxSide = 4096;
  const int w = std::clamp(static_cast<int>(std::ceil(lay.width)), 1, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(lay.height())), 1, kMaxSide);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  Font* regular = fonts.find(bold ? font + "-Bold" : font);
  Font* heavy = bold ? regular : fonts.find(font + "-Bold");
  for (std::size_t li = 0; li < lay.lines.size(); ++li) {
    const TextLine& line = lay.lines[li];
    const float lineX = (lay.width - line.width) * alignFactor(horizontalAlign);
    for (const TextPiece& piece : line.pieces) {
      Font* f = piece.bold && heavy ? heavy : regular;
      TTF_Font* face = f ? f->atSize(pixelSize) : nullptr;
      if (!face || piece.text.empty()) continue;
      // Drawn in white because only the glyphs' alpha is used; the colour comes from the piece.
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!glyphs) continue;
      // A known 32-bit layout lets the loop read alpha as the top 8 bits of each pixel.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (!argb) continue;
      SDL_LockSurface(argb);
      const int ox = static_cast<int>(std::lround(lineX + piece.x));
      const int oy = static_cast<int>(std::lround(lay.lineHeight * static_cast<float>(li)));
      for (int y = 0; y < argb->h; ++y) {
        const int ty = oy + y;
        if (ty < 0 || ty >= h) continue;
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
          const int tx = ox + x;
          if (tx < 0 || tx >= w) continue;
          const float a = static_cast<float>(row[x] >> 24) / 255.0f * piece.color.a;
          if (a <= 0.0f) continue;
          std::uint8_t* d =
              &rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(w) + static_cast<std::size_t>(tx)) * 4];
          // Straight-alpha "over": neighbouring pieces may share an edge pixel.
          const float da = static_cast<float>(d[3]) / 255.0f;
          // A half-opaque pixel over another gives 0.5 + 0.5 * 0.5 = 0.75. Since a is above 0
          // here, so is outA, which the division below needs.
          const float outA = a + da * (1 - a);
          for (int k = 0; k < 3; ++k) {
            const float src = piece.color[k];
            const float dst = static_cast<float>(d[k]) / 255.0f;
            d[k] = static_cast<std::uint8_t>(std::lround(255.0f * (src * a + dst * da * (1 - a)) / outA));
          }
          d[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  auto texture = Texture::fromPixels(w, h, std::move(rgba));
  return texture;
}

void Label::populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) {
  if (text.empty() || !context.ui) return;
  const glm::vec4 c = drawColor(context);
  if (c.a <= 0.0f) return;
  const float scale = context.canvasScale;
  // Font size 24 at scale 1.5 gives 36 pixels; the floor of 1 keeps a tiny scale from asking for
  // size 0.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  const float maxWidth = frame.rect.width * scale;
  // Colour goes into the picture (tags carry their own); opacity is applied when drawing.
  const glm::vec4 base(glm::vec3(color * tint), color.a * tint.a);
  // Holds each input that changes the picture; a new one must be added here or a stale texture
  // stays in use. Opacity, position and vertical alignment are left out, so fading or moving a
  // label does not redraw it.
  const std::string key = text + '\x1f' + font + (bold ? "b" : "r") + std::to_string(pixelSize) + '/' +
                          std::to_string(wrap ? std::lround(maxWidth) : 0) + '/' + std::to_string(base.r) + ',' +
                          std::to_string(base.g) + ',' + std::to_string(base.b) + ',' + std::to_string(base.a) +
                          (richText ? "R" : "P") + std::to_string(static_cast<int>(horizontalAlign)) +
                          std::to_string(lineSpacing);
  if (key != textureKey_ || !texture_) {
    const TextLayout lay = layout(context.ui->fonts, pixelSize, maxWidth, base);
    if (lay.lines.empty() || lay.width <= 0) return;
    texture_ = render(context.ui->fonts, lay, pixelSize);
    textureKey_ = key;
    textureSize_ = {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    blockSize_ = {lay.width, lay.height()};
  }
  const glm::vec2 size = textureSize_ / scale;
  const Rect& r = frame.rect;
  glm::vec2 origin;
  origin.x = r.x + (r.width - size.x) * alignFactor(horizontalAlign);
  // y points up, so top alignment takes the whole slack: in a rectangle 50 high, text 30 high
  // starts at 20, or at 10 for the middle.
  const float slack = r.height - size.y;
  origin.y = r.y + (verticalAlign == VerticalAlign::Bottom   ? 0.0f
                    : verticalAlign == VerticalAlign::Middle ? slack * 0.5f
                                                             : slack);
  // Text lands on whole screen pixels so it stays crisp.
  const glm::vec2 at = frame.toCanvasPoint(origin);
  // At scale 1.5 a coordinate of 10.2 is pixel 15.3, which rounds to 15 and goes back to 10.
  const glm::vec2 snapped = glm::round(at * scale) / scale;
  const glm::vec2 shift = snapped - at;
  // White, as the texture already holds the colour and would otherwise be tinted twice.
  const glm::vec4 tintOnly(1, 1, 1, context.opacity * visibility);
  auto v = [&](glm::vec2 local, glm::vec2 uv) { return UiVertex{frame.toCanvasPoint(local) + shift, uv, tintOnly}; };
  // render() writes the top line at row 0 while y points up here, so the lower corners take v = 1.
  const UiVertex q[4] = {v(origin, {0, 1}), v(origin + glm::vec2(size.x, 0), {1, 1}), v(origin + size, {1, 0}),
                         v(origin + glm::vec2(0, size.y), {0, 0})};
  mesh.quad(texture_, q);
}

}  // namespace baize
