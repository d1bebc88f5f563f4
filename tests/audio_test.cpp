// Sound clips by path, sources with one-shots and positional mixing, the silent backend's timing
// (what headless games hear), and the sound device with its silent fallback.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"
#include "support/headless_app.h"

namespace baize {
namespace {

struct LogCapture {
  std::vector<std::string> lines;
  log::Sink previous = log::setSink([this](log::Level, std::string_view t) { lines.emplace_back(t); });
  ~LogCapture() { log::setSink(std::move(previous)); }
};

void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

// Writes a PCM WAV of `seconds` of a quiet tone; `extraChunk` puts a chunk the reader must skip
// before the samples, as some editors do.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 8000, int channels = 1, int bits = 16,
              bool extraChunk = false) {
  std::filesystem::create_directories(file.parent_path());
  const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
  const std::uint32_t dataBytes = frames * blockAlign;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes + (extraChunk ? 14 : 0));
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
  put16(out, static_cast<std::uint16_t>(blockAlign));
  put16(out, static_cast<std::uint16_t>(bits));
  if (extraChunk) {
    out.write("LIST", 4);
    put32(out, 5);  // odd: padded to 6 bytes
    out.write("baize\0", 6);
  }
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(char((i / blockAlign) % 16 < 8 ? 8 : -8));
}

// An assets folder of its own for each test, removed afterwards.
class AudioTest : public ::testing::Test {
 protected:
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("baize-audio-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void TearDown() override { std::filesystem::remove_all(root); }

  testing::HeadlessApp makeApp() {
    EngineOptions options;
    options.assetsRoot = root;
    return testing::HeadlessApp(options);
  }
  AudioSource& addSource(testing::HeadlessApp& app, const std::string& name) {
    return app.scene().createNode(name).addComponent<AudioSource>();
  }
};

TEST_F(AudioTest, ClipLengthsComeFromTheFiles) {
  struct Case {
    const char* path;
    double seconds;
    int rate, channels, bits;
    bool extraChunk;
  };
  const Case cases[] = {
      {"Sounds/buttonClick", 0.08, 44100, 1, 16, false},
      {"Sounds/railHit", 0.35, 22050, 2, 16, false},
      {"Sounds/ballHit0", 0.5, 8000, 1, 8, true},
      {"Musics/DriftAway", 3.0, 11025, 2, 16, false},
  };
  for (const Case& c : cases)
    writeWav(root / (std::string(c.path) + ".wav"), c.seconds, c.rate, c.channels, c.bits, c.extraChunk);
  auto app = makeApp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto clip = app.engine().audio.loadClip(c.path);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->name(), c.path);
    EXPECT_EQ(app.engine().audio.loadClip(c.path), clip);  // loaded once, kept
  }
}

TEST_F(AudioTest, ADamagedOrMissingSoundIsReportedOnceAndPlaysNothing) {
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds" / "notSound.wav") << "just some text, no sound";
  {
    std::ofstream truncated(root / "Sounds" / "truncated.wav", std::ios::binary);
    truncated.write("RIFF\x10\0\0\0WAVEfmt ", 16);
  }
  writeWav(root / "Sounds" / "good.wav", 0.1);
  {
    // The header claims more samples than the file holds: the length is what is really there.
    std::fstream cut(root / "Sounds" / "good.wav", std::ios::in | std::ios::out | std::ios::binary);
    cut.seekp(40);
    cut.write("\xff\xff\xff\x7f", 4);
  }
  auto app = makeApp();
  LogCapture log;
  for (const char* path : {"Sounds/notSound", "Sounds/truncated", "Sounds/absent"}) {
    SCOPED_TRACE(path);
    const std::size_t before = log.lines.size();
    EXPECT_FALSE(app.engine().audio.loadClip(path));
    EXPECT_FALSE(app.engine().audio.loadClip(path));
    ASSERT_EQ(log.lines.size(), before + 1);
    EXPECT_NE(log.lines.back().find(path), std::string::npos) << log.lines.back();
  }
  auto good = app.engine().audio.loadClip("Sounds/good");
  ASSERT_TRUE(good);
  EXPECT_NEAR(good->length(), 0.1, 1e-4);

  AudioSource& source = addSource(app, "fx");
  source.playOneShot(nullptr);
  source.play();  // no clip set
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ASilentClipPlaysForExactlyItsLengthInRealTime) {
  writeWav(root / "Sounds" / "harpFlourish06.wav", 0.5);
  auto app = makeApp();  // 60 frames a second
  AudioSource& source = addSource(app, "cueBall");
  source.setClip(app.engine().audio.loadClip("Sounds/harpFlourish06"));
  app.step();
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // The game pauses: sound runs on real time, like the menus' animations.
  app.time().timeScale = 0;
  app.step(29);  // 29/60 s later: still sounding
  EXPECT_TRUE(source.isPlaying());
  app.step();  // 30/60 s: done
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(app.engine().audio.sounding().empty());
}

