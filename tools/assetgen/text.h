// Lines of text drawn with a TrueType font into pictures, anti-aliased with sub-pixel placement.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "image.h"

struct stbtt_fontinfo;

namespace assetgen {

// A TrueType font read from a file.
class Font {
 public:
  // Reads the font; `ok()` tells whether it loaded.
  explicit Font(const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool ok() const { return info_ != nullptr; }
  // Width in pixels of `text` at a cap height of `capHeight` pixels.
  float width(std::string_view text, float capHeight) const;
  // Draws `text` centred on (cx, cy) so its capitals span `capHeight` pixels.
  void drawCentred(Image& image, std::string_view text, float cx, float cy, float capHeight, Color color) const;

 private:
  float scaleFor(float capHeight) const;

  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace assetgen
