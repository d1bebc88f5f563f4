// Loading the sound effects by their resource paths.
#include "audio/game_sounds.h"

#include <array>
#include <memory>
#include <string>

#include "audio/audio_state.h"
#include "platform/audio/audio.h"

namespace baize {

namespace {

// N is deduced from the array, so resizing an AudioState array changes how many files are loaded.
template <std::size_t N>
void loadNumbered(Audio& audio, const std::string& path, std::array<std::shared_ptr<AudioClip>, N>& clips) {
  // Numbering starts at 0: three pocket clips come from Sounds/ballPocket0 to Sounds/ballPocket2.
  for (std::size_t i = 0; i < N; ++i) clips[i] = audio.loadClip(path + std::to_string(i));
}

}  // namespace

void loadGameSounds(Audio& audio, AudioState& state) {
  state.buttonClickSound = audio.loadClip("Sounds/buttonClick");
  loadNumbered(audio, "Sounds/cueballHit", state.cueballHitSounds);
  loadNumbered(audio, "Sounds/ballPocket", state.ballPocketSounds);
  // playBallHitSound draws an index over this whole array, so a null entry makes that draw silent.
  loadNumbered(audio, "Sounds/ballHit", state.ballsHitSound);
  state.railHitSoundClip = audio.loadClip("Sounds/railHit");
  state.gameWinSound = audio.loadClip("Sounds/harpFlourish06");
}

}  // namespace baize
