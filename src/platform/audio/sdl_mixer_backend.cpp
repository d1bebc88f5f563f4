#include "platform/audio/sdl_mixer_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_library.h"

namespace baize {

namespace {
constexpr int kFrequency = 44100;
// Samples per mixing buffer: about 23 ms at 44.1 kHz, short enough that a strike sounds with the hit.
constexpr int kChunkSize = 1024;
constexpr int kInitialChannels = 32;
// A burst of collisions can want many voices; beyond this many a new sound is dropped.
constexpr int kMaxChannels = 128;
// Clips longer than this, seconds, stream from their file: a music track decoded whole would
// stall the frame it starts in and hold tens of megabytes.
constexpr double kStreamLongerThan = 10;

bool streams(const AudioClip& clip) { return clip.length() > kStreamLongerThan; }

// The opening begun ahead of the game's audio service, until the service takes it.
std::future<SdlMixerBackend::Opened>& earlyOpening() {
  static std::future<SdlMixerBackend::Opened> opening;
  return opening;
}
}  // namespace

void SdlMixerBackend::startOpening() {
  if (!earlyOpening().valid()) earlyOpening() = openLater();
}

std::future<SdlMixerBackend::Opened> SdlMixerBackend::openLater() {
  if (earlyOpening().valid()) return std::move(earlyOpening());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::promise<Opened> failed;
    failed.set_value({nullptr, std::string("cannot start audio: ") + SDL_GetError()});
    return failed.get_future();
  }
  return std::async(std::launch::async, [] {
    Opened opened;
    const MixerLibrary* mix = mixerLibrary(opened.error);
    if (!mix) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return opened;
    }
    if (mix->openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
      opened.error = std::string("cannot open a sound device: ") + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return opened;
    }
    // Ogg support comes from a decoder library loaded on demand; WAV plays without it.
    mix->init(MIX_INIT_OGG);
    opened.backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(*mix));
    opened.backend->owners_.assign(static_cast<std::size_t>(mix->allocateChannels(kInitialChannels)), 0);
    return opened;
  });
}

SdlMixerBackend::~SdlMixerBackend() {
  mix_.haltMusic();
  mix_.haltChannel(-1);
  mix_.closeAudio();
  mix_.quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::prepare(AudioClip& clip, const std::filesystem::path& file, std::string& error) {
  if (streams(clip)) {
    Mix_Music* music = mix_.loadMusic(file.c_str());
    if (!music) {
      error = Mix_GetError();
      return false;
    }
    clip.samples_ =
        std::shared_ptr<void>(music, [free = mix_.freeMusic](void* m) { free(static_cast<Mix_Music*>(m)); });
    return true;
  }
  Mix_Chunk* chunk = mix_.loadWav(file.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  clip.samples_ = std::shared_ptr<void>(chunk, [free = mix_.freeChunk](void* c) { free(static_cast<Mix_Chunk*>(c)); });
  return true;
}

int SdlMixerBackend::freeChannel() {
  for (std::size_t ch = 0; ch < owners_.size(); ++ch) {
    if (!mix_.playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  if (owners_.size() < kMaxChannels) {
    const int first = static_cast<int>(owners_.size());
    owners_.resize(static_cast<std::size_t>(mix_.allocateChannels(static_cast<int>(owners_.size()) * 2)), 0);
    if (static_cast<int>(owners_.size()) > first) return first;
  }
  return -1;
}

VoiceHandle SdlMixerBackend::start(const AudioClip& clip, StereoGains gains) {
  if (!clip.samples_) return 0;
  if (streams(clip)) {
    // One stream at a time: a new track takes over from the one before.
    streamed_ = next_++;
    setGains(streamed_, gains);
    if (mix_.playMusic(static_cast<Mix_Music*>(clip.samples_.get()), 0) != 0) streamed_ = 0;
    return streamed_;
  }
  auto* chunk = static_cast<Mix_Chunk*>(clip.samples_.get());
  const int ch = freeChannel();
  if (ch < 0) {
    if (!reportedFull_) log::warning("audio: every mixer channel is busy; dropping new sounds until one frees");
    reportedFull_ = true;
    return 0;
  }
  reportedFull_ = false;
  const VoiceHandle voice = next_++;
  if (VoiceHandle old = owners_[static_cast<std::size_t>(ch)]) channels_.erase(old);
  owners_[static_cast<std::size_t>(ch)] = voice;
  channels_[voice] = ch;
  // Set the loudness before the first sample is mixed, so nothing clicks in at full volume.
  setGains(voice, gains);
  if (mix_.playChannel(ch, chunk, 0) < 0) {
    owners_[static_cast<std::size_t>(ch)] = 0;
    channels_.erase(voice);
    return 0;
  }
  return voice;
}

int SdlMixerBackend::channelOf(VoiceHandle voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end() || owners_[static_cast<std::size_t>(it->second)] != voice) return -1;
  return it->second;
}

void SdlMixerBackend::setGains(VoiceHandle voice, StereoGains gains) {
  const float left = std::clamp(gains.left, 0.0f, 1.0f);
  const float right = std::clamp(gains.right, 0.0f, 1.0f);
  const float loudest = std::max(left, right);
  // The stream has a volume but no balance: long clips play centred.
  if (voice == streamed_) mix_.volumeMusic(static_cast<int>(std::lround(loudest * MIX_MAX_VOLUME)));
  const int ch = channelOf(voice);
  if (ch < 0) return;
  // The channel volume carries the loudness and the panning only the balance, which keeps
  // quiet sounds from losing their stereo position to rounding.
  mix_.volume(ch, static_cast<int>(std::lround(loudest * MIX_MAX_VOLUME)));
  if (loudest > 0) {
    mix_.setPanning(ch, static_cast<Uint8>(std::lround(left / loudest * 255)),
                    static_cast<Uint8>(std::lround(right / loudest * 255)));
  }
}

bool SdlMixerBackend::isPlaying(VoiceHandle voice) const {
  if (voice == streamed_) return mix_.playingMusic();
  const int ch = channelOf(voice);
  return ch >= 0 && mix_.playing(ch);
}

void SdlMixerBackend::stop(VoiceHandle voice) {
  if (voice == streamed_) {
    mix_.haltMusic();
    streamed_ = 0;
    return;
  }
  const int ch = channelOf(voice);
  if (ch >= 0) {
    mix_.haltChannel(ch);
    owners_[static_cast<std::size_t>(ch)] = 0;
  }
  channels_.erase(voice);
}

}  // namespace baize
