/*
 * Expands a 64-bit seed into four state words with splitMix, then draws every number from next().
 * All distributions share that one sequence, so adding or removing a draw changes the results
 * after it.
 */
#include "platform/app/random.h"

namespace baize {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `k` must stay within 1 to 31: a shift by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    const std::uint64_t v = splitMix(x);
    s_[i] = static_cast<std::uint32_t>(v);
    s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
  }
}

std::uint32_t Random::next() {
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the difference can exceed an int: INT_MIN to INT_MAX spans 4294967295.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // `limit` is a multiple of `span`: for 10 it is 4294967290, and the six draws from there up are
  // redrawn.
  std::uint32_t r = next();
  while (r >= limit) r = next();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

// Divides by the largest draw, in double, so 4294967295 gives exactly 1.
float Random::value() { return static_cast<float>(next() / 4294967295.0); }

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace baize
