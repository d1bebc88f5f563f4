// The control choice's pictures "UI/controls/0".."2", one per power control, drawn as the player
// sees it in play: "SET POWER" the slider with its fill and the HIT button, "POWER FLICK" the
// slider pulled down with the flick up, "HIT WITH CUE" the cue drawn back from the cue ball and
// pushed through. White hands and arrows show the gesture.
#include <cmath>
#include <string>

#include "assetgen.h"
#include "icons.h"

namespace assetgen {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 320;

const Color kGold = hex(0xF2B233);
const Color kTrack = hex(0x3A5A85);
const Color kWhite{1, 1, 1, 1};
const Color kInk = hex(0x0E1A2B);

// The interface's pointing hand, drawn at (x, y) (its picture's top-left corner).
void hand(Image& image, int x, int y) {
  for (const Icon& icon : icons()) {
    if (std::string(icon.name) == "hand_pointer") image.draw(icon.draw(), x, y);
  }
}

// An arrow from (ax, ay) to (bx, by) with its head at b.
void arrow(Image& image, float ax, float ay, float bx, float by, Color color) {
  const float dx = bx - ax, dy = by - ay;
  const float length = std::hypot(dx, dy);
  const float ux = dx / length, uy = dy / length;
  const float hx = bx - ux * 26, hy = by - uy * 26;
  fillShape(
      image, [&](float x, float y) { return sdSegment(x, y, ax, ay, hx, hy, 6.0f); }, color);
  fillShape(
      image,
      [&](float x, float y) {
        return sdPolygon(x, y, {{bx, by}, {hx - uy * 20, hy + ux * 20}, {hx + uy * 20, hy - ux * 20}}) - 2.0f;
      },
      color);
}

// The power slider: a capsule track filled from the bottom to `fill` (0..1) of its travel.
void slider(Image& image, float cx, float top, float bottom, float fill) {
  const float cy = (top + bottom) * 0.5f, half = (bottom - top) * 0.5f;
  fillShape(
      image, [&](float x, float y) { return sdRoundRect(x, y, cx, cy, 26, half, 26); }, kTrack);
  const float fillTop = bottom - (bottom - top) * fill;
  fillShape(
      image, [&](float x, float y) { return std::max(sdRoundRect(x, y, cx, cy, 18, half - 8, 18), fillTop - y); },
      kGold);
}

Image setPower(const Context& context) {
  Image image(kWidth, kHeight, {1, 1, 1, 0});
  slider(image, 300, 20, 230, 0.6f);
  fillShape(
      image, [](float x, float y) { return sdRoundRect(x, y, 300, 280, 66, 30, 30); }, kGold);
  context.bold->drawCentred(image, "HIT", 300, 280, 26, kInk);
  // The finger sets the fill, then taps the button.
  arrow(image, 200, 190, 200, 80, kWhite);
  hand(image, 300, 80);
  return image;
}

Image powerFlick(const Context&) {
  Image image(kWidth, kHeight, {1, 1, 1, 0});
  slider(image, 256, 20, 300, 0.45f);
  // Pulled down, then flicked up.
  arrow(image, 170, 60, 170, 250, kWhite);
  arrow(image, 350, 250, 350, 40, kGold);
  hand(image, 258, 150);
  return image;
}

Image dragCue(const Context&) {
  Image image(kWidth, kHeight, {1, 1, 1, 0});
  // The cue ball, and the cue lying toward it from the lower left, its butt well inside the picture.
  const float bx = 420, by = 96, length = 340;
  fillShape(
      image, [&](float x, float y) { return sdCircle(x, y, bx, by, 40); }, hex(0xF6F3EC));
  const float ux = std::cos(0.45f), uy = std::sin(0.45f);
  const float tipX = bx - ux * 62, tipY = by + uy * 62;
  const float buttX = tipX - ux * length, buttY = tipY + uy * length;
  fillShape(
      image,
      [&](float x, float y) {
        // Tapered: the shaft's half-width grows from the tip toward the butt.
        const float t = std::clamp(((x - tipX) * -ux + (y - tipY) * uy) / length, 0.0f, 1.0f);
        return sdSegment(x, y, tipX, tipY, buttX, buttY, 0.0f) - (6.0f + 8.0f * t);
      },
      hex(0xEED7A8));
  fillShape(
      image, [&](float x, float y) { return sdSegment(x, y, tipX, tipY, tipX - ux * 6, tipY + uy * 6, 6.5f); },
      hex(0x2957A0));
  // Drawn back along the cue, then pushed through.
  arrow(image, 250, 130, 150, 200, kWhite);
  arrow(image, 250, 250, 360, 175, kGold);
  hand(image, 120, 170);
  return image;
}

}  // namespace

bool generateControlPictures(const Context& context) {
  bool ok = true;
  ok &= savePicture(context, "UI/controls/0", setPower(context));
  ok &= savePicture(context, "UI/controls/1", powerFlick(context));
  ok &= savePicture(context, "UI/controls/2", dragCue(context));
  return ok;
}

}  // namespace assetgen
