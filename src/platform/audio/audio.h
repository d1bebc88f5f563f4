// The audio service of a running game: clips by path, the listener, and the voices sources play.
#pragma once

#include <future>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sdl_mixer_backend.h"

namespace baize {

class AudioSource;
class Resources;
struct Time;

// One voice sounding now: which source plays which clip, and how loud in each ear.
struct SoundingVoice {
  const AudioSource* source;
  std::string clip;
  StereoGains gains;
};

class Audio {
 public:
  // Plays through the sound device, or silently when `silent` is set or there is no device (said
  // once in the log). Silent voices still last their clips' lengths on the frames' real-time clock.
  // The device opens in the background; the first use of the audio waits for it.
  Audio(const Time& time, const Resources& resources, bool silent);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;
  // Begins opening the sound device before the game's audio service exists (while the window
  // opens); the next service that plays through the device takes it over.
  static void startOpeningDevice();

  // The clip at `path` without extension ("Sounds/railHit", an .ogg or a .wav), loaded once and
  // kept for the run; null when it is missing or unreadable, logged once per path.
  std::shared_ptr<AudioClip> loadClip(std::string_view path);

  // Where positional sources are heard from, set by the game each frame (the camera's position
  // and its right vector, in scene units).
  void setListener(const glm::vec3& position, const glm::vec3& right);
  const glm::vec3& listenerPosition() const { return listenerPosition_; }
  const glm::vec3& listenerRight() const { return listenerRight_; }

  // True when nothing reaches a speaker (headless, or no sound device).
  bool silent() const;
  // The backend's short name, for log lines.
  std::string_view backendName() const { return device().name(); }
  // Every voice sounding now, over every source, oldest first.
  std::vector<SoundingVoice> sounding() const;

  // Once per frame: forgets voices that have ended and moves positional sources in the mix.
  void update();

 private:
  friend class AudioSource;
  struct Voice {
    VoiceHandle handle;
    AudioSource* source;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
    bool oneShot;
    StereoGains gains;
  };

  void play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
  // Stops the source's voices: every one, or only the one started by `play`.
  void stop(AudioSource& source, bool oneShotsToo);
  bool isPlaying(const AudioSource& source) const;
  // Brings the loudness of every voice of `source` in line with its volume and place.
  void refresh(AudioSource& source);
  void applyMix(Voice& voice, StereoGains mix);
  StereoGains mixOf(const AudioSource& source) const;

  // The device, or the silent backend when there is none, once the opening has finished.
  AudioBackend& device() const;

  const Resources& resources_;
  const Time& time_;
  mutable std::future<SdlMixerBackend::Opened> opening_;
  mutable std::unique_ptr<AudioBackend> backend_;
  mutable bool silent_ = true;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::vector<Voice> voices_;
  glm::vec3 listenerPosition_{0, 0, 0};
  glm::vec3 listenerRight_{1, 0, 0};
};

}  // namespace baize