// Plays tracks one after another, as a music player does: a new one in the first frame the last
// is no longer playing.
class TrackSequence : public Behaviour {
 public:
  std::string_view typeName() const override { return "TrackSequence"; }
  std::vector<std::string> tracks;
  std::vector<std::pair<std::string, std::uint64_t>> started;  // track and frame

 protected:
  void update() override {
    auto* source = node().getComponent<AudioSource>();
    if (source->isPlaying()) return;
    const std::string& name = tracks[started.size() % tracks.size()];
    source->setClip(engine().audio.loadClip("Musics/" + name));
    source->play();
    started.emplace_back(name, engine().time.frameCount);
  }
};

TEST_F(AudioTest, MusicTracksFollowEachOtherTheFrameAfterOneEnds) {
  writeWav(root / "Musics" / "LiftMeUp.wav", 1.0);
  writeWav(root / "Musics" / "DriftAway.wav", 0.5);
  auto app = makeApp();
  Node& music = app.scene().createNode("music");
  AudioSource& source = music.addComponent<AudioSource>();
  source.setVolume(0.75f * 0.5f);
  auto& player = music.addComponent<TrackSequence>();
  player.tracks = {"LiftMeUp", "DriftAway"};
  app.step(200);
  ASSERT_GE(player.started.size(), 4u);
  // Frame 1 starts the first track; 60 frames of 1/60 s later it has ended, and so on.
  const std::vector<std::pair<std::string, std::uint64_t>> expected = {
      {"LiftMeUp", 1}, {"DriftAway", 61}, {"LiftMeUp", 91}, {"DriftAway", 151}};
  EXPECT_EQ(std::vector(player.started.begin(), player.started.begin() + 4), expected);
  // One track at a time, at the volume the settings gave.
  const auto voices = app.engine().audio.sounding();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_FLOAT_EQ(voices[0].gains.left, 0.375f);
}

