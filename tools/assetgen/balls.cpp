// Ball maps for the 3D balls and the flat ball pictures of the interface.
//
// A ball map is equirectangular, 256x128: u runs once around the ball's local y axis starting at local +z
// and turning toward local +x, v runs from the north pole (top row) to the south pole, so texel (u, v)
// shows the direction (sin 2πu · sin πv, cos πv, cos 2πu · sin πv). Number circles sit at local +z and -z,
// upright and unmirrored when seen from outside the ball.
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "assetgen.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kIvory = hex(0xF8F4EA);
const Color kInk = hex(0x151515);

// Standard pool colours of balls 1..8; 9..15 repeat 1..7 as stripes.
const std::array<Color, 8> kPoolColors = {hex(0xF6C21A), hex(0x1F4FC0), hex(0xD7262E), hex(0x5B2C91),
                                          hex(0xF07A16), hex(0x118A4C), hex(0x801E23), hex(0x161616)};
const Color kUkRed = hex(0xC81E28);
const Color kUkYellow = hex(0xF4C81C);

struct SnookerBall {
  const char* name;
  Color color;
};
// Snooker reds and the six colours worth 2..7.
const std::array<SnookerBall, 7> kSnooker = {{{"red", hex(0xC41A22)},
                                              {"yellow", hex(0xF2CC1E)},
                                              {"green", hex(0x13804A)},
                                              {"brown", hex(0x6B3B1E)},
                                              {"blue", hex(0x1C4AB5)},
                                              {"pink", hex(0xF08AA8)},
                                              {"black", hex(0x151515)}}};

// Half-width, in units of the ball radius, of the square each label is drawn on (seen straight on).
constexpr float kLabelExtent = 0.5f;
// Radius of the white number circle in units of the ball radius (about 26° of arc).
constexpr float kNumberCircle = 0.44f;
// Half of the stripe band's height in units of the ball radius (the band covers 45 % of the height).
constexpr float kStripeHalf = 0.45f;

// A picture of what sits on a ball's face as seen straight on: the number circle, or the cue ball's dot.
struct Label {
  Image image{256, 256, withAlpha(kIvory, 0.0f)};

  // The label's colour at face coordinates (x right, y up, in ball radii).
  Color at(float x, float y) const {
    const float scale = image.width() / (2.0f * kLabelExtent);
    return image.sample((x + kLabelExtent) * scale, (kLabelExtent - y) * scale);
  }
};

Label numberLabel(const Context& context, const std::string& number) {
  Label label;
  const float size = static_cast<float>(label.image.width());
  const float c = size * 0.5f, r = kNumberCircle / (2.0f * kLabelExtent) * size;
  fillShape(
      label.image, [&](float x, float y) { return sdCircle(x, y, c, c, r); }, kIvory);
  // Two digits are narrower so they stay inside the circle with a margin.
  float cap = r * (number.size() > 1 ? 0.86f : 0.98f);
  const float maxWidth = r * 1.45f;
  const float width = context.bold->width(number, cap);
  if (width > maxWidth) cap *= maxWidth / width;
  context.bold->drawCentred(label.image, number, c, c, cap, kInk);
  return label;
}

Label dotLabel() {
  Label label;
  const float size = static_cast<float>(label.image.width());
  fillShape(
      label.image, [&](float x, float y) { return sdCircle(x, y, size * 0.5f, size * 0.5f, size * 0.09f); },
      hex(0xD8262E));
  return label;
}

// What a ball looks like: base colour, optional stripe band and optional label on both faces.
struct BallLook {
  Color base;
  std::optional<Color> band;
  const Label* label = nullptr;

  // Surface colour in the direction (x, y, z) of the ball's own frame; `edge` softens the band's border.
  Color at(float x, float y, float z, float edge = 0.01f) const {
    Color c = base;
    if (band) c = mix(c, *band, 1.0f - smoothstep(kStripeHalf - edge, kStripeHalf + edge, std::abs(y)));
    if (label) {
      // Seen from outside at +z the viewer's right is local -x; at -z it is local +x.
      const Color l = z >= 0.0f ? label->at(-x, y) : label->at(x, y);
      c = mix(c, withAlpha(l, 1.0f), l.a);
    }
    return c;
  }
};

