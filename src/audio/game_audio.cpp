// The controller's music volume and sound effects: one effects source whose one-shots share its
// volume, and a movable positional source that plays one cushion hit at a time.
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/node.h"

namespace baize {

void mainScript::setMusicVol(float val) {
  if (!musicAudioSource) {
    logOnce("mainScript has no music source to set the volume of");
    return;
  }
  musicAudioSource->setVolume(musicVolVal * val);
}

// One-shots overlap on the one source, so a new effect's volume also changes those still sounding.
void mainScript::playSoundFX(const std::shared_ptr<AudioClip>& sClip, float vol) {
  // A clip that failed to load (logged by the loader) leaves the sounding effects' loudness alone.
  if (!soundEnabled || !sClip) return;
  if (!thisAudioComponent) {
    logOnce("mainScript has no effects source to play on");
    return;
  }
  thisAudioComponent->setVolume(vol);
  thisAudioComponent->playOneShot(sClip);
  // A click of a button during a shot is not the shot's.
  if (sClip != buttonClickSound) recordShotSound(sClip, vol);
}

void mainScript::playButtonClickSound() { playSoundFX(buttonClickSound, 1); }

void mainScript::playBallHitSound(float vol) {
  playSoundFX(ballsHitSound[engine().random.range(0, static_cast<int>(ballsHitSound.size()))], vol);
}

// Hits that come while the cushion sound is still playing are dropped, so a ball running along a
// cushion does not rattle.
void mainScript::playRailHitSound(const glm::vec3& pos, float vol) {
  if (!soundEnabled) return;
  if (!railHitAudioComponent || !railHitAudioTransform) {
    logOnce("mainScript has no cushion source to play on");
    return;
  }
  if (railHitAudioComponent->isPlaying()) return;
  railHitAudioTransform->setPosition(pos);
  railHitAudioComponent->setVolume(vol);
  railHitAudioComponent->playOneShot(railHitSoundClip);
  recordShotSound(railHitSoundClip, vol, &pos);
}

void mainScript::playGameWinSoundInvoke() { playSoundFX(gameWinSound, 1); }

}  // namespace baize
