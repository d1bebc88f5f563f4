// Picture primitives: compositing, shape filling, blur, tileable noise and PNG writing.
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assetgen {

// Unpacks 0xRRGGBB, red in the high byte: 0xC81E28 gives r = 200 / 255, about 0.78. Bits above the
// lowest 24 are masked off, so opacity comes from `a` alone.
Color hex(uint32_t rgb, float a) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// `t` is not clamped, so values outside 0..1 extrapolate. Alpha is interpolated along with the
// colour.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A `k` above 1 can push channels past 1; nothing clamps them until savePng.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// Bilinear lookup in pixel units with texel centres at half-integers, so x = 0.5 reads column 0
// exactly. Clamping before the integer conversion keeps the indices in range and repeats the
// border outside the picture.
Color Image::sample(float x, float y) const {
  x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
  y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  const float fx = x - x0, fy = y - y0;
  // Premultiplied interpolation so transparent texels do not bleed their colour.
  auto pre = [](Color c) { return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; };
  Color top = mix(pre(at(x0, y0)), pre(at(x1, y0)), fx);
  Color bottom = mix(pre(at(x0, y1)), pre(at(x1, y1)), fx);
  Color c = mix(top, bottom, fy);
  // With almost no alpha the division below would blow up, so the upper-left texel's colour is
  // returned fully clear.
  if (c.a <= 1e-6f) return {at(x0, y0).r, at(x0, y0).g, at(x0, y0).b, 0.0f};
  return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// Source-over compositing on straight (not premultiplied) colour. Half-opaque paint on an opaque
// pixel gives sa = 0.5, da = 0.5, oa = 1; on a clear pixel da = 0 and the paint's colour is taken
// unchanged. Positions outside the picture are ignored, which lets draw() hang a picture over the
// edge.
void Image::blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = clamp01(c.a * coverage);
  // Leaving here also guarantees oa > 0 for the divisions below.
  if (sa <= 0.0f) return;
  Color& d = at(x, y);
  const float da = d.a * (1.0f - sa);
  const float oa = sa + da;
  d.r = (c.r * sa + d.r * da) / oa;
  d.g = (c.g * sa + d.g * da) / oa;
  d.b = (c.b * sa + d.b * da) / oa;
  d.a = oa;
}

void Image::draw(const Image& top, int x, int y) {
  for (int j = 0; j < top.height(); ++j) {
    for (int i = 0; i < top.width(); ++i) blend(x + i, y + j, top.at(i, j));
  }
}

bool Image::savePng(const std::filesystem::path& path) const {
  std::vector<unsigned char> bytes(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Color& c = pixels_[i];
    bytes[i * 4 + 0] = static_cast<unsigned char>(std::lround(clamp01(c.r) * 255.0f));
    bytes[i * 4 + 1] = static_cast<unsigned char>(std::lround(clamp01(c.g) * 255.0f));
    bytes[i * 4 + 2] = static_cast<unsigned char>(std::lround(clamp01(c.b) * 255.0f));
    bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(clamp01(c.a) * 255.0f));
  }
  // The error code is not examined: if the folder cannot be made, the write below fails and
  // reports it.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) == 0) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// `sdf` must return a distance in pixels, negative inside. It is taken at the pixel's centre and
// turned into a one-pixel edge ramp: -0.5 gives full coverage, 0 gives half, +0.5 gives none. A
// scaled distance would make the edge blurrier or harder.
void fillShape(Image& image, const Sdf& sdf, const std::function<Color(float, float)>& color) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cover = clamp01(0.5f - sdf(px, py));
      if (cover > 0.0f) image.blend(x, y, color(px, py), cover);
    }
  }
}

void fillShape(Image& image, const Sdf& sdf, Color color) {
  fillShape(image, sdf, [color](float, float) { return color; });
}

float sdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// hw and hh are half extents with the rounding included, so r should not exceed either. The box is
// shrunk by r and the distance then reduced by r. With hw = 11, r = 6, a point 11 right of the
// centre has qx = 6 and distance 0.
float sdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::abs(x - cx) - hw + r;
  const float qy = std::abs(y - cy) - hh + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // Clamping the projection to the ends gives round caps; a zero-length segment becomes a disc
  // instead of dividing by zero.
  const float t = len2 > 0.0f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// Needs at least one vertex, and neighbouring vertices must differ or the projection divides by
