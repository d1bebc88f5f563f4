// The cue choice's pictures "UI/cues/0".."5": each design seen from the side, butt on the left
// and tip on the right, turned from the same profile and colours as the 3D cue models, drawn a
// little thicker than life so the design reads on a button.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen.h"
#include "scene/cue_designs.h"

namespace assetgen {
namespace {

namespace cd = baize::cue_designs;

constexpr int kWidth = 1024;
constexpr int kHeight = 64;
constexpr float kMargin = 6.0f;
// How much thicker than the true profile the cue is drawn.
constexpr float kThicken = 2.4f;

// The part of the cue at `z`: the section that spans it.
cd::Part partAt(float z) {
  for (const cd::Section& s : cd::kSections) {
    const float from = s.points[0].z;
    const float to = s.points[static_cast<std::size_t>(s.count - 1)].z;
    if (z >= from && z <= to) return s.part;
  }
  return cd::kTip;
}

Image cuePicture(int design) {
  Image image(kWidth, kHeight, {1, 1, 1, 0});
  const float scale = (kWidth - 2.0f * kMargin) / cd::kLength;
  const float cy = kHeight * 0.5f;
  for (int x = 0; x < kWidth; ++x) {
    const float z = (x + 0.5f - kMargin) / scale - cd::kLength;
    if (z < -cd::kLength || z > 0.0f) continue;
    const float radius = cd::radiusAt(z) * scale * kThicken;
    if (radius <= 0.0f) continue;
    const cd::Rgb c = cd::colourOf(design, partAt(z));
    const Color base{c.r, c.g, c.b, 1.0f};
    for (int y = 0; y < kHeight; ++y) {
      const float off = y + 0.5f - cy;
      const float coverage = clamp01(radius - std::abs(off) + 0.5f);
      if (coverage <= 0.0f) continue;
      // Round in section: lit from above, a bright lacquer highlight a third of the way down.
      const float across = std::clamp(off / radius, -1.0f, 1.0f);
      const float lit = 0.45f + 0.55f * std::sqrt(std::max(0.0f, 1.0f - across * across)) - 0.2f * across;
      const float highlight = 0.55f * std::exp(-std::pow((across + 0.45f) / 0.16f, 2.0f));
      Color p = shade(base, lit);
      p = mix(p, Color{1, 1, 1, 1}, highlight);
      image.blend(x, y, p, coverage);
    }
  }
  return image;
}

}  // namespace

bool generateCuePictures(const Context& context) {
  bool ok = true;
  for (int design = 0; design < cd::kCount; ++design) {
    ok &= savePicture(context, "UI/cues/" + std::to_string(design), cuePicture(design));
  }
  return ok;
}

}  // namespace assetgen
