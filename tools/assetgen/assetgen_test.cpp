// Checks of the generated assets that the renderer, the interface and the audio depend on, and of WAV writing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "audio.h"

namespace assetgen {
namespace {

// Loads the pictures and sounds found under one assets folder and checks what their users rely on:
// sizes, colours at chosen texels, clear edges, lengths and levels. Picture decodes a PNG for the
// picture tests, while readWavInfo and samplesOf read the header and the samples of the WAV files.
// These tests only read, so the generator must have filled the folder first. The last two tests
// instead write their own files to the temporary directory and remove them at the end.
const std::filesystem::path kAssets = ASSETGEN_OUT_DIR;

// A failed load shows only as an empty rgba, and at() does no bounds check, so a test must assert
// the size or a filled rgba before it looks at texels.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  explicit Picture(const std::string& name) {
    int channels = 0;
    // Asking for 4 channels makes the decoder expand every file to RGBA, which the stride of 4 in
    // at() relies on; `channels` merely receives the file's own count.
    unsigned char* data = stbi_load((kAssets / (name + ".png")).c_str(), &width, &height, &channels, 4);
    if (data != nullptr) rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
  }
  // Red, green, blue and alpha of texel (x, y), row 0 at the top.
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // The lower blue limit lets a slightly warm white still count as light.
  bool light(int x, int y) const { return at(x, y)[0] > 200 && at(x, y)[1] > 200 && at(x, y)[2] > 190; }
  bool dark(int x, int y) const { return at(x, y)[0] < 60 && at(x, y)[1] < 60 && at(x, y)[2] < 60; }
};

// The 16-bit samples of a WAV file as our writer lays it out (data right after a 44-byte header).
std::vector<int16_t> samplesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  // An odd byte at the end is dropped, and a missing or short file gives no samples.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // Each byte goes through uint8_t because a negative char would otherwise sign-extend into the
    // upper bits. The bytes 01 80 give 0x8001, which is -32767.
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  return samples;
}

TEST(GeneratedBallMaps, TheEightShowsItsNumberCircleAtLocalPlusZAndMinusZ) {
  const Picture eight("BallSkins/pool/8");
  ASSERT_EQ(eight.width, 256);
  ASSERT_EQ(eight.height, 128);
  const int w = eight.width, equator = eight.height / 2;
  // On the equator u = 0 faces +z, u = 0.25 faces +x, u = 0.5 faces -z and u = 0.75 faces -x: the white
  // circles sit at +z and -z, black shows to the sides, and each circle holds the digit's ink in its middle.
  for (int centre : {0, w / 2}) {
    // The map wraps round at u = 1, hence the modulo: for centre 0 the probe to the left is texel
    // 241. A texel spans 360/256, about 1.4 degrees, so 15 texels lie about 21 degrees from the
    // centre, past the digit but still in the circle.
    EXPECT_TRUE(eight.light((centre + 15) % w, equator)) << centre;
    EXPECT_TRUE(eight.light((centre + w - 15) % w, equator)) << centre;
    EXPECT_TRUE(eight.light(centre, 50)) << centre;
    EXPECT_FALSE(eight.light(centre, equator)) << centre;
  }
  EXPECT_TRUE(eight.dark(w / 4, equator));
  EXPECT_TRUE(eight.dark(3 * w / 4, equator));
  // Row 20 is 44 rows, about 62 degrees, above the equator, so it must lie outside the circle at
  // -z.
  EXPECT_TRUE(eight.dark(w / 2, 20));
}

TEST(GeneratedBallMaps, AStripeIsWhiteAtThePolesWithItsColourRoundTheEquator) {
  const Picture eleven("BallSkins/pool/11");
  ASSERT_FALSE(eleven.rgba.empty());
  // Texel (64, 64) is u = 0.25 on the equator, a quarter turn from both +z and -z, so no number
  // circle gets in the way of the band.
  const unsigned char* band = eleven.at(64, 64);
  EXPECT_GT(band[0], 180);
  EXPECT_LT(band[1], 80);
  EXPECT_TRUE(eleven.light(64, 10));
  EXPECT_TRUE(eleven.light(64, 118));
}

TEST(GeneratedBallMaps, EveryBallAndPictureTheTableAndInterfaceLoadExists) {
  std::vector<std::string> names = {"BallSkins/pool/cue", "BallSkins/uk/red",        "BallSkins/uk/yellow",
                                    "BallSkins/uk/black", "BallSkins/snooker/cue",   "TableParts/wood",
                                    "TableParts/shadow",  "velHSMedals/medalBronze", "Avatars/10"};
  for (int n = 1; n <= 15; ++n) names.push_back("BallSkins/pool/" + std::to_string(n));
  for (int n = 1; n <= 24; ++n) names.push_back("GuiBalls/" + std::to_string(n));
  for (int n = 0; n <= 3; ++n) names.push_back("TableTextures/" + std::to_string(n));
  for (int n = 0; n <= 9; ++n) names.push_back("Avatars/Set2/" + std::to_string(n));
  for (const std::string& name : names) EXPECT_FALSE(Picture(name).rgba.empty()) << name;
}