Image ballMap(const BallLook& look) {
  constexpr int kWidth = 256, kHeight = 128;
  Image map(kWidth, kHeight);
  for (int j = 0; j < kHeight; ++j) {
    for (int i = 0; i < kWidth; ++i) {
      // 2x2 samples per texel keep label and band edges smooth after the distortion.
      Color sum{0, 0, 0, 0};
      for (int s = 0; s < 4; ++s) {
        const float u = (i + 0.25f + 0.5f * (s & 1)) / kWidth, v = (j + 0.25f + 0.5f * (s >> 1)) / kHeight;
        const float theta = 2.0f * kPi * u, phi = kPi * v;
        const float x = std::sin(theta) * std::sin(phi), y = std::cos(phi), z = std::cos(theta) * std::sin(phi);
        const Color c = look.at(x, y, z, 0.006f);
        sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, 1.0f};
      }
      map.at(i, j) = sum;
    }
  }
  return map;
}

// Flat ball pictures are 128x128 with a 60-pixel ball.
constexpr int kIconSize = 128;
constexpr float kIconRadius = 60.0f;

Image anyColourIcon() {
  // Six wedges of the snooker colours worth 2..7, turned so yellow sits at the top.
  return shadedBall(kIconSize, kIconRadius, [](float x, float y, float) {
    const float angle = std::atan2(-x, y) / (2.0f * kPi) + 0.5f;
    const float wedge = angle * 6.0f;
    const int k = static_cast<int>(wedge) % 6;
    const float f = wedge - std::floor(wedge);
    const Color a = kSnooker[1 + k].color, b = kSnooker[1 + (k + 1) % 6].color;
    return mix(a, b, smoothstep(0.94f, 1.0f, f));
  });
}

Image emptyRingIcon() {
  Image icon(kIconSize, kIconSize, {1, 1, 1, 0});
  const float c = kIconSize * 0.5f;
  fillShape(icon, [&](float x, float y) { return sdCircle(x, y, c, c, kIconRadius - 3.0f); }, {1, 1, 1, 0.12f});
  fillShape(icon, [&](float x, float y) { return std::abs(sdCircle(x, y, c, c, kIconRadius - 3.0f)) - 3.0f; },
            {1, 1, 1, 0.75f});
  return icon;
}

}  // namespace

Image shadedBall(int size, float radius, const std::function<Color(float, float, float)>& albedo) {
  Image image(size, size, {1, 1, 1, 0});
  const float c = size * 0.5f;
  // Key light from the upper left, in front of the ball.
  const float lx = -0.45f, ly = 0.6f, lz = 0.66f;
  const float hl = std::hypot(lx, ly, lz + 1.0f);
  const float hx = lx / hl, hy = ly / hl, hz = (lz + 1.0f) / hl;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Color sum{0, 0, 0, 0};
      float cover = 0.0f;
      for (int s = 0; s < 9; ++s) {
        const float sx = (px + (s % 3 + 0.5f) / 3.0f - c) / radius;
        const int row = s / 3;
        const float sy = (c - py - (static_cast<float>(row) + 0.5f) / 3.0f) / radius;
        const float r2 = sx * sx + sy * sy;
        if (r2 >= 1.0f) continue;
        const float sz = std::sqrt(1.0f - r2);
        const Color base = albedo(-sx, sy, sz);
        const float diffuse = std::max(0.0f, sx * lx + sy * ly + sz * lz);
        const float specular = std::pow(std::max(0.0f, sx * hx + sy * hy + sz * hz), 90.0f) * 0.85f;
        const float rim = std::pow(1.0f - sz, 3.0f) * 0.25f;
        const float light = 0.32f + 0.78f * diffuse;
        const Color lit = {base.r * light + specular + rim * 0.6f, base.g * light + specular + rim * 0.7f,
                           base.b * light + specular + rim * 0.8f, 1.0f};
        sum = {sum.r + lit.r, sum.g + lit.g, sum.b + lit.b, 1.0f};
        cover += 1.0f;
      }
      if (cover > 0.0f) image.at(px, py) = {sum.r / cover, sum.g / cover, sum.b / cover, cover / 9.0f};
    }
  }
  return image;
}

