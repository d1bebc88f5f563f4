// Music and effects: the music volume settings, the sources and the clips loaded at start.
#pragma once

#include <array>
#include <memory>

#include "core/engine_types.h"

namespace baize {

// The static fields of `AudioState`, with their values before the first game.
struct AudioStateStatics {
  float musicVolVal = 0.75f;
};

struct AudioState {
  // Music factor in the menus and during a game.
  float musicVolMultiplierMenu = 1;
  float musicVolMultiplierInGame = 0.5f;

  // The music's source, and the movable positional source of cushion hits.
  AudioSource* musicAudioSource = nullptr;
  Node* railHitAudioTransform = nullptr;
  AudioSource* railHitAudioComponent = nullptr;

  std::shared_ptr<AudioClip> buttonClickSound;
  std::array<std::shared_ptr<AudioClip>, 2> cueballHitSounds{};
  std::array<std::shared_ptr<AudioClip>, 3> ballPocketSounds{};
  std::array<std::shared_ptr<AudioClip>, 2> ballsHitSound{};
  std::shared_ptr<AudioClip> railHitSoundClip;
  std::shared_ptr<AudioClip> gameWinSound;

 private:
  static inline AudioStateStatics statics_{};

 public:
  // The music volume setting, 0..1.
  static inline float& musicVolVal = statics_.musicVolVal;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = AudioStateStatics{}; }
};

}  // namespace baize
