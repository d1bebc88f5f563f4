/*
 * Forwards a source's playback and loudness changes to the engine's Audio. The pointer to it is
 * fetched by the first play call that has a clip and finds the source active; until then the
 * setters only store their values, stop does nothing and isPlaying is false.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/audio/audio.h"

namespace baize {

AudioSource::~AudioSource() {
  if (audio_) audio_->stop(*this, true);
}

Audio* AudioSource::audioToPlay() {
  if (!isActiveAndEnabled()) {
    if (!reportedInactive_) log::warning("audio: source on \"" + node().name() + "\" is not active; it cannot play");
    reportedInactive_ = true;
    return nullptr;
  }
  if (!audio_) {
    if (Engine* e = scene().engine()) audio_ = &e->audio;
  }
  return audio_;
}

void AudioSource::setVolume(float volume) {
  // NaN and infinities count as silence; clamp alone would let NaN through.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (audio_) audio_->refresh(*this);
}

void AudioSource::setPositional(bool positional) {
  positional_ = positional;
  if (audio_) audio_->refresh(*this);
}

void AudioSource::play() {
  if (!clip_) return;
  if (Audio* a = audioToPlay()) a->play(*this, clip_, 1, false);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  if (Audio* a = audioToPlay())
    a->play(*this, clip, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f, true);
}

void AudioSource::stop() {
  if (audio_) audio_->stop(*this, true);
}

bool AudioSource::isPlaying() const { return audio_ && audio_->isPlaying(*this); }

StereoGains AudioSource::gains() const {
  // Asks the engine directly, not audio_, so the mix is known before the first play; with no
  // engine both ears get the plain volume.
  if (Engine* e = scene().engine()) return e->audio.mixOf(*this);
  return {volume_, volume_};
}

}  // namespace baize
