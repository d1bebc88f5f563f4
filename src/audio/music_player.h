// The background music: an endless random sequence of the four tracks on the music object's source.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class AudioSource;

class musicPlayer : public Behaviour {
 public:
  std::string_view typeName() const override { return "musicPlayer"; }

  // Where the music plays: the audio source on the same object, taken at start.
  AudioSource* thisAudioSource = nullptr;
  // The track names; track n is the resource "Musics/" + name.
  std::array<std::string, 4> musicArray{"MorningGoodNews", "LifeIsForLiving", "LiftMeUp", "DriftAway"};

 protected:
  void start() override;
  // Starts a random track in the first frame after the last one ended, unless the music is off.
  void update() override;
};

}  // namespace baize
