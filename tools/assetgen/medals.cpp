// High-score medals: a metal disc with a raised star, hanging from a ribbon.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "assetgen.h"

namespace assetgen {
namespace {

// One medal's file name and its two metal tones; the ribbon, shadow and glint colours are the same
// for all three medals.
struct Metal {
  const char* name;
  Color light;
  Color dark;
};

// Corners alternate between the two radii every 36 degrees. The first, at -90 degrees, is the top
// point (cx, cy - outer), because y grows downward.
std::vector<std::pair<float, float>> star(float cx, float cy, float outer, float inner) {
  std::vector<std::pair<float, float>> corners;
  for (int k = 0; k < 10; ++k) {
    const float angle = -std::numbers::pi_v<float> / 2.0f + k * std::numbers::pi_v<float> / 5.0f;
    const float r = k % 2 == 0 ? outer : inner;
    corners.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return corners;
}

// Layers are painted back to front, each composited over the last, so the order of the fills
// decides what covers what.
Image medal(const Metal& metal) {
  Image image(128, 128, withAlpha(metal.dark, 0.0f));
  const Color ribbon = hex(0x1F7A4D), ribbonEdge = hex(0x145A37);
  // Two ribbon tails crossing behind the disc.
  for (float side : {-1.0f, 1.0f}) {
    // For side = -1 the strip runs from x 80..102 at the top to 50..72 at y = 70. Both lower ends
    // lie inside the disc, which hides them.
    const std::vector<std::pair<float, float>> strip = {
        {64 - side * 38, 4}, {64 - side * 16, 4}, {64 + side * 14, 70}, {64 - side * 8, 70}};
    fillShape(
        image, [&](float x, float y) { return sdPolygon(x, y, strip); },
        [&](float x, float) { return mix(ribbon, ribbonEdge, smoothstep(0, 1, std::abs(x - 64) / 40)); });
  }
  const float cx = 64, cy = 80, r = 40;
  // Shadow under the disc, then the disc lit from the upper left.
  fillShape(
      image, [&](float x, float y) { return sdCircle(x, y, cx + 1.5f, cy + 2.5f, r); }, hex(0x000000, 0.3f));
  fillShape(
      image, [&](float x, float y) { return sdCircle(x, y, cx, cy, r); },
      [&](float x, float y) {
        return mix(metal.light, metal.dark, smoothstep(-0.8f, 1.0f, ((x - cx) * 0.6f + (y - cy)) / r));
      });
  fillShape(
      image, [&](float x, float y) { return std::abs(sdCircle(x, y, cx, cy, r - 7)) - 1.6f; },
      withAlpha(shade(metal.dark, 0.85f), 0.8f));
  const auto points = star(cx, cy + 1, 20, 8.5f);
  // Subtracting 1 grows the star by a pixel and rounds its points.
  fillShape(
      image, [&](float x, float y) { return sdPolygon(x, y, points) - 1.0f; },
      [&](float x, float y) {
        return mix(shade(metal.light, 1.08f), metal.dark, smoothstep(-1.0f, 1.4f, ((x - cx) + (y - cy)) / 22.0f));
      });
  // A glint on the rim.
  fillShape(image,
            [&](float x, float y) {
              // The maximum intersects a 2.4-pixel band at radius 37 with the half-plane dx + dy <
              // -34, leaving only an arc at the upper left.
              return std::max(std::abs(sdCircle(x, y, cx, cy, r - 3)) - 1.2f, (x - cx) + (y - cy) + 34.0f);
            },
            {1, 1, 1, 0.7f});
  return image;
}

}  // namespace

bool generateMedals(const Context& context) {
  const std::array<Metal, 3> metals = {{{"medalGold", hex(0xFFE08A), hex(0xC28A17)},
                                        {"medalSilver", hex(0xF4F6FA), hex(0x8D97A3)},
                                        {"medalBronze", hex(0xF0B47E), hex(0x8A4E22)}}};
  bool ok = true;
  // `&=` does not short-circuit, so a failed save still lets the remaining medals be written.
  for (const Metal& metal : metals) ok &= savePicture(context, std::string("velHSMedals/") + metal.name, medal(metal));
  return ok;
}

}  // namespace assetgen
