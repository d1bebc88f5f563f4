// A sound loaded by path: its length and format, and the samples the sound device plays.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace baize {

// What a sound file says about itself, read without decoding it.
struct ClipFormat {
  // Seconds of sound.
  double length = 0;
  // 1 for mono, 2 for stereo.
  int channels = 0;
  // Samples per second per channel.
  int frequency = 0;
};

// Reads the format of a WAV or Ogg Vorbis file (told apart by their first bytes); false with `error`
// set when the file is neither or is damaged.
bool readClipFormat(const std::filesystem::path& file, ClipFormat& format, std::string& error);

// A sound clip, shared by every source that plays it; loaded once by `Audio::loadClip` and kept.
class AudioClip {
 public:
  AudioClip(std::string name, ClipFormat format) : name_(std::move(name)), format_(format) {}

  // The path it was loaded by ("Sounds/railHit").
  const std::string& name() const { return name_; }
  // Seconds of sound; the silent backend keeps a voice playing exactly this long.
  double length() const { return format_.length; }
  // 1 for mono, 2 for stereo.
  int channels() const { return format_.channels; }
  // Samples per second per channel.
  int frequency() const { return format_.frequency; }

 private:
  friend class Audio;
  friend class SdlMixerBackend;
  std::string name_;
  ClipFormat format_;
  // Decoded samples owned by the backend that plays them; empty for the silent backend.
  std::shared_ptr<void> samples_;
};

}  // namespace baize