TEST_F(AudioTest, OneShotsOverlapAndTheNewestVolumeRulesThemAll) {
  writeWav(root / "Sounds" / "cueballHit0.wav", 0.4);
  writeWav(root / "Sounds" / "ballPocket1.wav", 0.8);
  auto app = makeApp();
  Audio& audio = app.engine().audio;
  AudioSource& fx = addSource(app, "cueBall");
  fx.setVolume(1.0f);
  fx.playOneShot(audio.loadClip("Sounds/ballPocket1"));
  app.step(6);
  // A quieter effect while the first still sounds: both now play at the new volume.
  fx.setVolume(0.2f);
  fx.playOneShot(audio.loadClip("Sounds/cueballHit0"));
  auto voices = audio.sounding();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].clip, "Sounds/ballPocket1");
  EXPECT_EQ(voices[1].clip, "Sounds/cueballHit0");
  for (const auto& v : voices) {
    EXPECT_FLOAT_EQ(v.gains.left, 0.2f);
    EXPECT_FLOAT_EQ(v.gains.right, 0.2f);
  }
  // A one-shot's own scale multiplies the shared volume.
  fx.playOneShot(audio.loadClip("Sounds/cueballHit0"), 0.5f);
  EXPECT_FLOAT_EQ(audio.sounding().back().gains.left, 0.1f);

  // Each ends on its own clock: the 0.4 s ones first, the pocket sound at 0.8 s.
  app.runFor(0.4);
  voices = audio.sounding();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "Sounds/ballPocket1");
  EXPECT_TRUE(fx.isPlaying());
  app.runFor(0.4);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(AudioTest, PlayReplacesItsOwnClipWhileStopAndDisablingSilenceEverything) {
  writeWav(root / "Sounds" / "a.wav", 2.0);
  writeWav(root / "Sounds" / "b.wav", 2.0);
  auto app = makeApp();
  Audio& audio = app.engine().audio;
  AudioSource& source = addSource(app, "src");
  source.playOneShot(audio.loadClip("Sounds/b"));
  source.setClip(audio.loadClip("Sounds/a"));
  source.play();
  source.play();  // starts over: still one voice of its own beside the one-shot
  EXPECT_EQ(audio.sounding().size(), 2u);
  source.stop();
  EXPECT_FALSE(source.isPlaying());

  source.play();
  source.playOneShot(audio.loadClip("Sounds/b"));
  source.node().setActive(false);
  EXPECT_TRUE(audio.sounding().empty());
  LogCapture log;
  source.play();
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.lines.size(), 1u);  // an inactive source says once why it is quiet

  // A source destroyed while sounding takes its voices with it.
  source.node().setActive(true);
  source.play();
  app.scene().destroy(source.node());
  app.step();
  EXPECT_TRUE(audio.sounding().empty());
}

