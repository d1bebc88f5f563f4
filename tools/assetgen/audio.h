// Mono sound buffers, the synthesis pieces the effects and the music share, and 16-bit WAV files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace assetgen {

// A mono sound: samples at `rate` per second, nominally within -1..1.
struct Sound {
  int rate = 44100;
  std::vector<float> samples;

  // A silent sound of `seconds` length.
  static Sound silence(int rate, double seconds);
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  // Adds `other` into this sound starting at `at` seconds, scaled by `gain`; samples past the end are dropped.
  void mixIn(const Sound& other, double at, float gain = 1.0f);
};

// What a WAV file's header says.
struct WavInfo {
  int rate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  uint32_t frames = 0;
};

// Writes 16-bit mono PCM, clamping to full scale; false (and a line on stderr) when it cannot be written.
bool saveWav(const std::filesystem::path& path, const Sound& sound);
// Reads a WAV file's format and length; nothing when the file is missing or not a PCM WAV.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& path);

// Scales the sound so its largest sample is `peak` (0..1); a silent sound stays silent.
void normalise(Sound& sound, float peak);

// A small deterministic noise source.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // White noise in -1..1.
  float next();
  // Uniform in [lo, hi].
  float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

// A second-order filter (low-pass, high-pass or band-pass) on the usual biquad recipe.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  // `cutoff` in Hz, `q` the resonance; `rate` in samples per second.
  Biquad(Kind kind, float cutoff, float q, int rate);
  float process(float x);

 private:
  float b0_, b1_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A decaying sine partial: frequency in Hz, amplitude, and decay time constant in seconds.
struct Partial {
  float frequency;
  float amplitude;
  float decay;
};

// Sums decaying sine partials into `sound` from `at` seconds on, each fading in over `attack` seconds.
void addPartials(Sound& sound, double at, const std::vector<Partial>& partials, float attack = 0.0f);
// Adds noise through `filter` into `sound` from `at` seconds on, decaying with time constant `decay` seconds
// after an `attack` seconds rise, for `seconds` in all.
void addNoise(Sound& sound, double at, float seconds, float decay, float gain, Biquad filter, uint32_t seed,
              float attack = 0.0f);
// A plucked string (Karplus-Strong) of `frequency` Hz lasting `seconds`; `brightness` 0..1.
Sound pluck(float frequency, double seconds, float brightness, int rate, uint32_t seed);
// A lush room: parallel combs and series all-passes, `mix` of wet signal, `size` 0..1.
void reverb(Sound& sound, float mix, float size);

}  // namespace assetgen
