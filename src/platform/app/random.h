// The one seeded random source of a running game; the same seed replays the same numbers everywhere.
#pragma once

#include <cstdint>

namespace baize {

// A small fast generator (xoshiro128**) with distributions of our own, so results do not depend
// on the standard library's implementation.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }

  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // A float in [0, 1], both ends included.
  float value();
  // The raw next 32 bits.
  std::uint32_t next();

 private:
  std::uint64_t seed_ = 1;
  std::uint32_t s_[4] = {};
};

}  // namespace baize