TEST(GeneratedAppIcon, EachSizeIsASquareOfClothWithClearCornersAndTheBallInTheMiddle) {
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const Picture icon("AppIcon/" + std::to_string(size));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    EXPECT_EQ(icon.at(0, 0)[3], 0) << size;  // rounded corners are clear
    // The probes scale with the icon by integer division: size 16 reads the cloth at (1, 8) and
    // the ball at (5, 10), size 512 reads them at (51, 256) and (154, 320).
    const unsigned char* cloth = icon.at(size / 10, size / 2);
    EXPECT_GT(cloth[1], cloth[0] + 30) << size;
    EXPECT_EQ(cloth[3], 255) << size;
    EXPECT_FALSE(icon.light(size / 10, size / 2)) << size;
    const unsigned char* ball = icon.at(size / 2 - size / 5, size / 2 + size / 8);  // the black of the ball
    EXPECT_LT(ball[1], 80) << size;
  }
}

// A drawing that reaches its picture's edge is cut off there on the control choice's card.
TEST(GeneratedControlPictures, EachDrawingLiesWhollyInsideItsPicture) {
  constexpr int kBorder = 4;
  for (int n = 0; n <= 2; ++n) {
    const Picture picture("UI/controls/" + std::to_string(n));
    ASSERT_FALSE(picture.rgba.empty()) << n;
    int touching = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const bool border = x < kBorder || y < kBorder || x >= picture.width - kBorder || y >= picture.height - kBorder;
        // Any alpha above zero counts, so even a faint antialiased edge within the border fails
        // the test.
        if (border && picture.at(x, y)[3] > 0) ++touching;
      }
    }
    EXPECT_EQ(touching, 0) << "UI/controls/" << n << " is drawn up to its edge";
  }
}

TEST(GeneratedSounds, EffectsAreShortMonoClipsThatNeverClip) {
  for (const char* name : {"buttonClick", "cueballHit0", "cueballHit1", "ballPocket0", "ballPocket1", "ballPocket2",
                           "ballHit0", "ballHit1", "railHit", "harpFlourish06"}) {
    const auto path = kAssets / "Sounds" / (std::string(name) + ".wav");
    const auto info = readWavInfo(path);
    ASSERT_TRUE(info.has_value()) << name;
    EXPECT_EQ(info->channels, 1) << name;
    EXPECT_EQ(info->bitsPerSample, 16) << name;
    EXPECT_GT(info->frames, 0u) << name;
    // Less than four seconds: at 44100 samples per second that is fewer than 176400 frames.
    EXPECT_LT(info->frames, static_cast<uint32_t>(info->rate) * 4) << name;
    int peak = 0;
    for (int16_t s : samplesOf(path)) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // saveWav clamps overloads to a magnitude of 32767, so a lower peak shows that no sample was
    // cut off. The limit of 8000, about a quarter of full scale, catches a clip that came out too
    // quiet.
    EXPECT_LT(peak, 32767) << name;
    EXPECT_GT(peak, 8000) << name;
  }
}

TEST(GeneratedMusic, EachTrackRunsForAMinuteOrMore) {
  for (const char* name : {"MorningGoodNews", "LifeIsForLiving", "LiftMeUp", "DriftAway"}) {
    const auto info = readWavInfo(kAssets / "Musics" / (std::string(name) + ".wav"));
    ASSERT_TRUE(info.has_value()) << name;
    EXPECT_GE(info->frames, static_cast<uint32_t>(info->rate) * 60) << name;
  }
}

TEST(WavFiles, AWrittenSoundReadsBackWithItsRateAndLengthAndClampsOverloads) {
  const auto path = std::filesystem::temp_directory_path() / "assetgen_test_tone.wav";
  Sound sound = Sound::silence(22050, 0.5);
  // Both values lie outside -1..1, so they must come back as full scale, 32767 and -32767, rather
  // than wrapping round to the other sign.
  sound.samples[0] = 1.7f;
  sound.samples[1] = -2.0f;
  ASSERT_TRUE(saveWav(path, sound));
  const auto info = readWavInfo(path);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->rate, 22050);
  EXPECT_EQ(info->frames, 11025u);
  const auto samples = samplesOf(path);
  ASSERT_EQ(samples.size(), 11025u);
  EXPECT_EQ(samples[0], 32767);
  EXPECT_EQ(samples[1], -32767);
  std::filesystem::remove(path);
}

TEST(WavFiles, AFileThatIsNotAWavIsRejected) {
  const auto path = std::filesystem::temp_directory_path() / "assetgen_test_not.wav";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read. The text passes the "RIFF" check but has "AVI " at byte 8, where "WAVE"
  // must stand.
  std::ofstream(path) << "RIFF....AVI LIST";
  EXPECT_FALSE(readWavInfo(path).has_value());
  EXPECT_FALSE(readWavInfo(path.string() + ".missing").has_value());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace assetgen
