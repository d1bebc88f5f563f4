#include "platform/ui/shade.h"

namespace baize {

void Shade::populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) {
  const glm::vec4 c = drawColor(context);
  if (c.a <= 0.0f) return;
  const Rect& r = frame.rect;
  // One quad, the fade worked out for each pixel: a band of thin strips would cost a software
  // rasteriser several times as much, each strip's long edges crossing blocks the next shades again.
  auto at = [&](float across, float down) {
    UiVertex v;
    v.position = frame.toCanvasPoint({r.x + across * r.width, r.yMax() - down * r.height});
    v.uv = {across, down};
    v.color = c;
    return v;
  };
  const UiVertex q[4] = {at(0, 1), at(1, 1), at(1, 0), at(0, 0)};
  mesh.fadeQuad(q);
}

}  // namespace baize
