#include "platform/audio/silent_audio_backend.h"

#include "platform/audio/audio_clip.h"

namespace baize {

namespace {
// Clocks of frames summed in floating point land a hair off whole seconds.
constexpr double kClockSlack = 1e-6;
}  // namespace

bool SilentAudioBackend::prepare(AudioClip&, const std::filesystem::path&, std::string&) { return true; }

VoiceHandle SilentAudioBackend::start(const AudioClip& clip, StereoGains) {
  const VoiceHandle handle = next_++;
  voices_[handle] = {clock_(), clip.length()};
  return handle;
}

bool SilentAudioBackend::isPlaying(VoiceHandle voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && clock_() - it->second.start < it->second.length - kClockSlack;
}

}  // namespace baize
