// The background music: a new random track whenever the last has ended and the volume is up.
#include "audio/music_player.h"

#include "audio/audio_state.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/node.h"

namespace baize {

void musicPlayer::start() {
  thisAudioSource = node().getComponent<AudioSource>();
  if (!thisAudioSource) log::warning("musicPlayer on \"" + node().name() + "\" has no audio source to play on");
}

void musicPlayer::update() {
  // At volume 0 no track is started; one already playing runs out unheard.
  if (!thisAudioSource || AudioState::musicVolVal <= 0 || thisAudioSource->isPlaying()) return;
  // The same track may come twice in a row, as in any shuffle of so few.
  const std::string& name = musicArray[engine().random.range(0, static_cast<int>(musicArray.size()))];
  auto clip = engine().audio.loadClip("Musics/" + name);
  // A missing track is logged once by the loader and skipped; the next frame draws again.
  if (!clip) return;
  thisAudioSource->setClip(std::move(clip));
  thisAudioSource->play();
}

}  // namespace baize