// The game's own icon: the eight ball on a rounded square of cloth, drawn at `size` pixels.
Image appIcon(int size, const BallLook& eight) {
  const float s = static_cast<float>(size);
  Image icon(size, size, {0, 0, 0, 0});
  const Color felt = hex(0x1f8a4c);
  fillShape(
      icon, [&](float x, float y) { return sdRoundRect(x, y, s * 0.5f, s * 0.5f, s * 0.47f, s * 0.47f, s * 0.2f); },
      [&](float x, float y) { return shade(felt, 1.15f - 0.45f * std::hypot(x / s - 0.4f, y / s - 0.35f)); });
  // A soft shadow under the ball, down and to the right, away from the light.
  Image shadow(size, size, {0, 0, 0, 0});
  fillShape(shadow, [&](float x, float y) { return sdCircle(x, y, s * 0.54f, s * 0.56f, s * 0.33f); },
            {0, 0, 0, 0.45f});
  blur(shadow, std::max(1, size / 24));
  icon.draw(shadow, 0, 0);
  icon.draw(shadedBall(size, s * 0.33f, [&eight](float x, float y, float z) { return eight.at(x, y, z); }), 0, 0);
  return icon;
}

bool generateBalls(const Context& context) {
  bool ok = true;
  std::array<Label, 15> numbers;
  for (int n = 1; n <= 15; ++n) numbers[n - 1] = numberLabel(context, std::to_string(n));
  const Label dot = dotLabel();

  std::array<BallLook, 15> pool;
  for (int n = 1; n <= 15; ++n) {
    const Color color = kPoolColors[(n - 1) % 8];
    pool[n - 1] = n <= 8 ? BallLook{color, std::nullopt, &numbers[n - 1]} : BallLook{kIvory, color, &numbers[n - 1]};
    ok &= savePicture(context, "BallSkins/pool/" + std::to_string(n), ballMap(pool[n - 1]));
  }
  ok &= savePicture(context, "BallSkins/pool/cue", ballMap({kIvory, std::nullopt, &dot}));
  ok &= savePicture(context, "BallSkins/uk/red", ballMap({kUkRed}));
  ok &= savePicture(context, "BallSkins/uk/yellow", ballMap({kUkYellow}));
  ok &= savePicture(context, "BallSkins/uk/black", ballMap(pool[7]));
  for (const SnookerBall& ball : kSnooker) {
    ok &= savePicture(context, std::string("BallSkins/snooker/") + ball.name, ballMap({ball.color}));
  }
  ok &= savePicture(context, "BallSkins/snooker/cue", ballMap({kIvory}));

  // Interface pictures, entry k saved as "GuiBalls/" + (k + 1): pool balls 1..15, the red, the six
  // colours worth 2..7, the any-colour ball and the empty ring.
  auto icon = [](const BallLook& look) {
    return shadedBall(kIconSize, kIconRadius, [&look](float x, float y, float z) { return look.at(x, y, z); });
  };
  for (int n = 1; n <= 15; ++n) ok &= savePicture(context, "GuiBalls/" + std::to_string(n), icon(pool[n - 1]));
  for (int k = 0; k < 7; ++k)
    ok &= savePicture(context, "GuiBalls/" + std::to_string(16 + k), icon({kSnooker[k].color}));
  ok &= savePicture(context, "GuiBalls/23", anyColourIcon());
  ok &= savePicture(context, "GuiBalls/24", emptyRingIcon());
  for (int size : kAppIconSizes) ok &= savePicture(context, "AppIcon/" + std::to_string(size), appIcon(size, pool[7]));
  return ok;
}

}  // namespace assetgen
