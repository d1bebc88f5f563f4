// The backend that plays through the sound device with SDL_mixer: one mixer channel per voice
// for short clips, decoded once; long clips (music) stream from their file, one at a time.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_library.h"

namespace baize {

class SdlMixerBackend : public AudioBackend {
 public:
  // The device once open, or null and why not.
  struct Opened {
    std::unique_ptr<SdlMixerBackend> backend;
    std::string error;
  };
  // Starts SDL's audio here and opens the sound device on a worker thread: finding out that a
  // machine has no sound card can take a tenth of a second, which the game's start-up need not
  // wait for. Call from the main thread.
  static void startOpening();
  // The opening `startOpening` began, or one begun now; `get` it on the main thread.
  static std::future<Opened> openLater();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view name() const override { return "SDL_mixer"; }
  bool prepare(AudioClip& clip, const std::filesystem::path& file, std::string& error) override;
  VoiceHandle start(const AudioClip& clip, StereoGains gains) override;
  void setGains(VoiceHandle voice, StereoGains gains) override;
  bool isPlaying(VoiceHandle voice) const override;
  void stop(VoiceHandle voice) override;

 private:
  explicit SdlMixerBackend(const MixerLibrary& mix) : mix_(mix) {}
  // The channel that plays `voice`, or -1 when it has ended and the channel went to another voice.
  int channelOf(VoiceHandle voice) const;
  int freeChannel();

  const MixerLibrary& mix_;
  // Which voice each mixer channel plays, 0 for none; channels are only ever handed out here.
  std::vector<VoiceHandle> owners_;
  std::unordered_map<VoiceHandle, int> channels_;
  // The voice the music stream plays, 0 for none.
  VoiceHandle streamed_ = 0;
  VoiceHandle next_ = 1;
  bool reportedFull_ = false;
};

}  // namespace baize
