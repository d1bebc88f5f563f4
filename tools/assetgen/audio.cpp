// Sound buffers, filters, partials, plucked strings, reverb and WAV reading and writing.
#include "audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>

namespace assetgen {
namespace {

// Synthesises mono sound in float buffers and moves it to and from 16-bit WAV files. A caller
// makes a buffer with silence() or pluck(), and mixIn, addPartials and addNoise then sum into it
// without ever lengthening it, so it must be long enough from the start. Sums may pass full scale
// on the way; normalise brings them back, and saveWav clamps whatever is still too loud. Noise
// comes from seeded generators, so equal arguments give equal samples.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Splitting the value by shifts writes the low byte first, as WAV requires, whatever the byte
// order of the machine.
void put16(std::ofstream& out, uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The top byte is widened before the shift, since as a plain int it could be shifted into the sign
// bit.
uint32_t get32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

Sound Sound::silence(int rate, double seconds) {
  Sound s;
  s.rate = rate;
  // Rounding rather than truncating keeps a product that falls just below a whole number from
  // losing a sample.
  s.samples.assign(static_cast<size_t>(std::llround(seconds * rate)), 0.0f);
  return s;
}

// Samples are added one for one without resampling, so both sounds must share a rate. With a
// negative `at` the part of `other` before time zero is dropped, which is why the index is signed.
void Sound::mixIn(const Sound& other, double at, float gain) {
  const long long start = std::llround(at * rate);
  for (size_t i = 0; i < other.samples.size(); ++i) {
    const long long j = start + static_cast<long long>(i);
    if (j >= 0 && j < static_cast<long long>(samples.size())) samples[j] += other.samples[i] * gain;
  }
}

bool saveWav(const std::filesystem::path& path, const Sound& sound) {
  // The error code only keeps this call from throwing; if the folder is not there, the stream
  // fails to open and the check at the end reports it.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of
  // the data header and the samples. Two samples give 36 + 4 = 40.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<uint32_t>(sound.rate));
  put32(out, static_cast<uint32_t>(sound.rate) * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (float s : sound.samples) {
    // Scaling by 32767 on both sides keeps the range symmetric, so -1 becomes -32767. The cast
    // through int16_t keeps its two's complement bits, 0x8001.
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  }
  if (!out) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Walks the chunks in file order and stops at "data", whose size gives the length without reading
// a sample. A format chunk must come before it, since frames cannot be counted without the sample
// layout.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavInfo info;
  bool haveFormat = false;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = get32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16) || get16(fmt) != 1) return std::nullopt;
      info.channels = get16(fmt + 2);
      info.rate = static_cast<int>(get32(fmt + 4));
      info.bitsPerSample = get16(fmt + 14);
      haveFormat = true;
      // The first 16 bytes are already read, so only an extension is left to skip, plus the pad
      // byte that follows a chunk of odd size. A size of 18 skips 2.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || info.channels <= 0 || info.bitsPerSample <= 0) return std::nullopt;
      info.frames = size / (info.channels * (info.bitsPerSample / 8));
      return info;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

void normalise(Sound& sound, float peak) {
  float most = 0.0f;
  for (float s : sound.samples) most = std::max(most, std::abs(s));
  // Leaves silence alone, where the gain would divide by zero.
  if (most <= 0.0f) return;
  const float k = peak / most;
  for (float& s : sound.samples) s *= k;
}

// An xorshift generator: the shifts and their order fix the sequence, so changing them changes
// every sound made from noise. Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1
// centres it.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// `cutoff` must lie between 0 and half the rate and `q` above 0: past half the rate the sine turns
// negative and the filter becomes unstable. Dividing all coefficients by a0 here spares process()
// the division.
Biquad::Biquad(Kind kind, float cutoff, float q, int rate) {
  const float w = kTwoPi * cutoff / rate;
  const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
  float b0, b1, b2;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
      break;
    case Kind::HighPass:
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
      break;
    default:
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
  }
  const float a0 = 1 + alpha;
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must move first, or x1_ and y1_ would be lost. This history carries over
  // between calls, so samples have to be fed in order and each separate signal needs its own
  // filter.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

void addPartials(Sound& sound, double at, const std::vector<Partial>& partials, float attack) {
  // A negative time is moved to zero, so the partials start late but whole, unlike in mixIn.
  const size_t start = static_cast<size_t>(std::max(0.0, at) * sound.rate);
  for (const Partial& p : partials) {
    // Stop once the partial has decayed below -90 dB.
    const size_t length = static_cast<size_t>(p.decay * 10.5f * sound.rate) + 1;
    const float step = kTwoPi * p.frequency / sound.rate;
    // With a decay of 0.2 s a partial runs for 2.1 s, unless the buffer ends sooner. Its sine
    // starts at phase zero, so it begins without a jump even when there is no attack.
    for (size_t i = 0; i < length && start + i < sound.samples.size(); ++i) {
      const float t = static_cast<float>(i) / sound.rate;
      const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
      sound.samples[start + i] += p.amplitude * rise * std::exp(-t / p.decay) * std::sin(step * i);
    }
  }
}

void addNoise(Sound& sound, double at, float seconds, float decay, float gain, Biquad filter, uint32_t seed,
              float attack) {
  Noise noise(seed);
  const long long start = std::llround(at * sound.rate);
  const long long length = std::llround(seconds * sound.rate);
  for (long long i = 0; i < length; ++i) {
    const long long j = start + i;
    if (j >= static_cast<long long>(sound.samples.size())) break;
    const float t = static_cast<float>(i) / sound.rate;
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    // The noise and the filter advance even where j is negative, so sound that starts before time
    // zero enters the buffer with the right filter state and envelope.
    const float v = filter.process(noise.next()) * gain * rise * std::exp(-t / decay);
    if (j >= 0) sound.samples[j] += v;
  }
}

// A delay line holding one period is read round and round, and each pass replaces its samples with
// slightly damped averages. The period is a whole number of samples, so pitch is rounded: 440 Hz
// at 44100 gives 100 samples, which sounds at 441 Hz.
Sound pluck(float frequency, double seconds, float brightness, int rate, uint32_t seed) {
  Sound out = Sound::silence(rate, seconds);
  const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(rate / frequency)));
  std::vector<float> line(period);
  Noise noise(seed);
  // A softened noise burst excites the string; less brightness, more low-passed excitation.
  float smooth = 0.0f;
  for (float& v : line) {
    smooth += (noise.next() - smooth) * (0.25f + 0.75f * brightness);
    v = smooth;
  }
  // No offset in the excitation, or the string would ring a silent, speaker-pushing DC.
  float mean = 0.0f;
  for (float v : line) mean += v / static_cast<float>(period);
  for (float& v : line) v -= mean;
  // Each slot is renewed once per period, so after `seconds` it has been scaled seconds *
  // frequency times, and this factor brings it to 0.001, or -60 dB. For 2 s at 100 Hz that is 200
  // passes.
  const float decay = std::pow(0.001f, 1.0f / (static_cast<float>(seconds) * frequency));
  size_t pos = 0;
  float previous = 0.0f;
  for (float& s : out.samples) {
    const float current = line[pos];
    const float next = line[(pos + 1) % period];
    // The two weights add up to 1 before the decay. Brightness 1 gives 0.95 and 0.05, which keeps
    // the high tones ringing; brightness 0 gives 0.5 and 0.5, which smooths them away fastest.
    line[pos] = decay * (0.5f + 0.45f * brightness) * current + decay * (0.5f - 0.45f * brightness) * next;
    s = current * 0.7f + previous * 0.3f;
    previous = current;
    pos = (pos + 1) % period;
  }
  return out;
}

// The combs read the dry samples while `wet` gathers their echoes, so `sound` is changed only in
// the last loop. The buffer keeps its length, so a tail that should ring out needs silence at the
// end.
void reverb(Sound& sound, float mix, float size) {
  // The delay lengths are in samples at 44100 per second and are scaled so that the echoes keep
  // their timing at other rates.
  const float scale = sound.rate / 44100.0f;
  const std::array<int, 4> combLengths = {1557, 1617, 1491, 1422};
  const std::array<int, 2> allpassLengths = {225, 556};
  // Runs from 0.7 at size 0 to 0.98 at size 1. It has to stay below 1, or the echoes would grow
  // instead of dying away.
  const float feedback = 0.7f + 0.28f * size;
  std::vector<float> wet(sound.samples.size(), 0.0f);
  for (int length : combLengths) {
    std::vector<float> buffer(static_cast<size_t>(length * scale * (0.8f + 0.4f * size)) + 1, 0.0f);
    size_t pos = 0;
    float damp = 0.0f;
    for (size_t i = 0; i < wet.size(); ++i) {
      const float out = buffer[pos];
      // A one-pole low-pass in the feedback path, so high tones fade sooner with each echo.
      damp = out * 0.6f + damp * 0.4f;
      buffer[pos] = sound.samples[i] + damp * feedback;
      wet[i] += out * 0.25f;
      pos = (pos + 1) % buffer.size();
    }
  }
  for (int length : allpassLengths) {
    std::vector<float> buffer(static_cast<size_t>(length * scale) + 1, 0.0f);
    size_t pos = 0;
    for (float& w : wet) {
      const float delayed = buffer[pos];
      // The buffer takes the incoming `w` and must be filled before the next line overwrites it.
      buffer[pos] = w + delayed * 0.5f;
      w = delayed - w * 0.5f;
      pos = (pos + 1) % buffer.size();
    }
  }
  // A mix of 0.4 keeps 0.8 of the dry sound and adds 0.4 of the wet.
  for (size_t i = 0; i < wet.size(); ++i) sound.samples[i] = sound.samples[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
}

}  // namespace assetgen
