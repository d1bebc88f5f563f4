// RGBA pictures in straight-alpha floats, anti-aliased shape filling, blur, tileable noise and PNG output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace assetgen {

// A straight-alpha colour with channels 0..1 in sRGB.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

// The colour 0xRRGGBB with alpha `a`.
Color hex(uint32_t rgb, float a = 1.0f);
// Linear blend from `a` (t = 0) to `b` (t = 1), alpha included.
Color mix(Color a, Color b, float t);
// `c` with its red, green and blue multiplied by `k` (alpha kept).
Color shade(Color c, float k);
// `c` with alpha `a`.
Color withAlpha(Color c, float a);

float clamp01(float x);
float smoothstep(float edge0, float edge1, float x);

// A picture of width x height pixels; row 0 is the top row.
class Image {
 public:
  Image(int width, int height, Color fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Bilinear sample at pixel coordinates (pixel centres at +0.5), clamped at the border.
  Color sample(float x, float y) const;
  // Composites `c` with extra coverage 0..1 over the pixel (source-over, straight alpha).
  void blend(int x, int y, Color c, float coverage = 1.0f);
  // Composites `top`, placed with its top-left corner at (x, y), over this picture.
  void draw(const Image& top, int x, int y);
  // Writes an 8-bit RGBA PNG; false (and a line on stderr) when the file cannot be written.
  bool savePng(const std::filesystem::path& path) const;

 private:
  int width_;
  int height_;
  std::vector<Color> pixels_;
};

// Signed distance in pixels from (x, y): negative inside the shape.
using Sdf = std::function<float(float x, float y)>;

// Paints `color(x, y)` wherever `sdf` is inside, with a one-pixel anti-aliased edge.
void fillShape(Image& image, const Sdf& sdf, const std::function<Color(float x, float y)>& color);
// Paints one colour wherever `sdf` is inside, with a one-pixel anti-aliased edge.
void fillShape(Image& image, const Sdf& sdf, Color color);

// Distance to a circle of radius r about (cx, cy).
float sdCircle(float x, float y, float cx, float cy, float r);
// Distance to a rectangle centred on (cx, cy) with half-extents (hw, hh) and corner radius r.
float sdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r);
// Distance to the segment (ax, ay)-(bx, by) thickened to a capsule of radius r.
float sdSegment(float x, float y, float ax, float ay, float bx, float by, float r);
// Distance to a closed polygon given by its corners (x, y) in order.
float sdPolygon(float x, float y, const std::vector<std::pair<float, float>>& corners);

// Distance in pixels from each pixel to the nearest pixel whose alpha is at least one half (0 there).
std::vector<float> distanceOutside(const Image& image);

// Gaussian-like blur (three box passes) of every channel over `radius` pixels; alpha-weighted colour.
void blur(Image& image, int radius);

// Hash noise 0..1 for an integer lattice point, stable across runs.
float hashNoise(int x, int y, uint32_t seed);
// Smooth value noise 0..1 on a lattice that repeats every `periodX` by `periodY` cells.
float tileNoise(float x, float y, int periodX, int periodY, uint32_t seed);
// Sum of `octaves` tileable noise layers, each twice as fine at half the weight; 0..1.
float tileFbm(float x, float y, int period, int octaves, uint32_t seed);

}  // namespace assetgen
