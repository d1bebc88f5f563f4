#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace baize {

namespace {

// Maps fractions of an area to canvas points and sprite texture coordinates.
struct AreaMap {
  const ElementFrame& frame;
  Rect area;
  const Sprite* sprite;
  glm::vec4 color;

  UiVertex at(glm::vec2 f) const {
    UiVertex v;
    v.position = frame.toCanvasPoint(area.min() + f * area.size());
    v.color = color;
    if (sprite && sprite->texture) {
      const float tw = static_cast<float>(sprite->texture->width());
      const float th = static_cast<float>(sprite->texture->height());
      const Rect& r = sprite->region;
      v.uv = {(r.x + f.x * r.width) / tw, (r.y + (1 - f.y) * r.height) / th};
    }
    return v;
  }
};

}  // namespace

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

glm::vec2 Image::nativeSize() const {
  if (!sprite) return {0, 0};
  return sprite->region.size() / pixelsPerUnit;
}

glm::vec4 Image::borderPixels() const {
  if (sliceBorder) return *sliceBorder;
  if (!sprite) return glm::vec4(0);
  if (sprite->border != glm::vec4(0)) return sprite->border;
  // A rounded shape with no borders of its own keeps its corners: a third of its shorter side.
  const float third = std::min(sprite->region.width, sprite->region.height) / 3.0f;
  return glm::vec4(third);
}

void Image::populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) {
  const glm::vec4 c = drawColor(context);
  if (c.a <= 0.0f) return;
  if (liveTexture) {
    const Rect& r = frame.rect;
    auto v = [&](glm::vec2 f) { return UiVertex{frame.toCanvasPoint(r.min() + f * r.size()), f, c}; };
    const UiVertex q[4] = {v({0, 0}), v({1, 0}), v({1, 1}), v({0, 1})};
    mesh.liveQuad(liveTexture, q);
    return;
  }
  if (type == Type::Sliced && sprite && sprite->texture) {
    populateSliced(mesh, frame, c);
    return;
  }
  Rect area = frame.rect;
  if (preserveAspect && sprite && sprite->region.width > 0 && sprite->region.height > 0) {
    const float aspect = sprite->region.width / sprite->region.height;
    if (area.width / std::max(area.height, 1e-6f) > aspect) {
      const float w = area.height * aspect;
      area.x += (area.width - w) * 0.5f;
      area.width = w;
    } else {
      const float h = area.width / aspect;
      area.y += (area.height - h) * 0.5f;
      area.height = h;
    }
  }
  if (type == Type::Filled) {
    populateFilled(mesh, frame, area, c);
    return;
  }
  const AreaMap map{frame, area, sprite.get(), c};
  const UiVertex q[4] = {map.at({0, 0}), map.at({1, 0}), map.at({1, 1}), map.at({0, 1})};
  mesh.quad(sprite ? sprite->texture : nullptr, q);
}

void Image::populateSliced(UiMesh& mesh, const ElementFrame& frame, glm::vec4 color) {
  const Rect& r = frame.rect;
  const Rect& region = sprite->region;
  const glm::vec4 px = borderPixels();
  glm::vec4 units = px / pixelsPerUnit;
  // Borders wider than the rectangle shrink together so the corners never overlap.
  const float fitX = (units.x + units.z) > r.width ? r.width / (units.x + units.z) : 1.0f;
  const float fitY = (units.y + units.w) > r.height ? r.height / (units.y + units.w) : 1.0f;
  units *= glm::vec4(fitX, fitY, fitX, fitY);

  const float xs[4] = {r.x, r.x + units.x, r.xMax() - units.z, r.xMax()};
  const float ys[4] = {r.y, r.y + units.y, r.yMax() - units.w, r.yMax()};
  const float tw = static_cast<float>(sprite->texture->width());
  const float th = static_cast<float>(sprite->texture->height());
  const float us[4] = {region.x / tw, (region.x + px.x) / tw, (region.xMax() - px.z) / tw, region.xMax() / tw};
  // Texture rows run from the top, so the bottom border sits at the region's far end.
  const float vs[4] = {region.yMax() / th, (region.yMax() - px.y) / th, (region.y + px.w) / th, region.y / th};
  // Each column's and row's texture span. A middle drawn shorter than the picture's middle
  // samples a band of its centre at one texel a unit: squeezed, it would be drawn from a blurred
  // mipmap level and stand out from its corners as a faint mark. The middle of a sliced picture
  // is the same all along, so nothing else changes.
  auto spans = [&](const float(&t)[4], const float(&at)[4], float size) {
    std::array<glm::vec2, 3> span{glm::vec2(t[0], t[1]), glm::vec2(t[1], t[2]), glm::vec2(t[2], t[3])};
    const float shown = (at[2] - at[1]) * pixelsPerUnit / size;
    if (shown > 0.0f && shown < std::abs(t[2] - t[1])) {
      const float middle = (t[1] + t[2]) * 0.5f;
      const float half = (t[2] > t[1] ? 0.5f : -0.5f) * shown;
      span[1] = {middle - half, middle + half};
    }
    return span;
  };
  const auto columns = spans(us, xs, tw);
  const auto rows = spans(vs, ys, th);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      auto v = [&](int a, int b) {
        return UiVertex{frame.toCanvasPoint({xs[i + a], ys[j + b]}), {columns[i][a], rows[j][b]}, color};
      };
      const UiVertex q[4] = {v(0, 0), v(1, 0), v(1, 1), v(0, 1)};
      mesh.quad(sprite->texture, q);
    }
  }
}

void Image::populateFilled(UiMesh& mesh, const ElementFrame& frame, Rect area, glm::vec4 color) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const AreaMap map{frame, area, sprite.get(), color};
  const auto& texture = sprite ? sprite->texture : nullptr;
  if (fillMethod != FillMethod::Radial360) {
    glm::vec2 lo(0, 0), hi(1, 1);
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin == 0)
      hi[axis] = amount;
    else
      lo[axis] = 1 - amount;
    const UiVertex q[4] = {map.at(lo), map.at({hi.x, lo.y}), map.at(hi), map.at({lo.x, hi.y})};
    mesh.quad(texture, q);
    return;
  }
  // Radial: a fan from the centre to the rectangle's edge, sweeping from the origin's side; the
  // corners passed on the way are added so the edges stay straight.
  constexpr float kPi = 3.14159265358979f;
  const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  auto edge = [&](float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const glm::vec2 onSquare = d / std::max(std::abs(d.x), std::abs(d.y));
    return map.at(onSquare * 0.5f + glm::vec2(0.5f));
  };
  std::vector<float> along{0.0f};
  for (int k = -8; k <= 8; ++k) {
    const float t = (kPi / 4 + static_cast<float>(k) * kPi / 2 - start) / sweep;
    if (t > 0.0f && t < 1.0f) along.push_back(t);
  }
  along.push_back(1.0f);
  std::sort(along.begin(), along.end());
  std::vector<UiVertex> fan{map.at({0.5f, 0.5f})};
  for (float t : along) fan.push_back(edge(start + t * sweep));
  mesh.fan(texture, fan);
}

}  // namespace baize
