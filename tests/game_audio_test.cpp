// The game's sound, heard through the silent backend: effects overlapping on one source, one
// cushion hit at a time, the music moving on from track to track at its menu and game levels, and
// effects and music switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/game_sounds.h"
#include "audio/music_player.h"
#include "core/main_script.h"
#include "platform/audio/audio_source.h"
#include "support/headless_app.h"

namespace baize {
namespace {

using testing::HeadlessApp;

// The scene's three sources: effects on the cue ball, the movable cushion source and the music
// object, with the generated sounds loaded.
struct GameAudioTest : ::testing::Test {
  HeadlessApp app;
  Node& cueBall = app.scene().createNode("cueBall");
  AudioSource& effects = cueBall.addComponent<AudioSource>();
  mainScript& game = cueBall.addComponent<mainScript>();
  Node& railNode = app.scene().createNode("railHitAudio");
  AudioSource& rail = railNode.addComponent<AudioSource>();
  Node& musicNode = app.scene().createNode("Music");
  AudioSource& music = musicNode.addComponent<AudioSource>();

  void SetUp() override {
    rail.setPositional(true);
    game.thisAudioComponent = &effects;
    game.railHitAudioTransform = &railNode;
    game.railHitAudioComponent = &rail;
    game.musicAudioSource = &music;
    loadGameSounds(app.engine().audio, game);
  }

  // The clips sounding now on `source`, oldest first.
  std::vector<std::string> heardOn(const AudioSource& source) {
    std::vector<std::string> clips;
    for (const SoundingVoice& voice : app.engine().audio.sounding()) {
      if (voice.source == &source) clips.push_back(voice.clip);
    }
    return clips;
  }
};

TEST_F(GameAudioTest, EveryEffectTheGameNamesIsLoaded) {
  for (const auto* clip :
       {&game.buttonClickSound, &game.railHitSoundClip, &game.gameWinSound, &game.cueballHitSounds[0],
        &game.cueballHitSounds[1], &game.ballsHitSound[0], &game.ballsHitSound[1], &game.ballPocketSounds[0],
        &game.ballPocketSounds[1], &game.ballPocketSounds[2]}) {
    ASSERT_TRUE(*clip);
    EXPECT_GT((*clip)->length(), 0);
  }
  EXPECT_EQ(game.gameWinSound->name(), "Sounds/harpFlourish06");
}

TEST_F(GameAudioTest, EffectsOverlapAndANewOneSetsTheLoudnessOfThoseStillSounding) {
  game.playSoundFX(game.cueballHitSounds[0], 1);
  game.playBallHitSound(0.2f);
  app.step();

  const auto heard = heardOn(effects);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "Sounds/cueballHit0");
  EXPECT_TRUE(heard[1] == "Sounds/ballHit0" || heard[1] == "Sounds/ballHit1");
  // The strike is now as quiet as the soft contact that followed it.
  EXPECT_FLOAT_EQ(effects.volume(), 0.2f);
  for (const SoundingVoice& voice : app.engine().audio.sounding()) {
    EXPECT_FLOAT_EQ(voice.gains.left, effects.gains().left);
    EXPECT_FLOAT_EQ(voice.gains.right, effects.gains().right);
  }
}

TEST_F(GameAudioTest, BallContactsChooseBothSoundsOverAShot) {
  std::vector<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    game.playBallHitSound(0.5f);
    heard.push_back(heardOn(effects).back());
    effects.stop();
  }
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Sounds/ballHit0"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Sounds/ballHit1"), heard.end());
}

TEST_F(GameAudioTest, OnlyOneCushionHitSoundsAtATime) {
  const glm::vec3 firstCushion{11.5f, 13.95f, 3}, secondCushion{-11.5f, 13.95f, -8};
  game.playRailHitSound(firstCushion, 0.4f);
  game.playRailHitSound(secondCushion, 1.0f);
  app.step();

  EXPECT_EQ(heardOn(rail), std::vector<std::string>{"Sounds/railHit"});
  EXPECT_EQ(railNode.position(), firstCushion);
  EXPECT_FLOAT_EQ(rail.volume(), 0.4f);

  // Once it has died away the next hit sounds, from its own cushion.
  app.runFor(game.railHitSoundClip->length() + 0.05);
  ASSERT_TRUE(heardOn(rail).empty());
  game.playRailHitSound(secondCushion, 1.0f);
  EXPECT_EQ(heardOn(rail), std::vector<std::string>{"Sounds/railHit"});
  EXPECT_EQ(railNode.position(), secondCushion);
  EXPECT_FLOAT_EQ(rail.volume(), 1.0f);
}

TEST_F(GameAudioTest, TheWinJingleComesWhenTheGameEndScheduledIt) {
  game.invoke("playGameWinSoundInvoke", 0.7f);
  app.runFor(0.6);
  EXPECT_TRUE(heardOn(effects).empty());
  app.runFor(0.2);
  EXPECT_EQ(heardOn(effects), std::vector<std::string>{"Sounds/harpFlourish06"});
}

TEST_F(GameAudioTest, MusicPlaysTrackAfterTrackWithoutAGap) {
  musicNode.addComponent<musicPlayer>();
  app.step();
  const auto first = heardOn(music);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].rfind("Musics/", 0), 0u);
  const double length = music.clip()->length();
  EXPECT_GT(length, 30);

  app.runFor(length - 0.1);
  EXPECT_EQ(heardOn(music), first);
  // The frame after it ends starts the next, which may be the same track again.
  app.runFor(0.2);
  const auto second = heardOn(music);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].rfind("Musics/", 0), 0u);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(GameAudioTest, MusicIsQuieterInAGameThanInTheMenus) {
  game.setMusicVol(game.musicVolMultiplierMenu);
  EXPECT_FLOAT_EQ(music.volume(), 0.75f);
  game.callOperation("setMusicVol", game.musicVolMultiplierInGame);
  EXPECT_FLOAT_EQ(music.volume(), 0.375f);
}

TEST_F(GameAudioTest, MusicAtVolumeZeroStartsNoTrackUntilTheVolumeIsRaised) {
  mainScript::musicVolVal = 0;
  musicNode.addComponent<musicPlayer>();
  app.runFor(2);
  EXPECT_FALSE(music.isPlaying());

  mainScript::musicVolVal = 0.5f;
  game.setMusicVol(game.musicVolMultiplierMenu);
  app.step();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.volume(), 0.5f);
}

TEST_F(GameAudioTest, WithSoundSwitchedOffNoEffectPlaysButTheMusicGoesOn) {
  musicNode.addComponent<musicPlayer>();
  game.callOperation("onSoundEnabledToggle", false);
  game.callOperation("playButtonClickSound");
  game.playBallHitSound(1);
  game.playSoundFX(game.ballPocketSounds[2], 1);
  game.playRailHitSound({0, 13.95f, 24.3f}, 1);
  game.playGameWinSoundInvoke();
  app.step();

  EXPECT_TRUE(heardOn(effects).empty());
  EXPECT_TRUE(heardOn(rail).empty());
  EXPECT_EQ(heardOn(music).size(), 1u);
}

}  // namespace
}  // namespace baize
