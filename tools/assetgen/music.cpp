// Background music: four calm loops of a minute or more, each a chord progression played by a pad, electric
// piano, bass, soft drums and a simple tune, mixed through a room and wrapped so the end flows into the start.
#include <algorithm>
#include <cmath>
#include <future>
#include <numbers>
#include <string>
#include <vector>

#include "assetgen.h"
#include "audio.h"

namespace assetgen {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float frequency(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// One bar's harmony: the bass root and the pad's voicing, both in semitones above the key's tonic.
struct Chord {
  int root;
  std::vector<int> tones;
};

struct Track {
  const char* name;
  float bpm;
  int bars;
  int tonic;                       // MIDI note of the key's tonic in the pad's octave
  std::vector<Chord> progression;  // one chord a bar, repeated
  bool drums;
  bool tune;
  bool bells;  // slow bells instead of the electric piano's running eighths
  uint32_t seed;
};

// Renders voices into a buffer one loop long plus a tail that is folded back onto the start at the end.
class Score {
 public:
  Score(double seconds, double tail)
      : length_(static_cast<size_t>(std::llround(seconds * kRate))),
        dry_(Sound::silence(kRate, seconds + tail)),
        wet_(Sound::silence(kRate, seconds + tail)) {}

  // Adds `voice(t)` for `seconds` from `at` into the dry (bass, kick) or reverberant bus.
  template <typename Voice>
  void add(double at, double seconds, bool wet, Voice voice) {
    Sound& bus = wet ? wet_ : dry_;
    const size_t start = static_cast<size_t>(std::llround(at * kRate));
    const size_t count = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < count && start + i < bus.samples.size(); ++i) {
      bus.samples[start + i] += voice(static_cast<float>(i) / kRate);
    }
  }

  Sound finish() {
    reverb(wet_, 0.45f, 0.85f);
    Sound out = Sound::silence(kRate, static_cast<double>(length_) / kRate);
    for (size_t i = 0; i < dry_.samples.size(); ++i) out.samples[i % length_] += dry_.samples[i] + wet_.samples[i];
    normalise(out, 0.72f);
    return out;
  }

 private:
  size_t length_;
  Sound dry_;
  Sound wet_;
};

// Slow-swelling detuned sines: a warm bed under everything.
auto pad(float f, float hold) {
  return [f, hold](float t) {
    const float env = std::min(1.0f, t / 0.9f) * (t < hold ? 1.0f : std::exp(-(t - hold) / 0.35f));
    const float tremolo = 0.85f + 0.15f * std::sin(kTwoPi * 0.3f * t);
    const float tone = std::sin(kTwoPi * f * t) + 0.6f * std::sin(kTwoPi * f * 1.003f * t) +
                       0.6f * std::sin(kTwoPi * f * 0.997f * t) + 0.12f * std::sin(kTwoPi * 2.0f * f * t);
    return 0.045f * env * tremolo * tone;
  };
}

// Two-operator FM: a soft electric piano, or a bell with an inharmonic modulator.
auto keys(float f, float velocity, bool bell) {
  return [f, velocity, bell](float t) {
    const float ratio = bell ? 3.5f : 1.0f;
    const float index = (bell ? 2.2f : 2.4f) * std::exp(-t / (bell ? 0.6f : 0.3f));
    const float amp = std::min(1.0f, t / 0.003f) * std::exp(-t / (bell ? 1.6f : 0.7f));
    return 0.13f * velocity * amp * std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * ratio * t));
  };
}

auto bass(float f, float hold) {
  return [f, hold](float t) {
    const float env = std::min(1.0f, t / 0.006f) * (0.55f + 0.45f * std::exp(-t / 0.25f)) *
                      (t < hold ? 1.0f : std::exp(-(t - hold) / 0.06f));
    return 0.12f * env * (std::sin(kTwoPi * f * t) + 0.35f * std::sin(kTwoPi * 2.0f * f * t));
  };
}

auto kick() {
  return [phase = 0.0f](float t) mutable {
    phase += kTwoPi * (48.0f + 75.0f * std::exp(-t / 0.028f)) / kRate;
    return 0.22f * std::exp(-t / 0.11f) * std::sin(phase);
  };
}

// Filtered noise hits: a shaker (bright, short) or a soft rim snap.
auto hit(uint32_t seed, bool shaker, float gain) {
  return [noise = Noise(seed),
          filter = Biquad(shaker ? Biquad::Kind::HighPass : Biquad::Kind::BandPass, shaker ? 6500.0f : 1900.0f,
                          shaker ? 0.7f : 1.4f, kRate),
          shaker, gain](float t) mutable {
    const float env = std::min(1.0f, t / (shaker ? 0.004f : 0.001f)) * std::exp(-t / (shaker ? 0.022f : 0.045f));
    return gain * env * filter.process(noise.next());
  };
}

// A gentle sung-sine tune with a late vibrato.
auto lead(float f, float hold) {
  return [f, hold, phase = 0.0f](float t) mutable {
    const float vibrato =
        1.0f + 0.004f * std::min(1.0f, std::max(0.0f, t - 0.25f) * 3.0f) * std::sin(kTwoPi * 5.0f * t);
    phase += kTwoPi * f * vibrato / kRate;
    const float env = std::min(1.0f, t / 0.05f) * (t < hold ? 1.0f : std::exp(-(t - hold) / 0.12f));
    return 0.08f * env * (std::sin(phase) + 0.18f * std::sin(2.0f * phase) + 0.06f * std::sin(3.0f * phase));
  };
}

