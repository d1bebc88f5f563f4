// Table pictures: the four cloths, the walnut of the rails, the room's carpet and the soft contact shadow
// under a ball.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kTile = 512;

// A tileable felt: the colour with a fine twill weave, loose fibres and a faint mottle.
Image felt(Color color, uint32_t seed) {
  Image image(kTile, kTile);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const float u = static_cast<float>(x) / kTile, v = static_cast<float>(y) / kTile;
      const float mottle = tileFbm(u * 4.0f, v * 4.0f, 4, 5, seed) - 0.5f;
      // Fibres: short streaks running a little across the weave.
      const float fibre = tileNoise(u * 256.0f, v * 64.0f, 256, 64, seed + 7u) - 0.5f;
      const float grain = hashNoise(x, y, seed + 13u) - 0.5f;
      const float twill = std::sin(2.0f * kPi * (x + y) / 4.0f) * std::sin(2.0f * kPi * (x - y) / 8.0f);
      const float k = 1.0f + mottle * 0.045f + fibre * 0.06f + grain * 0.07f + twill * 0.025f;
      image.at(x, y) = shade(color, k);
    }
  }
  return image;
}

// Dark walnut with the grain running along x; repeats in both directions.
Image walnut() {
  constexpr uint32_t kSeed = 41u;
  const Color dark = hex(0x24130A), mid = hex(0x43261A), light = hex(0x6B4128);
  Image image(kTile, kTile);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const float u = static_cast<float>(x) / kTile, v = static_cast<float>(y) / kTile;
      // Growth rings: a whole number of bands down the tile, bent by slow noise.
      const float warp =
          tileNoise(u * 2.0f, v * 4.0f, 2, 4, kSeed) + 0.5f * tileNoise(u * 4.0f, v * 8.0f, 4, 8, kSeed + 1u);
      const float bands = v * 22.0f + warp * 1.6f;
      const float ring = std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * bands), 4.0f);
      const float figure = tileNoise(u * 4.0f, v * 48.0f, 4, 48, kSeed + 3u);
      const float pores = tileNoise(u * 24.0f, v * 384.0f, 24, 384, kSeed + 9u);
      Color c = mix(mid, dark, ring * 0.65f);
      c = mix(c, light, smoothstep(0.5f, 0.9f, figure) * 0.3f);
      c = shade(c, 0.9f + pores * 0.2f + (hashNoise(x, y, kSeed) - 0.5f) * 0.05f);
      image.at(x, y) = c;
    }
  }
  return image;
}

// Across the aiming line: a light core half its width between dark edges, so the
// line reads on every cloth whatever colour tints it; the outer edge fades.
Image guideLine() {
  const Color dark = hex(0x0B121C);
  const Color white{1, 1, 1, 1};
  const Color edges[8] = {withAlpha(dark, 0.45f), withAlpha(dark, 0.95f), white, white, white, white,
                          withAlpha(dark, 0.95f), withAlpha(dark, 0.45f)};
  Image image(8, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) image.at(x, y) = edges[x];
  }
  return image;
}

// A round blob, white with alpha falling softly to nothing at the edge.
Image contactShadow() {
  constexpr int kSize = 128;
  Image image(kSize, kSize, {1, 1, 1, 0});
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r = std::hypot(x + 0.5f - kSize * 0.5f, y + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
      const float a = std::exp(-3.2f * r * r) * (1.0f - smoothstep(0.75f, 1.0f, r));
      image.at(x, y) = {1, 1, 1, a};
    }
  }
  return image;
}

}  // namespace

bool generateTable(const Context& context) {
  // Green, blue and coral cloths; the fourth is a light grey that the settings tint to the other colours.
  const std::array<Color, 4> cloths = {hex(0x1F7A4D), hex(0x1E5E9E), hex(0xC9584B), hex(0xC6C6C6)};
  bool ok = true;
  for (int n = 0; n < 4; ++n) {
    ok &= savePicture(context, "TableTextures/" + std::to_string(n), felt(cloths[n], 100u + n));
  }
  ok &= savePicture(context, "TableParts/wood", walnut());
  // The room's carpet: a deep red pile, woven like the cloth.
  ok &= savePicture(context, "TableParts/carpet", felt(hex(0x5C2622), 200u));
  ok &= savePicture(context, "TableParts/shadow", contactShadow());
  ok &= savePicture(context, "TableParts/guide_line", guideLine());
  return ok;
}

}  // namespace assetgen
