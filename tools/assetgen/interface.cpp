// Interface sprites: panels, buttons, shapes, the power bar, the spin ball and the wordmark.
//
// Shapes are white with alpha so the toolkit tints them. Nine-slice borders (pixels on every side):
// "UI/panel" 32, "UI/button" 36, "UI/shadow" 40, "UI/power_bar" and "UI/power_fill" 32 at the top and
// bottom (0 at the sides); "UI/circle", "UI/ring" and "UI/spinner" are drawn whole; "UI/focus_ring" keeps a third of
// its side at each corner. The panel's body is 84 % white inside a pure white 1-pixel rim, so a
// tinted panel shows a lighter edge and its body a shade under the tint.
#include <cmath>

#include "assetgen.h"
#include "icons.h"

namespace assetgen {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kClear{1, 1, 1, 0};

Image panel() {
  // The body a shade darker than the rim so a tinted panel shows a 1-pixel lighter edge.
  Image image(96, 96, kClear);
  fillShape(
      image, [](float x, float y) { return sdRoundRect(x, y, 48, 48, 47, 47, 24); }, kWhite);
  fillShape(image, [](float x, float y) { return sdRoundRect(x, y, 48, 48, 46, 46, 23); }, {0.84f, 0.84f, 0.84f, 1});
  return image;
}

Image button() {
  Image image(96, 96, kClear);
  fillShape(
      image, [](float x, float y) { return sdRoundRect(x, y, 48, 48, 47, 47, 32); }, kWhite);
  return image;
}

Image focusRing() {
  // The keyboard focus: a rounded outline, nine-sliced round any control.
  Image image(96, 96, kClear);
  fillShape(
      image, [](float x, float y) { return std::abs(sdRoundRect(x, y, 48, 48, 45, 45, 30)) - 2.5f; }, kWhite);
  return image;
}

Image circle() {
  Image image(128, 128, kClear);
  fillShape(
      image, [](float x, float y) { return sdCircle(x, y, 64, 64, 63); }, kWhite);
  return image;
}

Image ring() {
  Image image(128, 128, kClear);
  fillShape(
      image, [](float x, float y) { return std::abs(sdCircle(x, y, 64, 64, 58)) - 5.0f; }, kWhite);
  return image;
}

Image spinner() {
  // The waiting spinner: three quarters of a ring, solid at its leading end and fading to clear at its
  // tail, so that turning it reads as motion (a whole ring would look still).
  constexpr float kPi = 3.14159265f;
  Image image(128, 128, kClear);
  fillShape(
      image, [](float x, float y) { return std::abs(sdCircle(x, y, 64, 64, 56)) - 6.0f; },
      [&](float x, float y) {
        const float around = (std::atan2(y - 64.0f, x - 64.0f) + kPi) / (2.0f * kPi);
        return Color{1, 1, 1, smoothstep(0.25f, 1.0f, around)};
      });
  return image;
}

Image dropShadow() {
  Image image(96, 96, kClear);
  fillShape(image, [](float x, float y) { return sdRoundRect(x, y, 48, 48, 26, 26, 14); }, {1, 1, 1, 0.7f});
  blur(image, 28);
  return image;
}

Image powerBar() {
  // A capsule track: solid rim, see-through inside, a tick every tenth of the travel.
  Image image(64, 512, kClear);
  auto track = [](float x, float y) { return sdRoundRect(x, y, 32, 256, 28, 252, 28); };
  fillShape(image, track, {1, 1, 1, 0.28f});
  fillShape(
      image, [&](float x, float y) { return std::abs(track(x, y)) - 2.0f; }, kWhite);
  for (int k = 1; k < 10; ++k) {
    const float ty = 36.0f + (512.0f - 72.0f) * k / 10.0f;
    const float half = k == 5 ? 14.0f : 9.0f;
    fillShape(image, [&](float x, float y) { return sdSegment(x, y, 32 - half, ty, 32 + half, ty, 1.5f); },
              {1, 1, 1, 0.55f});
  }
  return image;
}

Image powerFill() {
  Image image(64, 512, kClear);
  fillShape(
      image, [](float x, float y) { return sdRoundRect(x, y, 32, 256, 22, 246, 22); }, kWhite);
  return image;
}

Image spinBall() {
  // A cue ball face with faint cross hairs through its centre.
  const Color ivory = hex(0xF6F3EC), guide = hex(0xB9C2CC);
  return shadedBall(256, 124.0f, [&](float x, float y, float) {
    const float line = std::min(std::abs(x), std::abs(y));
    return mix(guide, ivory, smoothstep(0.004f, 0.012f, line));
  });
}

Image logo(const Context& context) {
  constexpr int kWidth = 1024, kHeight = 256;
  constexpr float kCap = 166.0f, kCy = 108.0f;
  Image letters(kWidth, kHeight, kClear);
  context.bold->drawCentred(letters, "Baize", kWidth * 0.5f, kCy, kCap, kWhite);

  // Outlines follow the letters' true distance, so every stroke keeps an even width.
  const std::vector<float> distance = distanceOutside(letters);
  auto outline = [&](float width, Color color) {
    Image layer(kWidth, kHeight, withAlpha(color, 0.0f));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        layer.at(x, y) =
            withAlpha(color, color.a * clamp01(width + 0.5f - distance[static_cast<size_t>(y) * kWidth + x]));
      }
    }
    return layer;
  };
  Image out(kWidth, kHeight, withAlpha(hex(0x0E1A2B), 0.0f));
  Image shadow = outline(15, hex(0x000000, 0.5f));
  blur(shadow, 14);
  out.draw(shadow, 0, 10);
  out.draw(outline(14, hex(0x0E1A2B)), 0, 0);
  out.draw(outline(9, hex(0x1F7A4D)), 0, 0);

  // Gold underline swept under the word.
  const float halfWidth = context.bold->width("Baize", kCap) * 0.5f;
  fillShape(
      out, [&](float x, float y) { return sdSegment(x, y, 512 - halfWidth + 20, 226, 512 + halfWidth - 20, 226, 9); },
      [](float, float y) { return mix(hex(0xFFD66B), hex(0xE09A1C), smoothstep(217, 235, y)); });

  // Letter faces: white at the top turning to pale mint at the baseline.
  for (int y = 0; y < kHeight; ++y) {
    const Color face = mix(kWhite, hex(0xCDEFD9), smoothstep(kCy - kCap * 0.5f, kCy + kCap * 0.5f, y + 0.5f));
    for (int x = 0; x < kWidth; ++x) out.blend(x, y, face, letters.at(x, y).a);
  }
  return out;
}

}  // namespace

bool generateInterface(const Context& context) {
  bool ok = true;
  ok &= savePicture(context, "UI/panel", panel());
  ok &= savePicture(context, "UI/button", button());
  ok &= savePicture(context, "UI/circle", circle());
  ok &= savePicture(context, "UI/ring", ring());
  ok &= savePicture(context, "UI/spinner", spinner());
  ok &= savePicture(context, "UI/focus_ring", focusRing());
  ok &= savePicture(context, "UI/shadow", dropShadow());
  ok &= savePicture(context, "UI/white", Image(4, 4, kWhite));
  ok &= savePicture(context, "UI/power_bar", powerBar());
  ok &= savePicture(context, "UI/power_fill", powerFill());
  ok &= savePicture(context, "UI/spin_ball", spinBall());
  ok &= savePicture(context, "UI/logo", logo(context));
  for (const Icon& icon : icons()) ok &= savePicture(context, std::string("UI/") + icon.name, icon.draw());
  return ok;
}

}  // namespace assetgen