Sound render(const Track& track) {
  const double beat = 60.0 / track.bpm;
  const double bar = 4.0 * beat;
  Score score(bar * track.bars, 5.0);
  Noise rand(track.seed);
  const int pentatonic[5] = {0, 2, 4, 7, 9};
  int tuneStep = 2;  // index into the pentatonic scale from the octave above the tonic

  for (int b = 0; b < track.bars; ++b) {
    const Chord& chord = track.progression[b % track.progression.size()];
    const double t0 = b * bar;
    const bool intro = b < 4, outro = b >= track.bars - 4;
    for (int tone : chord.tones) score.add(t0, bar + 1.5, true, pad(frequency(track.tonic + tone), bar + 0.1));

    // Keys: running eighths through the chord an octave up, or slow bells on each beat.
    const int steps = track.bells ? 4 : 8;
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int s = 0; s < steps; ++s) {
      const int tone = chord.tones[order[s] % chord.tones.size()] + 12;
      const float velocity = (s % (steps / 2) == 0 ? 1.0f : 0.7f) * rand.range(0.85f, 1.0f);
      score.add(t0 + s * bar / steps, track.bells ? 4.0 : 2.2, true,
                keys(frequency(track.tonic + tone), velocity, track.bells));
    }

    // The bass stays between E2 and E3 whatever the key.
    int bassNote = track.tonic - 24 + chord.root;
    while (bassNote < 40) bassNote += 12;
    while (bassNote > 52) bassNote -= 12;
    const float root = frequency(static_cast<float>(bassNote));
    if (!intro) {
      score.add(t0, beat * 1.5, false, bass(root, static_cast<float>(beat * 1.3)));
      score.add(t0 + beat * 2.5, beat * 0.5, false, bass(root, static_cast<float>(beat * 0.4)));
      score.add(t0 + beat * 3.0, beat, false, bass(root * 1.5f, static_cast<float>(beat * 0.8)));
    } else {
      score.add(t0, bar, false, bass(root, static_cast<float>(bar * 0.9)));
    }

    if (track.drums && !intro) {
      for (int k : {0, 2}) score.add(t0 + k * beat, 0.4, false, kick());
      for (int k : {1, 3}) score.add(t0 + k * beat, 0.25, true, hit(track.seed + b * 8u + k, false, 0.22f));
      if (!outro) {
        for (int e = 0; e < 8; ++e) {
          // A light swing on the off-beats.
          const double at = t0 + e * beat * 0.5 + (e % 2 == 1 ? beat * 0.06 : 0.0);
          score.add(at, 0.1, true, hit(track.seed + 1000u + b * 8u + e, true, e % 2 == 1 ? 0.24f : 0.13f));
        }
      }
    }

    // The tune: two-bar phrases from bar 8, a step or two along the scale at a time, resting on chord tones.
    if (track.tune && b >= 8 && !outro) {
      static const std::vector<std::vector<double>> rhythms = {{1, 1, 2}, {2, 1, 1}, {1.5, 0.5, 2}, {3, 1}, {4}};
      const auto& rhythm = rhythms[b % 2 == 1 ? 4 : static_cast<size_t>(rand.range(0.0f, 3.99f))];
      double at = t0;
      for (double length : rhythm) {
        tuneStep = std::clamp(tuneStep + static_cast<int>(std::lround(rand.range(-2.0f, 2.0f))), 0, 6);
        int note = track.tonic + 12 + pentatonic[tuneStep % 5] + 12 * (tuneStep / 5);
        if (at == t0) {
          // Land the bar's first note on the nearest chord tone.
          int best = note, bestGap = 99;
          for (int tone : chord.tones) {
            for (int octave = -1; octave <= 2; ++octave) {
              const int candidate = track.tonic + tone + 12 * octave;
              if (std::abs(candidate - note) < bestGap) bestGap = std::abs(candidate - note), best = candidate;
            }
          }
          note = best;
        }
        score.add(at, length * beat + 0.6, true, lead(frequency(note), static_cast<float>(length * beat * 0.9)));
        at += length * beat;
      }
    }
  }
  return score.finish();
}

}  // namespace

bool generateMusic(const Context& context) {
  // Chords in semitones above the tonic; the bass plays the root two octaves below the pad.
  const Chord I{0, {0, 4, 7, 11}}, ii{2, {2, 5, 9, 12}}, IV{5, {0, 5, 9, 12}}, V{7, {-1, 2, 7, 11}},
      vi{9, {0, 4, 9, 12}}, iii{4, {-1, 4, 7, 11}};
  const std::vector<Track> tracks = {
      {"MorningGoodNews", 96.0f, 32, 62, {I, V, vi, IV}, true, true, false, 7u},
      {"LifeIsForLiving", 104.0f, 36, 55, {I, IV, vi, V}, true, true, false, 8u},
      {"LiftMeUp", 88.0f, 24, 53, {vi, IV, I, V}, true, true, false, 9u},
      {"DriftAway", 70.0f, 20, 63, {I, vi, iii, IV, ii, V, I, IV}, false, false, true, 10u},
  };
  // Each track renders on its own thread; they share nothing.
  std::vector<std::future<bool>> running;
  running.reserve(tracks.size());
  for (const Track& track : tracks) {
    running.push_back(std::async(std::launch::async, [&context, &track] {
      return saveWav(context.out / "Musics" / (std::string(track.name) + ".wav"), render(track));
    }));
  }
  bool ok = true;
  for (auto& result : running) ok &= result.get();
  return ok;
}

}  // namespace assetgen
