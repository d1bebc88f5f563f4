// Player portraits: friendly flat-drawn faces in round 256-pixel frames, two sets of ten and a generic player.
#include <array>
#include <cmath>
#include <string>

#include "assetgen.h"

namespace assetgen {
namespace {

// Draws round portraits by painting flat shapes over one another, back to front, on a clear
// square. Each shape is a distance function that is negative inside, so max() intersects shapes,
// min() joins them and a minus sign turns one inside out. A Face row supplies the colours, hair
// and extra; portrait() runs the drawing steps in a fixed order, and generateAvatars saves the
// results. The steps share fixed pixel positions, with y growing downwards, so moving one feature
// usually means moving its neighbours too.
constexpr int kSize = 256;
constexpr float kC = kSize * 0.5f;
// Four pixels less than half the picture, which leaves a clear margin for the soft edge of the
// frame.
constexpr float kFrame = 124.0f;

enum class Hair { Short, Long, Bun, Curly, Bald, Spiky, Bob, Side };
enum class Extra { None, Glasses, Beard, Cap, Headband, Earrings };

// The tables fill these fields by position, and the first four share a type, so swapping two of
// them would still compile but paint the wrong parts.
struct Face {
  uint32_t background;
  uint32_t skin;
  uint32_t hair;
  uint32_t shirt;
  Hair style;
  Extra extra;
};

// Set 1: flat colours. Set 2: other people, a two-tone backdrop.
const std::array<Face, 10> kSet1 = {{{0x2F80ED, 0xF2C7A5, 0x3B2416, 0xF2B233, Hair::Short, Extra::None},
                                     {0xE5484D, 0xE0A57E, 0x1B1B1B, 0x1F7A4D, Hair::Long, Extra::Earrings},
                                     {0x1F7A4D, 0x8D5A3B, 0x141414, 0xFFFFFF, Hair::Curly, Extra::None},
                                     {0xF2B233, 0xF5D2B8, 0xC7782E, 0x2F4A7A, Hair::Bob, Extra::Glasses},
                                     {0x7B61FF, 0xC58C66, 0x2A1A10, 0xE5484D, Hair::Spiky, Extra::None},
                                     {0x16A3A3, 0xF2C7A5, 0x8A8A8A, 0x5A3D8A, Hair::Bald, Extra::Beard},
                                     {0xF07A16, 0x6B4430, 0x101010, 0x16283F, Hair::Bun, Extra::Earrings},
                                     {0x3AAFDC, 0xF5D2B8, 0xE7C15A, 0x1F7A4D, Hair::Side, Extra::None},
                                     {0xD94C8C, 0xE0A57E, 0x4A2A18, 0xF2F2F2, Hair::Short, Extra::Cap},
                                     {0x5C6B7A, 0xB57D5A, 0x1B1B1B, 0xF2B233, Hair::Long, Extra::Headband}}};
// A row's index becomes its file name, so row 3 is saved as "Avatars/Set2/3", and reordering the
// rows changes which face each name shows.
const std::array<Face, 10> kSet2 = {{{0x0E8C6B, 0xF5D2B8, 0x6B3A1E, 0xE5484D, Hair::Side, Extra::Glasses},
                                     {0x8E44AD, 0x8D5A3B, 0x141414, 0xF2B233, Hair::Bun, Extra::None},
                                     {0xE67E22, 0xF2C7A5, 0xB0B0B0, 0x2F4A7A, Hair::Short, Extra::Beard},
                                     {0x2980B9, 0xE0A57E, 0xA0522D, 0xFFFFFF, Hair::Long, Extra::None},
                                     {0xC0392B, 0x6B4430, 0x101010, 0x1F7A4D, Hair::Curly, Extra::Headband},
                                     {0x27AE60, 0xF5D2B8, 0xF0D27A, 0x7B61FF, Hair::Bob, Extra::Earrings},
                                     {0x34495E, 0xC58C66, 0x2A1A10, 0xF07A16, Hair::Spiky, Extra::Glasses},
                                     {0xF39C12, 0xB57D5A, 0x1B1B1B, 0x16283F, Hair::Bald, Extra::Cap},
                                     {0x16A085, 0xF2C7A5, 0x5A3218, 0xD94C8C, Hair::Short, Extra::None},
                                     {0xD35400, 0x8D5A3B, 0x2B2B2B, 0x3AAFDC, Hair::Curly, Extra::Beard}}};

float frame(float x, float y) { return sdCircle(x, y, kC, kC, kFrame); }

// Paints `color` inside both the shape and the round frame.
void paint(Image& image, const Sdf& shape, Color color) {
  // The larger of the two distances is negative only where both are, which cuts shoulders and long
  // hair off at the round frame.
  fillShape(
      image, [&](float x, float y) { return std::max(shape(x, y), frame(x, y)); }, color);
}

// An ellipse 50 pixels wide and 58 high to each side of (128, 120). The factor 50 turns the ratio
// back into roughly pixels: the crown at (128, 62) gives 58/58 * 50 - 50 = 0, on the edge. The
// hair, beard and headband reuse this outline, so a change here moves them as well.
float head(float x, float y) { return std::hypot((x - kC) / 50.0f, (y - 120.0f) / 58.0f) * 50.0f - 50.0f; }

void drawBackground(Image& image, const Face& face, bool twoTone) {
  const Color base = hex(face.background);
  fillShape(image, frame, [&](float x, float y) {
    // Grows from 0 at (128, 80) to about 0.78 at the bottom of the frame, 172 pixels below, so the
    // blend never reaches its darker end.
    const float r = std::hypot(x - kC, y - 80.0f) / 220.0f;
    Color c = mix(shade(base, 1.15f), shade(base, 0.8f), r);
    // Darkens the half below the diagonal from the top right corner to the bottom left one.
    if (twoTone && x + y > kSize) c = shade(c, 0.88f);
    return c;
  });
}

// Has to run before the body and head, which cover the middle and leave the hair showing around
// them. The bun reaches from y = 24 to 76, and the head hides it from the crown at 62 down.
void drawHairBack(Image& image, const Face& face) {
  const Color hair = hex(face.hair);
  if (face.style == Hair::Long)
    paint(
        image, [](float x, float y) { return sdRoundRect(x, y, kC, 150, 64, 80, 56); }, hair);
  if (face.style == Hair::Bob)
    paint(
        image, [](float x, float y) { return sdRoundRect(x, y, kC, 124, 64, 56, 44); }, hair);
  if (face.style == Hair::Bun)
    paint(
        image, [](float x, float y) { return sdCircle(x, y, kC, 50, 26); }, hair);
}

// Each layer hides part of the one before: the shirt covers the foot of the neck, and the collar
// opening then brings the neck's colour back on top of it.
void drawBody(Image& image, const Face& face) {
  const Color skin = hex(face.skin), shirt = hex(face.shirt);
  paint(
      image, [](float x, float y) { return sdRoundRect(x, y, kC, 182, 19, 28, 10); }, shade(skin, 0.85f));
  paint(
      image, [](float x, float y) { return sdRoundRect(x, y, kC, 262, 92, 62, 56); }, shirt);
  // The collar opening.
  paint(
      image,
      [](float x, float y) {
        return sdPolygon(x, y, {{kC - 20, 200}, {kC + 20, 200}, {kC, 226}});
      },
      shade(skin, 0.85f));
  // The ears span x = 66 to 88 and its mirror image. The head's side lies at about 78, so painting
  // the head afterwards hides their inner halves.
  paint(
      image, [](float x, float y) { return sdCircle(x, y, kC - 51, 124, 11); }, skin);
  paint(
      image, [](float x, float y) { return sdCircle(x, y, kC + 51, 124, 11); }, skin);
  paint(image, head, skin);
}

// Eyes, brows and cheeks are placed by `side`, at equal distances left and right of the middle;
// the eyes sit at x = 107 and 149.
void drawFace(Image& image, const Face& face) {
  const Color ink = hex(0x2B1D16), hair = hex(face.hair);
  for (float side : {-1.0f, 1.0f}) {
    const float ex = kC + side * 21.0f;
    paint(
        image, [&](float x, float y) { return sdCircle(x, y, ex, 124, 6.5f); }, ink);
    // The glint is shifted to the right in both eyes instead of being mirrored, so the light seems
    // to come from one side.
    paint(image, [&](float x, float y) { return sdCircle(x, y, ex + 2, 121.5f, 2.0f); }, {1, 1, 1, 0.9f});
    paint(
        image, [&](float x, float y) { return sdSegment(x, y, ex - 9, 105 - side * 0.0f, ex + 9, 103, 3.0f); },
        shade(hair, 0.9f));
    paint(
        image, [&](float x, float y) { return sdCircle(x, y, kC + side * 33.0f, 142, 9); }, hex(0xFF6F61, 0.22f));
  }
  // Smile: the lower part of a ring.
  paint(
      image, [](float x, float y) { return std::max(std::abs(sdCircle(x, y, kC, 134, 20)) - 3.0f, 146.0f - y); },
      hex(0x8A3A2E));
  paint(
      image, [](float x, float y) { return sdSegment(x, y, kC - 3, 129, kC + 2, 137, 2.0f); },
      shade(hex(face.skin), 0.8f));
}

// Runs after the face, so a fringe can fall over the brows.
void drawHairFront(Image& image, const Face& face) {
  const Color hair = hex(face.hair);
  // The top of a circle around (128, 112), cut off at y = 96. It starts at y = 56, 6 pixels above
  // the crown, and ends above the brows, which lie at 103 to 105.
  auto cap = [](float x, float y) { return std::max(sdCircle(x, y, kC, 112, 56), y - 96.0f); };
  switch (face.style) {
    case Hair::Short:
    case Hair::Bun:
    case Hair::Long:
    case Hair::Bob:
      // The added circle hangs down to y = 110 on the left as a fringe. It covers part of that
      // brow but stays clear of the eye, whose top is at 117.5.
      paint(
          image, [&](float x, float y) { return std::min(cap(x, y), sdCircle(x, y, kC - 26, 84, 26)); }, hair);
      break;
    case Hair::Side:
      paint(
          image,
          [&](float x, float y) {
            return std::min(cap(x, y), sdPolygon(x, y, {{kC - 54, 100}, {kC - 30, 64}, {kC + 44, 70}, {kC + 20, 92}}));
          },
          hair);
      break;
    case Hair::Curly:
      paint(
          image,
          [](float x, float y) {
            // Starts far outside any shape, so the first circle always replaces it. The nine curls
            // follow an arc from ear to ear over the crown: k = 0 lies near (79, 104) and k = 4 at
            // about (128, 58).
            float d = 1e9f;
            for (int k = 0; k < 9; ++k) {
              const float a = 3.14159f * (0.05f + 0.9f * k / 8.0f);
              d = std::min(d, sdCircle(x, y, kC - 50 * std::cos(a), 112 - 54 * std::sin(a), 19));
            }
            return d;
          },
          hair);
      break;
    case Hair::Spiky:
      paint(
          image,
          [&](float x, float y) {
            // Four points rise to between y = 40 and 54, with dips at 66 to 72. Joining the cap
            // fills in the hair beneath them.
            return std::min(cap(x, y), sdPolygon(x, y,
                                                 {{kC - 56, 98},
                                                  {kC - 52, 54},
                                                  {kC - 30, 72},
                                                  {kC - 16, 42},
                                                  {kC + 2, 66},
                                                  {kC + 22, 40},
                                                  {kC + 32, 68},
                                                  {kC + 54, 52},
                                                  {kC + 56, 98}}));
          },
          hair);
      break;
    case Hair::Bald:
      // Keeps a band along the head's outline, from 9 inside to 1 outside, and only between y =
      // 108 and 136. That leaves a strip of hair at each side and a bare crown.
      paint(
          image, [](float x, float y) { return std::max(std::abs(head(x, y) + 4.0f) - 5.0f, std::abs(y - 122) - 14); },
          hair);
      break;
  }
}

// Comes last, so that a cap or headband lies over the hair and glasses over the eyes.
void drawExtra(Image& image, const Face& face) {
  const Color hair = hex(face.hair);
  switch (face.extra) {
    case Extra::Glasses:
      for (float side : {-1.0f, 1.0f}) {
        // Taking the absolute distance minus 2.5 turns the filled shape into a 5-pixel outline.
        // The lenses share their centres with the eyes, 21 pixels either side of the middle at y =
        // 124.
        paint(
            image, [&](float x, float y) { return std::abs(sdRoundRect(x, y, kC + side * 21, 124, 15, 12, 6)) - 2.5f; },
            hex(0x1C1C1C));
      }
      paint(
          image, [](float x, float y) { return sdSegment(x, y, kC - 6, 122, kC + 6, 122, 2.0f); }, hex(0x1C1C1C));
      break;
    case Extra::Beard:
      paint(
          image,
          [](float x, float y) {
            // The lower part of the head from y = 134, grown by 3 pixels, with the mouth cut out.
            // The cut follows the same ring as the smile in drawFace but is 5 instead of 3 to each
            // side, leaving 2 pixels of skin around the lips; move both together.
            return std::max(std::max(head(x, y) - 3.0f, 134.0f - y),
                            -std::max(std::abs(sdCircle(x, y, kC, 134, 20)) - 5.0f, 146.0f - y));
          },
          hair);
      break;
    case Extra::Cap: {
      const Color cap = hex(0x1F7A4D);
      // This dome runs from y = 49 to 90, so it rises above the hair's own cap, which starts at
      // 56, and leaves hair visible below it.
      paint(
          image, [](float x, float y) { return std::max(sdCircle(x, y, kC, 106, 57), y - 90.0f); }, cap);
      paint(
          image, [](float x, float y) { return sdRoundRect(x, y, kC + 28, 92, 40, 6, 5); }, shade(cap, 0.8f));
      break;
    }
    case Extra::Headband:
      // A strip from y = 79 to 93 that follows the head's outline, one pixel inside it.
      paint(
          image, [](float x, float y) { return std::max(head(x, y) + 1.0f, std::abs(y - 86.0f) - 7.0f); },
          hex(0xF2F2F2));
      break;
    case Extra::Earrings:
      for (float side : {-1.0f, 1.0f}) {
        // The ears end at y = 135 and these start at 134.5, so they hang from the lobes.
        paint(
            image, [&](float x, float y) { return sdCircle(x, y, kC + side * 52, 139, 4.5f); }, hex(0xF2B233));
      }
      break;
    case Extra::None:
      break;
  }
}

Image portrait(const Face& face, bool twoTone) {
  // The clear pixels carry the background's colour, so a filter that blends neighbouring colours
  // without regard to alpha finds no dark rim around the frame.
  Image image(kSize, kSize, withAlpha(hex(face.background), 0.0f));
  drawBackground(image, face, twoTone);
  drawHairBack(image, face);
  drawBody(image, face);
  drawFace(image, face);
  drawHairFront(image, face);
  drawExtra(image, face);
  return image;
}

// The generic player: a soft grey silhouette on navy.
Image genericPlayer() {
  Image image(kSize, kSize, withAlpha(hex(0x16283F), 0.0f));
  fillShape(image, frame, [](float, float y) { return mix(hex(0x22395A), hex(0x0E1A2B), y / kSize); });
  // The shoulders and head share one colour, so where they overlap they merge into a single
  // outline.
  paint(
      image, [](float x, float y) { return sdRoundRect(x, y, kC, 262, 90, 68, 60); }, hex(0x9AA7B8));
  paint(
      image, [](float x, float y) { return sdCircle(x, y, kC, 112, 50); }, hex(0x9AA7B8));
  return image;
}

}  // namespace

bool generateAvatars(const Context& context) {
  bool ok = true;
  for (int k = 0; k < 10; ++k) {
    // `&=` does not short-circuit, so after a failed save the remaining pictures are still drawn
    // and written, and the failure still reaches the caller.
    ok &= savePicture(context, "Avatars/Set1/" + std::to_string(k), portrait(kSet1[k], false));
    ok &= savePicture(context, "Avatars/Set2/" + std::to_string(k), portrait(kSet2[k], true));
  }
  ok &= savePicture(context, "Avatars/10", genericPlayer());
  return ok;
}

}  // namespace assetgen
