// The six cue designs as plain data: the turned profile of a cue from butt to tip, which part of
// the cue each section is, and the colours of each design. The 3D cue models and the cue pictures
// of the cue choice are both made from it.
#pragma once

#include <array>

namespace baize::cue_designs {

// A cue's length: the tip sits at z = 0 and the butt at z = -kLength.
inline constexpr float kLength = 26.0f;
inline constexpr int kCount = 6;

// The parts of a cue, each drawn in its own material.
enum Part { kSleeve, kWrap, kForearm, kRings, kShaft, kFerrule, kTip, kBumper, kPartCount };

struct Rgb {
  float r, g, b;
};

// The four parts that make a design; the shaft, ferrule, tip and bumper are the same on every cue.
struct Design {
  Rgb sleeve;
  Rgb wrap;
  Rgb forearm;
  Rgb rings;
};

// Six designs: classic ebony, the house navy and gold, red, emerald, pearl and blue, all gold.
inline constexpr std::array<Design, kCount> kDesigns = {{
    {{0.06f, 0.05f, 0.05f}, {0.18f, 0.18f, 0.19f}, {0.32f, 0.18f, 0.09f}, {0.85f, 0.85f, 0.82f}},
    {{0.06f, 0.12f, 0.26f}, {0.05f, 0.05f, 0.06f}, {0.36f, 0.20f, 0.10f}, {0.95f, 0.70f, 0.20f}},
    {{0.62f, 0.07f, 0.08f}, {0.06f, 0.06f, 0.06f}, {0.10f, 0.07f, 0.06f}, {0.90f, 0.90f, 0.88f}},
    {{0.04f, 0.40f, 0.24f}, {0.55f, 0.42f, 0.28f}, {0.78f, 0.62f, 0.40f}, {0.95f, 0.70f, 0.20f}},
    {{0.88f, 0.87f, 0.84f}, {0.10f, 0.22f, 0.55f}, {0.45f, 0.16f, 0.12f}, {0.10f, 0.22f, 0.55f}},
    {{0.85f, 0.62f, 0.18f}, {0.05f, 0.05f, 0.05f}, {0.07f, 0.06f, 0.06f}, {0.05f, 0.05f, 0.05f}},
}};

inline constexpr Rgb kShaftColour{0.93f, 0.84f, 0.66f};
inline constexpr Rgb kFerruleColour{0.96f, 0.96f, 0.93f};
inline constexpr Rgb kTipColour{0.16f, 0.34f, 0.62f};
inline constexpr Rgb kBumperColour{0.04f, 0.04f, 0.04f};

// A part's colour in design `design` (0..5).
constexpr Rgb colourOf(int design, Part part) {
  const Design& d = kDesigns[static_cast<std::size_t>(design < 0 ? 0 : (design >= kCount ? kCount - 1 : design))];
  switch (part) {
    case kSleeve:
      return d.sleeve;
    case kWrap:
      return d.wrap;
    case kForearm:
      return d.forearm;
    case kRings:
      return d.rings;
    case kShaft:
      return kShaftColour;
    case kFerrule:
      return kFerruleColour;
    case kTip:
      return kTipColour;
    default:
      return kBumperColour;
  }
}

// One turned section: up to four (radius, z) points from the butt end toward the tip.
struct ProfilePoint {
  float radius;
  float z;
};
struct Section {
  std::array<ProfilePoint, 4> points;
  int count;
  Part part;
};

inline constexpr std::array<Section, 10> kSections = {{
    {{{{0.0f, -kLength}, {0.29f, -kLength}, {0.30f, -kLength + 0.4f}}}, 3, kBumper},
    {{{{0.30f, -kLength + 0.4f}, {0.285f, -20.0f}}}, 2, kSleeve},
    {{{{0.285f, -20.0f}, {0.285f, -19.8f}}}, 2, kRings},
    {{{{0.28f, -19.8f}, {0.265f, -14.6f}}}, 2, kWrap},
    {{{{0.265f, -14.6f}, {0.265f, -14.4f}}}, 2, kRings},
    {{{{0.262f, -14.4f}, {0.232f, -9.1f}}}, 2, kForearm},
    {{{{0.232f, -9.1f}, {0.232f, -8.8f}}}, 2, kRings},
    {{{{0.222f, -8.8f}, {0.16f, -4.0f}, {0.122f, -0.36f}}}, 3, kShaft},
    {{{{0.122f, -0.36f}, {0.122f, -0.09f}}}, 2, kFerrule},
    {{{{0.118f, -0.09f}, {0.112f, -0.02f}, {0.07f, 0.0f}, {0.0f, 0.0f}}}, 4, kTip},
}};

// The cue's radius at `z` (0 at the tip, -kLength at the butt): its thickest section there.
constexpr float radiusAt(float z) {
  float best = 0.0f;
  for (const Section& s : kSections) {
    for (int i = 0; i + 1 < s.count; ++i) {
      const ProfilePoint a = s.points[static_cast<std::size_t>(i)];
      const ProfilePoint b = s.points[static_cast<std::size_t>(i) + 1];
      if (b.z <= a.z || z < a.z || z > b.z) continue;
      const float r = a.radius + (b.radius - a.radius) * (z - a.z) / (b.z - a.z);
      best = r > best ? r : best;
    }
  }
  return best;
}

}  // namespace baize::cue_designs
