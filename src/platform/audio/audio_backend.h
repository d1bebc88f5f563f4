// What the audio service needs from whatever makes the sound: start, steer and stop voices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace baize {

class AudioClip;

// Loudness of a voice in each ear, 0..1.
struct StereoGains {
  float left = 1;
  float right = 1;
};

// One sounding clip, as the backend knows it; 0 is never a voice.
using VoiceHandle = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A short name for log lines ("SDL_mixer", "silent").
  virtual std::string_view name() const = 0;
  // Readies a clip read from `file` for playback; false with `error` set when it cannot.
  virtual bool prepare(AudioClip& clip, const std::filesystem::path& file, std::string& error) = 0;
  // Starts the clip once from its beginning; 0 when no voice is free.
  virtual VoiceHandle start(const AudioClip& clip, StereoGains gains) = 0;
  virtual void setGains(VoiceHandle voice, StereoGains gains) = 0;
  // True until the clip has played to its end or the voice was stopped.
  virtual bool isPlaying(VoiceHandle voice) const = 0;
  // Stops the voice at once and forgets it.
  virtual void stop(VoiceHandle voice) = 0;
};

}  // namespace baize