TEST_F(AudioTest, APositionalSourcePansAndFadesWithItsPlaceAroundTheListener) {
  writeWav(root / "Sounds" / "railHit.wav", 5.0);
  auto app = makeApp();
  Audio& audio = app.engine().audio;
  // The camera 40 units behind the table's centre, looking along +z: its right is +x.
  audio.setListener({0, 20, -40}, {2, 0, 0});
  AudioSource& rail = addSource(app, "railHitAudio");
  rail.setPositional(true);
  rail.minDistance = 10;
  rail.maxDistance = 80;
  rail.setVolume(0.5f);

  struct Case {
    const char* where;
    glm::vec3 position;
    float loudness;  // of the louder ear
    int side;        // -1 left ear louder, 0 even, 1 right ear louder
  };
  const Case cases[] = {
      {"close in front", {0, 20, -35}, 0.5f, 0},  {"20 ahead", {0, 20, -20}, 0.25f, 0},
      {"40 ahead", {0, 20, 0}, 0.125f, 0},        {"beyond the far limit", {0, 20, 100}, 0.0625f, 0},
      {"right cushion", {20, 20, -40}, 0.25f, 1}, {"left cushion", {-20, 20, -40}, 0.25f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    rail.node().setPosition(c.position);
    const StereoGains g = rail.gains();
    EXPECT_NEAR(std::max(g.left, g.right), c.loudness, 1e-4);
    if (c.side == 0) {
      EXPECT_NEAR(g.left, g.right, 1e-4);
    } else if (c.side > 0) {
      EXPECT_LT(g.left, 0.5f * g.right);
    } else {
      EXPECT_LT(g.right, 0.5f * g.left);
    }
    EXPECT_GT(std::min(g.left, g.right), 0.0f);  // the far ear still hears it
  }

  // A sound already playing follows its source and the listener from frame to frame.
  rail.node().setPosition({20, 20, -40});
  rail.setClip(audio.loadClip("Sounds/railHit"));
  rail.play();
  app.step();
  EXPECT_GT(audio.sounding().at(0).gains.right, audio.sounding().at(0).gains.left);
  audio.setListener({40, 20, -40}, {1, 0, 0});  // the camera moved past it to the right
  app.step();
  EXPECT_GT(audio.sounding().at(0).gains.left, audio.sounding().at(0).gains.right);

  // Switched back to flat, the place no longer matters.
  rail.setPositional(false);
  EXPECT_FLOAT_EQ(audio.sounding().at(0).gains.left, 0.5f);
  EXPECT_FLOAT_EQ(audio.sounding().at(0).gains.right, 0.5f);
}

// Scoped SDL_AUDIODRIVER, so a test can pick the sound device SDL opens.
struct AudioDriver {
  std::optional<std::string> previous;
  explicit AudioDriver(const char* name) {
    if (const char* p = std::getenv("SDL_AUDIODRIVER")) previous = p;
    ::setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (previous)
      ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    else
      ::unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(AudioTest, WithoutASoundDeviceAWindowedGamePlaysSilentlyAndSaysSoOnce) {
  writeWav(root / "Sounds" / "buttonClick.wav", 0.25);
  AudioDriver driver("no-such-driver");
  LogCapture log;
  Time time;
  Resources resources(root);
  Audio audio(time, resources, /*silent=*/false);
  EXPECT_TRUE(audio.silent());
  EXPECT_EQ(audio.backendName(), "silent");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("silently"), std::string::npos) << log.lines[0];
  // Lengths still hold.
  auto clip = audio.loadClip("Sounds/buttonClick");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.25, 1e-4);
}

TEST_F(AudioTest, TheSoundDevicePlaysAClipToItsEnd) {
  writeWav(root / "Sounds" / "ballHit1.wav", 0.15, 22050);
  // SDL's dummy device consumes samples in real time with no speaker attached.
  AudioDriver driver("dummy");
  EngineOptions options;
  options.headless = false;
  options.assetsRoot = root;
  testing::HeadlessApp app(options);
  Audio& audio = app.engine().audio;
  ASSERT_FALSE(audio.silent());
  EXPECT_EQ(audio.backendName(), "SDL_mixer");
  AudioSource& fx = addSource(app, "cueBall");
  fx.setVolume(0.6f);
  fx.playOneShot(audio.loadClip("Sounds/ballHit1"));
  fx.playOneShot(audio.loadClip("Sounds/ballHit1"));
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(audio.sounding().size(), 2u);
  // The device runs on the wall clock; wait, generously, for the clip to run out.
  for (int i = 0; i < 500 && fx.isPlaying(); ++i) ::usleep(10000);
  EXPECT_FALSE(fx.isPlaying());
  app.step();
  EXPECT_TRUE(audio.sounding().empty());
}

TEST_F(AudioTest, ADeviceOpenedWhileTheWindowOpensIsTheOneTheGamePlaysThrough) {
  writeWav(root / "Sounds" / "railHit.wav", 0.1);
  AudioDriver driver("dummy");
  Audio::startOpeningDevice();
  Time time;
  Resources resources(root);
  Audio audio(time, resources, /*silent=*/false);
  ASSERT_FALSE(audio.silent());
  EXPECT_EQ(audio.backendName(), "SDL_mixer");
  EXPECT_TRUE(audio.loadClip("Sounds/railHit"));
}

TEST_F(AudioTest, MusicTracksStreamOneAtATimeOnTheSoundDevice) {
  writeWav(root / "Musics" / "MorningGoodNews.wav", 12.0);
  writeWav(root / "Musics" / "LifeIsForLiving.wav", 11.0);
  AudioDriver driver("dummy");
  EngineOptions options;
  options.headless = false;
  options.assetsRoot = root;
  testing::HeadlessApp app(options);
  Audio& audio = app.engine().audio;
  ASSERT_FALSE(audio.silent());
  AudioSource& music = addSource(app, "music");
  music.setClip(audio.loadClip("Musics/MorningGoodNews"));
  ASSERT_TRUE(music.clip());
  EXPECT_NEAR(music.clip()->length(), 12.0, 1e-3);
  music.play();
  music.setVolume(0.375f);
  EXPECT_TRUE(music.isPlaying());
  // The next track takes over the stream.
  music.setClip(audio.loadClip("Musics/LifeIsForLiving"));
  music.play();
  EXPECT_TRUE(music.isPlaying());
  ASSERT_EQ(audio.sounding().size(), 1u);
  EXPECT_EQ(audio.sounding()[0].clip, "Musics/LifeIsForLiving");
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace baize
