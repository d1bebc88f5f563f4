// Icon glyphs, each a signed-distance shape in a 128-pixel square (y grows downwards).
#include "icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr int kSize = 128;

float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }

Image glyph(const Sdf& sdf) {
  Image image(kSize, kSize, {1, 1, 1, 0});
  fillShape(image, sdf, Color{1, 1, 1, 1});
  return image;
}

float pauseShape(float x, float y) {
  return unite(sdRoundRect(x, y, 46, 64, 11, 36, 6), sdRoundRect(x, y, 82, 64, 11, 36, 6));
}

float cameraShape(float x, float y) {
  const float body = unite(sdRoundRect(x, y, 64, 72, 46, 32, 11), sdRoundRect(x, y, 64, 40, 18, 10, 5));
  // The lens: a disc inside a clear ring cut from the body.
  return unite(cut(body, sdCircle(x, y, 64, 72, 24)), sdCircle(x, y, 64, 72, 16));
}

float spinShape(float x, float y) {
  return unite(std::abs(sdCircle(x, y, 64, 64, 44)) - 6.0f, sdCircle(x, y, 78, 50, 12));
}

float handShape(float x, float y) {
  float d = sdRoundRect(x, y, 66, 86, 27, 26, 13);
  const float tips[4][2] = {{45, 40}, {59, 28}, {73, 30}, {87, 42}};
  for (const auto& tip : tips) d = unite(d, sdSegment(x, y, tip[0], tip[1], tip[0], 78, 7.5f));
  return unite(d, sdSegment(x, y, 44, 96, 26, 66, 8.0f));
}

float gearShape(float x, float y) {
  const float dx = x - 64, dy = y - 64;
  const float r = std::hypot(dx, dy), angle = std::atan2(dy, dx);
  // Eight flat-topped teeth on a ring.
  const float tooth = smoothstep(-0.25f, 0.25f, std::cos(8.0f * angle));
  const float outer = r - (38.0f + 11.0f * tooth);
  return cut(outer, sdCircle(x, y, 64, 64, 16));
}

float backShape(float x, float y) {
  float d = sdSegment(x, y, 34, 64, 98, 64, 7.5f);
  d = unite(d, sdSegment(x, y, 34, 64, 62, 36, 7.5f));
  return unite(d, sdSegment(x, y, 34, 64, 62, 92, 7.5f));
}

float soundShape(float x, float y) {
  float d = sdPolygon(x, y, {{22, 50}, {40, 50}, {62, 30}, {62, 98}, {40, 78}, {22, 78}}) - 2.0f;
  for (float radius : {18.0f, 34.0f}) {
    const float arc = std::abs(sdCircle(x, y, 62, 64, radius)) - 4.5f;
    // Keep the arcs within 50 degrees either side of the speaker's axis.
    d = unite(d, std::max(arc, std::abs(y - 64) - (x - 62) * 1.2f));
  }
  return d;
}

float musicShape(float x, float y) {
  auto head = [&](float cx, float cy) {
    const float rx = (x - cx) * 0.95f + (y - cy) * 0.35f, ry = -(x - cx) * 0.35f + (y - cy) * 0.95f;
    return std::hypot(rx / 1.3f, ry) - 10.0f;
  };
  float d = unite(head(40, 94), head(86, 86));
  d = unite(d, sdSegment(x, y, 52, 92, 52, 34, 4.0f));
  d = unite(d, sdSegment(x, y, 98, 84, 98, 26, 4.0f));
  return unite(d, sdPolygon(x, y, {{48, 30}, {102, 20}, {102, 36}, {48, 46}}));
}

float closeShape(float x, float y) {
  return unite(sdSegment(x, y, 38, 38, 90, 90, 8.0f), sdSegment(x, y, 90, 38, 38, 90, 8.0f));
}