// zero. Keeps the smallest squared distance to an edge and takes the root once at the end; either
// winding works.
float sdPolygon(float px, float py, const std::vector<std::pair<float, float>>& v) {
  float d = (px - v[0].first) * (px - v[0].first) + (py - v[0].second) * (py - v[0].second);
  float sign = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
    const float wx = px - v[i].first, wy = py - v[i].second;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    // Each edge crossed by a horizontal ray from the point flips the sign, so an odd count means
    // inside. Pairing >= with < counts a shared vertex once and skips horizontal edges.
    const bool c1 = py >= v[i].second, c2 = py<v[j].second, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

namespace {

// One box pass along rows (horizontal) or columns over premultiplied colour.
void boxPass(std::vector<Color>& px, int w, int h, int radius, bool horizontal) {
  const int len = horizontal ? w : h, lines = horizontal ? h : w;
  // Results are collected here first because later windows still read the unblurred pixels.
  std::vector<Color> line(len);
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) { return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l; };
    Color sum{0, 0, 0, 0};
    auto add = [&](const Color& c, float k) {
      sum.r += c.r * k;
      sum.g += c.g * k;
      sum.b += c.b * k;
      sum.a += c.a * k;
    };
    for (int i = -radius; i <= radius; ++i) add(px[idx(std::clamp(i, 0, len - 1))], 1.0f);
    const float inv = 1.0f / (2 * radius + 1);
    for (int i = 0; i < len; ++i) {
      line[i] = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
      // Slides the window by one pixel, adding the entering one and removing the leaving one, so
      // the cost per pixel does not depend on the radius. Clamped indices repeat the end pixels.
      add(px[idx(std::clamp(i + radius + 1, 0, len - 1))], 1.0f);
      add(px[idx(std::clamp(i - radius, 0, len - 1))], -1.0f);
    }
    for (int i = 0; i < len; ++i) px[idx(i)] = line[i];
  }
}

}  // namespace

namespace {

// Exact squared distance transform of one line (lower envelope of parabolas).
void distanceLine(const std::vector<float>& f, std::vector<float>& d) {
  // For each q this finds the minimum over p of (q - p)² + f[p]. v holds the apexes of the
  // parabolas on the envelope, and v[k] is lowest between z[k] and z[k + 1]. The line must not be
  // empty.
  const int n = static_cast<int>(f.size());
  std::vector<int> v(n);
  std::vector<float> z(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -1e20f;
  z[1] = 1e20f;
  for (int q = 1; q < n; ++q) {
    float s;
    while (true) {
      // Where the new parabola crosses the last kept one: zeros at 0 and 4 meet at 16 / 8 = 2. A
      // crossing at or before z[k] means the last one is hidden, so it is dropped.
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) {
      v[k] = q;
      z[k + 1] = 1e20f;
      continue;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = 1e20f;
  }
  // q only increases, so k can move forward through the envelope without restarting.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

}  // namespace

// Pixels with alpha of at least 0.5 are the sources. Squared distances are solved down the columns
// and then along the rows, which together give the exact Euclidean result; the root waits until
// the row pass because the transform needs squares.
std::vector<float> distanceOutside(const Image& image) {
  const int w = image.width(), h = image.height();
  // Large but finite: infinities would subtract to NaN in distanceLine. A picture without sources
  // ends up near 100000 everywhere.
  constexpr float kFar = 1e10f;
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = image.at(x, y).a >= 0.5f ? 0.0f : kFar;
  }
  std::vector<float> f(std::max(w, h)), d(std::max(w, h));
  for (int x = 0; x < w; ++x) {
    f.resize(h), d.resize(h);
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
    distanceLine(f, d);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    f.resize(w), d.resize(w);
    for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
    distanceLine(f, d);
    for (int x = 0; x < w; ++x) {
      // Soften by the pixel's own coverage so outlines keep the letters' anti-aliased edge.
      const float a = image.at(x, y).a;
      // A solid pixel gives 0 + 0.5 - 1, clamped to 0; a neighbour one pixel away with alpha 0.2
      // gives 1.3.
      grid[static_cast<size_t>(y) * w + x] = std::max(0.0f, std::sqrt(d[x]) + 0.5f - a);
    }
  }
  return grid;
}

// Three box blurs of about half the radius approximate a Gaussian. A radius of 10 uses boxes of
// radius 5 and spreads up to 15 pixels. Colour is premultiplied first so clear pixels add no tint.
void blur(Image& image, int radius) {
  if (radius <= 0) return;
  const int w = image.width(), h = image.height();
  std::vector<Color> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c = image.at(x, y);
      px[static_cast<size_t>(y) * w + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
  }
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(px, w, h, r, true);
    boxPass(px, w, h, r, false);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c = px[static_cast<size_t>(y) * w + x];
      const Color old = image.at(x, y);
      // Back to straight alpha; where almost nothing arrived, the old colour is kept to avoid
      // dividing by zero.
      image.at(x, y) = c.a > 1e-6f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : withAlpha(old, 0.0f);
    }
  }
}

float hashNoise(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates work and the same inputs
  // repeat the same value. The low 24 bits fit a float exactly and map to 0..1, both ends
  // included.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smoothly interpolates hashed values at the four surrounding lattice points. With period 4, x =
// 3.5 blends columns 3 and 0, which makes the seam continuous. Periods must be positive.
float tileNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  // The % operator keeps the sign, so -1 with period 4 needs the second step to become 3.
  auto wrap = [](int v, int period) { return ((v % period) + period) % period; };
  const int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX), y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = hashNoise(x0, y0, seed), b = hashNoise(x1, y0, seed);
  const float c = hashNoise(x0, y1, seed), d = hashNoise(x1, y1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Frequency and period double together, so every octave still repeats over the original `period`.
// Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1; `octaves`
// must be at least 1.
float tileFbm(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += tileNoise(x, y, period, period, seed + o * 101u) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace assetgen
