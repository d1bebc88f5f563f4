// A backend for headless runs: nothing is heard, but every voice lasts exactly its clip's length.
#pragma once

#include <functional>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace baize {

class SilentAudioBackend : public AudioBackend {
 public:
  // `clock`: seconds of real time, the same clock the frames advance by.
  explicit SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

  std::string_view name() const override { return "silent"; }
  bool prepare(AudioClip& clip, const std::filesystem::path& file, std::string& error) override;
  VoiceHandle start(const AudioClip& clip, StereoGains gains) override;
  void setGains(VoiceHandle, StereoGains) override {}
  bool isPlaying(VoiceHandle voice) const override;
  void stop(VoiceHandle voice) override { voices_.erase(voice); }

 private:
  struct Voice {
    double start;
    double length;
  };
  std::function<double()> clock_;
  std::unordered_map<VoiceHandle, Voice> voices_;
  VoiceHandle next_ = 1;
};

}  // namespace baize
