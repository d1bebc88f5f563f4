// Text drawing through stb_truetype.
#include "text.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace assetgen {

Font::Font(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The whole file stays in memory because stbtt_fontinfo keeps a pointer into these bytes; data_
  // must not change or go away while info_ is in use.
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_unique<stbtt_fontinfo>();
  // The empty test comes first, since stb_truetype would otherwise read a header that is not
  // there. On failure info_ stays null, which is what ok() reports.
  if (data_.empty() || stbtt_InitFont(info.get(), data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
    std::fprintf(stderr, "assetgen: cannot read font %s\n", path.c_str());
    return;
  }
  info_ = std::move(info);
}

// Defined here because deleting stbtt_fontinfo needs its full type, which the header only
// declares.
Font::~Font() = default;

// Pixels per font unit: if "H" rises 1400 units above the baseline, a cap height of 70 pixels
// gives 0.05. Needs a loaded font, so callers test ok() first.
float Font::scaleFor(float capHeight) const {
  int x0, y0, x1, y1;
  // The height of "H" is the cap height; digits share it in this family.
  if (stbtt_GetCodepointBox(info_.get(), 'H', &x0, &y0, &x1, &y1) == 0 || y1 <= 0) return 0.0f;
  return capHeight / static_cast<float>(y1);
}

float Font::width(std::string_view text, float capHeight) const {
  if (!ok()) return 0.0f;
  const float scale = scaleFor(capHeight);
  float w = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    int advance, lsb;
    stbtt_GetCodepointHMetrics(info_.get(), text[i], &advance, &lsb);
    w += advance * scale;
    if (i + 1 < text.size()) w += stbtt_GetCodepointKernAdvance(info_.get(), text[i], text[i + 1]) * scale;
  }
  return w;
}

void Font::drawCentred(Image& image, std::string_view text, float cx, float cy, float capHeight, Color color) const {
  if (!ok()) return;
  const float scale = scaleFor(capHeight);
  // Centre on the ink of the line: advance-based width, baseline half a cap height below the centre.
  float penX = cx - width(text, capHeight) * 0.5f;
  // Image y grows downwards: with cy 100 and capHeight 20 the baseline is 110 and capitals fill 90
  // to 110.
  const float baseline = cy + capHeight * 0.5f;
  for (size_t i = 0; i < text.size(); ++i) {
    const int cp = static_cast<unsigned char>(text[i]);
    // The fraction goes to the rasteriser and the whole part to the bitmap's position: a pen at
    // 12.3 is drawn shifted by 0.3 from pixel 12.
    const float shiftX = penX - std::floor(penX);
    const float shiftY = baseline - std::floor(baseline);
    int w, h, xoff, yoff;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmapSubpixel(info_.get(), scale, scale, shiftX, shiftY, cp, &w, &h, &xoff, &yoff);
    const int ox = static_cast<int>(std::floor(penX)) + xoff;
    const int oy = static_cast<int>(std::floor(baseline)) + yoff;
    for (int y = 0; y < h; ++y) {
      // Coverage of 0 to 255 becomes a blend weight of 0 to 1, which keeps the edges smooth.
      for (int x = 0; x < w; ++x) image.blend(ox + x, oy + y, color, bitmap[y * w + x] / 255.0f);
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance, lsb;
    stbtt_GetCodepointHMetrics(info_.get(), cp, &advance, &lsb);
    penX += advance * scale;
    if (i + 1 < text.size()) penX += stbtt_GetCodepointKernAdvance(info_.get(), cp, text[i + 1]) * scale;
  }
}

}  // namespace assetgen
