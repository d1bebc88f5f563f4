// A component that plays clips from its node: one clip at a time with `play`, overlapping
// one-shots, and optionally positional so its place relative to the listener pans and dims it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/scene/component.h"

namespace baize {

class Audio;
class AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;
  std::string_view typeName() const override { return "AudioSource"; }

  // The clip `play` plays.
  void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }

  // 0..1; it applies at once to everything the source is still playing, one-shots included.
  float volume() const { return volume_; }
  void setVolume(float volume);

  // Plays the clip once from its start, stopping what an earlier `play` started (not one-shots).
  void play();
  // Plays `clip` once beside whatever else sounds on this source, at the source's volume times
  // `volumeScale`.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Stops everything the source plays.
  void stop();
  // True while anything started on this source still sounds.
  bool isPlaying() const;

  // Positional: heard from the node's world position relative to the listener.
  bool positional() const { return positional_; }
  void setPositional(bool positional);
  // Scene units: within `minDistance` a positional source is heard at full volume; farther out it
  // fades as minDistance / distance, no further than it has at `maxDistance`.
  float minDistance = 30;
  float maxDistance = 500;

  // How loud this source is heard in each ear now, 0..1, before any one-shot's own scale.
  StereoGains gains() const;

 protected:
  void onDisable() override { stop(); }

 private:
  // The engine's audio when the source may play now; an inactive source says so once.
  Audio* audioToPlay();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool positional_ = false;
  Audio* audio_ = nullptr;  // set on first use; the engine's audio outlives the scene
  bool reportedInactive_ = false;
};

}  // namespace baize
