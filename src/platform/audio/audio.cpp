#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/app/log.h"
#include "platform/app/resources.h"
#include "platform/app/time.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/scene/node.h"

namespace baize {

namespace {
// How far a positional source straight to the side pans; a sound beside the listener still
// reaches the far ear.
constexpr float kPanSpread = 0.8f;
}  // namespace

Audio::Audio(const Time& time, const Resources& resources, bool silent) : resources_(resources), time_(time) {
  // When silent, `opening_` stays without a state, so `device` goes straight to the silent
  // backend.
  if (!silent) opening_ = SdlMixerBackend::openLater();
}

void Audio::startOpeningDevice() { SdlMixerBackend::startOpening(); }

AudioBackend& Audio::device() const {
  if (backend_) return *backend_;
  if (opening_.valid()) {
    // Blocks until the opening has finished. `get` also empties the future, so this branch runs at
    // most once.
    SdlMixerBackend::Opened opened = opening_.get();
    if (opened.backend) {
      backend_ = std::move(opened.backend);
      silent_ = false;
      return *backend_;
    }
    log::warning("audio: " + opened.error + "; playing silently");
  }
  const Time& time = time_;
  // The lambda refers to the caller's Time itself, not to the local name, so that Time must
  // outlive this service.
  backend_ = std::make_unique<SilentAudioBackend>([&time] { return time.realtimeSinceStartup; });
  return *backend_;
}

bool Audio::silent() const {
  // `silent_` stays true until the device has been taken over, so the opening must be settled
  // before it is read.
  device();
  return silent_;
}

Audio::~Audio() {
  AudioBackend& backend = device();
  for (const Voice& v : voices_) backend.stop(v.handle);
  // The device's samples go before the device does, even if the game still holds a clip.
  for (auto& [path, clip] : clips_) {
    if (clip) clip->samples_.reset();
  }
}

std::shared_ptr<AudioClip> Audio::loadClip(std::string_view path) {
  const std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (auto file = resources_.find(path, {".ogg", ".wav"})) {
    ClipFormat format;
    std::string error;
    if (readClipFormat(*file, format, error)) {
      clip = std::make_shared<AudioClip>(key, format);
      if (!device().prepare(*clip, *file, error)) clip.reset();
    }
    if (!clip) log::error("audio: cannot load \"" + key + "\" (" + file->string() + "): " + error);
  }
  // A failure is remembered too, so a missing sound is reported once and not searched for again.
  clips_[key] = clip;
  return clip;
}

void Audio::setListener(const glm::vec3& position, const glm::vec3& right) {
  listenerPosition_ = position;
  // A right vector of almost no length cannot be normalized; the previous direction is kept.
  if (glm::length(right) > 1e-6f) listenerRight_ = glm::normalize(right);
}

std::vector<SoundingVoice> Audio::sounding() const {
  std::vector<SoundingVoice> out;
  for (const Voice& v : voices_) {
    if (device().isPlaying(v.handle)) out.push_back({v.source, v.clip->name(), v.gains});
  }
  return out;
}

void Audio::update() {
  std::erase_if(voices_, [this](const Voice& v) {
    if (device().isPlaying(v.handle)) return false;
    // Stopping an ended voice makes the backend forget its handle as well.
    device().stop(v.handle);
    return true;
  });
  for (Voice& v : voices_) {
    if (v.source->positional()) applyMix(v, mixOf(*v.source));
  }
}

void Audio::play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
  // Only the source's earlier main voice gives way; its one-shots play on beside the new sound.
  if (!oneShot) stop(source, false);
  const StereoGains mix = mixOf(source);
  const StereoGains gains{mix.left * volumeScale, mix.right * volumeScale};
  // With no free voice the handle is 0 and nothing is recorded, so the sound is simply dropped.
  if (const VoiceHandle handle = device().start(*clip, gains)) {
    voices_.push_back({handle, &source, std::move(clip), volumeScale, oneShot, gains});
  }
}

void Audio::stop(AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source != &source || (v.oneShot && !oneShotsToo)) return false;
    device().stop(v.handle);
    return true;
  });
}

bool Audio::isPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == &source && device().isPlaying(v.handle); });
}

void Audio::refresh(AudioSource& source) {
  const StereoGains mix = mixOf(source);
  for (Voice& v : voices_) {
    if (v.source == &source) applyMix(v, mix);
  }
}

void Audio::applyMix(Voice& voice, StereoGains mix) {
  // Computed afresh from the stored scale, so repeated updates do not compound it.
  voice.gains = {mix.left * voice.volumeScale, mix.right * voice.volumeScale};
  device().setGains(voice.handle, voice.gains);
}

StereoGains Audio::mixOf(const AudioSource& source) const {
  const float volume = source.volume();
  if (!source.positional()) return {volume, volume};
  const glm::vec3 offset = source.node().position() - listenerPosition_;
  const float distance = glm::length(offset);
  const float nearest = std::max(source.minDistance, 1e-3f);
  const float farthest = std::max(source.maxDistance, nearest);
  // Full volume up to `nearest`, then falling as one over distance: with limits 1 and 10, distance
  // 4 gives a quarter. Past `farthest` it holds at a tenth rather than fading to silence.
  const float loudness = volume * nearest / std::clamp(distance, nearest, farthest);
  const float pan = distance > 1e-4f ? glm::dot(offset / distance, listenerRight_) * kPanSpread : 0.0f;
  // Equal-power panning, scaled so that a sound straight ahead is at full loudness in both ears.
  const float angle = (pan + 1) * 0.25f * 3.14159265f;
  const float root2 = std::sqrt(2.0f);
  // Straight ahead both factors are 1. Fully right, pan 0.8 makes the angle about 1.41, giving
  // roughly 0.22 left and 1.40 right, which is capped at 1.
  return {loudness * std::min(1.0f, root2 * std::cos(angle)), loudness * std::min(1.0f, root2 * std::sin(angle))};
}

}  // namespace baize
