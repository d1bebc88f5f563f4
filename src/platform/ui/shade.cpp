#include "platform/ui/shade.h"

#include <glm/common.hpp>

namespace baize {

namespace {

// Bands the fade is drawn in: the colour is interpolated across each, and at this many the
// straight pieces stay within half a level of the smooth curve. No picture is sampled, which on
// a software rasteriser makes a wide band a good deal cheaper than a stretched gradient picture.
constexpr int kBands = 16;

}  // namespace

void Shade::populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) {
  const glm::vec4 c = drawColor(context);
  if (c.a <= 0.0f) return;
  const Rect& r = frame.rect;
  // Alpha at a fraction of the way down from the top.
  auto at = [&](float down, float across) {
    UiVertex v;
    v.position = frame.toCanvasPoint({r.x + across * r.width, r.yMax() - down * r.height});
    v.color = {c.r, c.g, c.b, c.a * (1.0f - glm::smoothstep(0.0f, 1.0f, down))};
    return v;
  };
  for (int band = 0; band < kBands; ++band) {
    const float top = static_cast<float>(band) / kBands;
    const float bottom = static_cast<float>(band + 1) / kBands;
    const UiVertex q[4] = {at(bottom, 0), at(bottom, 1), at(top, 1), at(top, 0)};
    mesh.quad(nullptr, q);
  }
}

}  // namespace baize
