// Reading a window check's screenshot back: pixels as RGB, the share of a region that passes a
// test, and how much of two pictures differs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace baize::window_check {

struct Rgb {
  int r, g, b;
};

// The colour at (x, y), y from the top.
inline Rgb at(const Texture& picture, int x, int y) {
  const std::uint32_t p = picture.pixel(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

// Share of the pixels in the rectangle (fractions of the picture, y from the top) that pass `test`.
template <class Test>
float share(const Texture& picture, float x0, float y0, float x1, float y1, Test test) {
  const int w = picture.width();
  const int h = picture.height();
  int hits = 0;
  int total = 0;
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y) {
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
      hits += test(at(picture, x, y)) ? 1 : 0;
      ++total;
    }
  }
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// Share of the pixels at which two pictures differ by more than `tolerance` in some channel; 1
// when their sizes differ.
inline float shareApart(const Texture& a, const Texture& b, int tolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return 1.0f;
  int apart = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = at(a, x, y);
      const Rgb q = at(b, x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      apart += most > tolerance ? 1 : 0;
    }
  }
  return static_cast<float>(apart) / static_cast<float>(std::max(1, a.width() * a.height()));
}

// The PNG at `path`, or null with the reason printed.
inline std::shared_ptr<Texture> loadPicture(const std::string& path) {
  std::string error;
  auto picture = Texture::fromFile(path, error);
  if (!picture) std::fprintf(stderr, "%s\n", error.c_str());
  return picture;
}

}  // namespace baize::window_check
