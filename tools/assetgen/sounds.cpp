// Sound effects: ball contacts, cue strikes, cushion thuds, pocket drops, the button click and the win flourish.
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen.h"
#include "audio.h"

namespace assetgen {
namespace {

constexpr int kRate = 44100;
using Kind = Biquad::Kind;

// Two ivory balls meeting: a bright click with a ringing top and almost no body.
Sound ballHit(float pitch, uint32_t seed) {
  Sound s = Sound::silence(kRate, 0.16);
  addNoise(s, 0.0, 0.01f, 0.0007f, 0.9f, Biquad(Kind::HighPass, 1500.0f, 0.7f, kRate), seed, 0.0001f);
  addPartials(s, 0.0,
              {{2650.0f * pitch, 0.8f, 0.010f},
               {3920.0f * pitch, 0.5f, 0.007f},
               {5640.0f * pitch, 0.3f, 0.0045f},
               {7580.0f * pitch, 0.18f, 0.003f},
               {980.0f * pitch, 0.12f, 0.004f}},
              0.0002f);
  normalise(s, 0.9f);
  return s;
}

// The leather tip striking the cue ball: a rounder tock with some knock.
Sound cueHit(float pitch, uint32_t seed) {
  Sound s = Sound::silence(kRate, 0.2);
  addNoise(s, 0.0, 0.03f, 0.003f, 0.7f, Biquad(Kind::BandPass, 1900.0f * pitch, 1.2f, kRate), seed);
  addPartials(s, 0.0,
              {{1480.0f * pitch, 0.6f, 0.009f},
               {2310.0f * pitch, 0.45f, 0.006f},
               {3450.0f * pitch, 0.25f, 0.004f},
               {230.0f * pitch, 0.35f, 0.014f}},
              0.0005f);
  normalise(s, 0.85f);
  return s;
}

// A ball into the rubber cushion: a soft, low thud with a falling pitch.
Sound railHit() {
  Sound s = Sound::silence(kRate, 0.3);
  addNoise(s, 0.0, 0.25f, 0.03f, 1.6f, Biquad(Kind::LowPass, 900.0f, 0.8f, kRate), 71u, 0.002f);
  // The body: a sine sweeping from 210 Hz down to 120 Hz, low enough to thud, high enough for a phone speaker.
  float phase = 0.0f;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = 120.0f + 90.0f * std::exp(-t / 0.03f);
    phase += 2.0f * std::numbers::pi_v<float> * f / kRate;
    s.samples[i] += 0.8f * std::min(1.0f, t / 0.003f) * std::exp(-t / 0.045f) * std::sin(phase);
  }
  addPartials(s, 0.0, {{1150.0f, 0.12f, 0.004f}}, 0.001f);
  normalise(s, 0.8f);
  return s;
}

// A ball rattling between the jaws, rolling into the pocket and dropping onto the others.
Sound ballPocket(uint32_t seed, int rattles, double drop) {
  Noise rand(seed);
  Sound s = Sound::silence(kRate, drop + 0.45);
  // The first knock on the jaw, then smaller rattles getting quicker and quieter.
  double t = 0.0;
  float gain = 0.75f;
  for (int k = 0; k <= rattles; ++k) {
    s.mixIn(ballHit(rand.range(0.68f, 0.82f), seed + k), t, gain);
    t += rand.range(0.05f, 0.09f) * (1.0f - 0.12f * k);
    gain *= 0.55f;
  }
  // Rolling down the leather: low rumble with a gentle wobble.
  Sound roll = Sound::silence(kRate, drop - 0.05);
  addNoise(roll, 0.0, static_cast<float>(roll.seconds()), 10.0f, 1.0f, Biquad(Kind::LowPass, 450.0f, 0.9f, kRate),
           seed + 50u, 0.06f);
  for (size_t i = 0; i < roll.samples.size(); ++i) {
    const float u = static_cast<float>(i) / roll.samples.size();
    roll.samples[i] *= (0.7f + 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 23.0f * i / kRate)) * (1.0f - u * u);
  }
  s.mixIn(roll, 0.05, 0.9f);
  // The drop: a hollow knock and a click against a ball already down.
  addPartials(s, drop, {{190.0f, 0.5f, 0.03f}, {460.0f, 0.3f, 0.015f}, {920.0f, 0.12f, 0.008f}}, 0.002f);
  s.mixIn(ballHit(rand.range(0.85f, 0.95f), seed + 90u), drop + 0.02, 0.35f);
  normalise(s, 0.85f);
  return s;
}

Sound buttonClick() {
  Sound s = Sound::silence(kRate, 0.06);
  addNoise(s, 0.0, 0.004f, 0.0008f, 0.5f, Biquad(Kind::HighPass, 3000.0f, 0.7f, kRate), 5u);
  addPartials(s, 0.0, {{1760.0f, 0.6f, 0.006f}, {3520.0f, 0.25f, 0.003f}}, 0.0003f);
  normalise(s, 0.5f);
  return s;
}

// A harp sweeping up two octaves of a major pentatonic scale and ringing on the top chord.
Sound harpFlourish() {
  Sound s = Sound::silence(kRate, 3.2);
  const int scale[5] = {0, 2, 4, 7, 9};
  auto frequency = [](int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); };
  int k = 0;
  for (int octave = 0; octave < 2; ++octave) {
    for (int degree : scale) {
      const int midi = 60 + 12 * octave + degree;
      s.mixIn(pluck(frequency(midi), 2.4, 0.3f, kRate, 300u + k), 0.055 * k, 0.5f);
      ++k;
    }
  }
  const double top = 0.055 * k;
  for (int midi : {84, 79, 76, 72}) s.mixIn(pluck(frequency(midi), 2.6, 0.3f, kRate, 400u + midi), top, 0.45f);
  reverb(s, 0.35f, 0.7f);
  // Let the very end fade to silence rather than stop.
  const size_t fade = kRate / 2;
  for (size_t i = 0; i < fade; ++i) s.samples[s.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  normalise(s, 0.8f);
  return s;
}

bool save(const Context& context, const std::string& name, const Sound& sound) {
  return saveWav(context.out / (name + ".wav"), sound);
}

}  // namespace

bool generateSounds(const Context& context) {
  bool ok = true;
  ok &= save(context, "Sounds/ballHit0", ballHit(1.0f, 11u));
  ok &= save(context, "Sounds/ballHit1", ballHit(1.07f, 12u));
  ok &= save(context, "Sounds/cueballHit0", cueHit(1.0f, 21u));
  ok &= save(context, "Sounds/cueballHit1", cueHit(0.93f, 22u));
  ok &= save(context, "Sounds/railHit", railHit());
  ok &= save(context, "Sounds/ballPocket0", ballPocket(31u, 2, 0.42));
  ok &= save(context, "Sounds/ballPocket1", ballPocket(32u, 3, 0.5));
  ok &= save(context, "Sounds/ballPocket2", ballPocket(33u, 1, 0.36));
  ok &= save(context, "Sounds/buttonClick", buttonClick());
  ok &= save(context, "Sounds/harpFlourish06", harpFlourish());
  return ok;
}

}  // namespace assetgen