float arrowShape(float x, float y) {
  // Points right.
  const float head = sdPolygon(x, y, {{70, 30}, {108, 64}, {70, 98}}) - 3.0f;
  return unite(head, sdSegment(x, y, 22, 64, 78, 64, 9.0f));
}

float againShape(float x, float y) {
  // A ring open at the top right, its end turned into an arrowhead pointing round it clockwise.
  const float dx = x - 64, dy = y - 64;
  const float angle = std::atan2(dy, dx);
  float d = std::abs(std::hypot(dx, dy) - 34.0f) - 8.0f;
  // The gap: from 20 degrees above the right-hand side up to 70 degrees (y grows downwards).
  const float gapFrom = -70.0f * std::numbers::pi_v<float> / 180.0f;
  const float gapTo = -20.0f * std::numbers::pi_v<float> / 180.0f;
  if (angle > gapFrom && angle < gapTo) d = std::max(d, 6.0f);
  const float ax = 64 + 34 * std::cos(gapFrom), ay = 64 + 34 * std::sin(gapFrom);
  // The head at the ring's upper end, pointing along the clockwise tangent (toward the gap).
  const float tx = -std::sin(gapFrom), ty = std::cos(gapFrom);
  const float head = sdPolygon(x, y,
                               {{ax + tx * 22, ay + ty * 22},
                                {ax - ty * 20 - tx * 4, ay + tx * 20 - ty * 4},
                                {ax + ty * 20 - tx * 4, ay - tx * 20 - ty * 4}}) -
                     1.5f;
  return unite(d, head);
}

float replayShape(float x, float y) {
  // The ring of "again" turned the other way round, about a play mark.
  return unite(againShape(kSize - x, y), sdPolygon(x, y, {{56, 50}, {78, 64}, {56, 78}}) - 1.5f);
}

float undoShape(float x, float y) {
  // An arrow to the left along the top that bends back round the right-hand side.
  float d = sdSegment(x, y, 40, 44, 74, 44, 8.0f);
  if (x >= 74) d = unite(d, std::abs(std::hypot(x - 74, y - 66) - 22.0f) - 8.0f);
  d = unite(d, sdSegment(x, y, 50, 88, 74, 88, 8.0f));
  return unite(d, sdPolygon(x, y, {{20, 44}, {46, 22}, {46, 66}}) - 1.5f);
}

float pointerShape(float x, float y) {
  // A hand pointing up with the index finger, the other fingers curled, and a cuff at the wrist.
  float d = sdSegment(x, y, 56, 20, 56, 72, 9.5f);
  d = unite(d, sdRoundRect(x, y, 72, 86, 27, 22, 13));
  d = unite(d, sdSegment(x, y, 71, 64, 71, 80, 8.5f));
  d = unite(d, sdSegment(x, y, 86, 68, 86, 82, 8.0f));
  d = unite(d, sdSegment(x, y, 45, 92, 38, 74, 8.0f));
  return unite(d, sdRoundRect(x, y, 72, 117, 22, 6, 3));
}

}  // namespace

std::vector<Icon> icons() {
  return {
      {"icon_pause", [] { return glyph(pauseShape); }},     {"icon_camera", [] { return glyph(cameraShape); }},
      {"icon_spin", [] { return glyph(spinShape); }},       {"icon_hand", [] { return glyph(handShape); }},
      {"icon_settings", [] { return glyph(gearShape); }},   {"icon_back", [] { return glyph(backShape); }},
      {"icon_sound", [] { return glyph(soundShape); }},     {"icon_music", [] { return glyph(musicShape); }},
      {"icon_close", [] { return glyph(closeShape); }},     {"arrow", [] { return glyph(arrowShape); }},
      {"hand_pointer", [] { return glyph(pointerShape); }}, {"icon_again", [] { return glyph(againShape); }},
      {"icon_replay", [] { return glyph(replayShape); }},   {"icon_undo", [] { return glyph(undoShape); }},
  };
}

}  // namespace assetgen
