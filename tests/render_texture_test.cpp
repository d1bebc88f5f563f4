// Pictures on their way to the GPU: screenshots written as PNG, resources decoded on a worker
// thread or on first use, and the smaller levels a picture is drawn with from afar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/app/resources.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"

namespace baize {
namespace {

// Checks PNG writing, texture loading and mip building against real files and pixel values worked
// out by hand. The fixture gives the file tests a temporary folder that doubles as the resource
// root, and collects what is logged meanwhile. Those tests write a picture there, sometimes damage
// it, and read it back through Texture, either straight from the file or through a decode that may
// still be pending. The mip tests need no files and pass pixel vectors to mipChain.
class PictureFiles : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder.
  PictureFiles() : root(std::filesystem::temp_directory_path() / ("baize_pictures_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root / "BallSkins");
    // The sink holds `this`, so it must not outlive the fixture. Each text is copied because a
    // string_view owns nothing.
    previous = log::setSink([this](log::Level, std::string_view text) { logged.emplace_back(text); });
  }
  ~PictureFiles() override {
    log::setSink(std::move(previous));
    std::filesystem::remove_all(root);
  }
  // A 2x1 picture: red, then translucent blue.
  void writePicture(const std::string& name) {
    std::string error;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(writePng(root / (name + ".png"), 2, 1, {255, 0, 0, 255, 0, 0, 255, 128}, error)) << error;
  }
  std::filesystem::path root;
  std::vector<std::string> logged;
  log::Sink previous;
};

TEST_F(PictureFiles, AScreenshotReadsBackPixelForPixel) {
  writePicture("BallSkins/shot");
  std::string error;
  const auto back = Texture::fromFile(root / "BallSkins/shot.png", error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->width(), 2);
  // Pixels read as 0xRRGGBBAA, so the bytes 0, 0, 255, 128 of the second one give 0x0000ff80.
  EXPECT_EQ(back->pixel(0, 0), 0xff0000ffu);
  EXPECT_EQ(back->pixel(1, 0), 0x0000ff80u);
}

TEST_F(PictureFiles, AScreenshotThatCannotBeWrittenSaysWhy) {
  std::string error;
  // The target is an existing folder, so it cannot be opened as a file.
  EXPECT_FALSE(writePng(root / "BallSkins", 2, 1, {0, 0, 0, 255, 0, 0, 0, 255}, error));
  EXPECT_NE(error.find("BallSkins"), std::string::npos);
  EXPECT_FALSE(writePng(root / "empty.png", 4, 4, {}, error));
  // A full disk: the picture does not fit, and that is an error.
  EXPECT_FALSE(writePng("/dev/full", 2, 1, {0, 0, 0, 255, 0, 0, 0, 255}, error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  // A folder that is not there is not made.
  EXPECT_FALSE(writePng(root / "missing" / "shot.png", 2, 1, {0, 0, 0, 255, 0, 0, 0, 255}, error));
  EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

TEST_F(PictureFiles, PicturesDecodedLaterArriveWhole) {
  writePicture("BallSkins/red");
  const Resources resources(root);
  for (std::launch when : {std::launch::async, std::launch::deferred}) {
    const auto later = Texture::fromResourceLater(resources, "BallSkins/red", when);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->height(), 1);
    EXPECT_EQ(later->pixel(1, 0), 0x0000ff80u);
  }
  // A missing resource gives null at once, unlike a damaged one, which gives a blank texture.
  EXPECT_EQ(Texture::fromResourceLater(resources, "BallSkins/missing"), nullptr);
}

TEST_F(PictureFiles, AnUnreadablePictureIsLoggedAndLeftBlank) {
  std::ofstream(root / "BallSkins/broken.png") << "not a picture";
  const auto later = Texture::fromResourceLater(Resources(root), "BallSkins/broken");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->width(), 1);
  EXPECT_EQ(later->pixel(0, 0), 0xffffffffu);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("broken"), std::string::npos);
}

TEST_F(PictureFiles, APictureCutShortIsLeftBlankWhateverItsHeaderSays) {
  writePicture("BallSkins/cut");
  // The PNG signature (8 bytes) and header chunk (25) survive, and the cut falls 7 bytes into what
  // follows.
  std::filesystem::resize_file(root / "BallSkins/cut.png", 40);
  // The temporary Resources is gone before the deferred decode runs.
  const auto later = Texture::fromResourceLater(Resources(root), "BallSkins/cut", std::launch::deferred);
  ASSERT_NE(later, nullptr);
  // The order matters: the width is 2 from the header until pixel() forces the decode, which fails
  // and leaves a 1x1 white picture.
  EXPECT_EQ(later->width(), 2);
  EXPECT_EQ(later->pixel(0, 0), 0xffffffffu);
  EXPECT_EQ(later->width(), 1);
  EXPECT_EQ(later->height(), 1);
}

struct MipCase {
  const char* what;
  int width;
  int height;
  std::vector<std::uint8_t> grey;  // one value a pixel, written to r, g, b and a
  // Levels below the full picture, largest first.
  std::vector<std::pair<int, int>> sizes;
  std::uint8_t smallest;  // the 1x1 level's value
};

TEST(MipChain, EachLevelHalvesThePictureAndAveragesWhatItCovers) {
  // The checkerboard's 2x2 blocks average 127.5, rounded to 128; the odd row gives (0 + 90 + 255)
  // / 3 = 115, where dropping the last pixel would give 45.
  const std::vector<MipCase> cases = {
      {"a checkerboard greys evenly",
       4,
       4,
       {0, 255, 0, 255, 255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 255, 0},
       {{2, 2}, {1, 1}},
       128},
      {"an odd row keeps its last pixel", 3, 1, {0, 90, 255}, {{1, 1}}, 115},
      {"a tall strip halves its height only", 1, 4, {10, 20, 30, 40}, {{1, 2}, {1, 1}}, 25},
      {"a wide picture narrows to one pixel high first", 4, 2, {0, 0, 100, 100, 0, 0, 100, 100}, {{2, 1}, {1, 1}}, 50},
      {"a single pixel has no smaller level", 1, 1, {7}, {}, 7},
  };
  for (const MipCase& c : cases) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t v : c.grey) rgba.insert(rgba.end(), {v, v, v, v});
    const auto levels = mipChain(c.width, c.height, rgba);
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.what;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(std::make_pair(levels[i].width, levels[i].height), c.sizes[i]) << c.what << ", level " << i + 1;
      EXPECT_EQ(levels[i].rgba.size(), static_cast<std::size_t>(levels[i].width) * levels[i].height * 4) << c.what;
    }
    const std::uint8_t v = c.smallest;
    // A single pixel yields no levels, and back() on an empty vector is undefined.
    if (!levels.empty()) {
      EXPECT_EQ(levels.back().rgba, std::vector<std::uint8_t>({v, v, v, v})) << c.what;
    }
  }
}

TEST(MipChain, TooFewPixelsForTheSizeMakeNoLevels) {
  // A 4x4 picture needs 64 bytes; 8 cover two pixels.
  EXPECT_TRUE(mipChain(4, 4, std::vector<std::uint8_t>(8, 255)).empty());
  // Zero width needs zero bytes, so the size itself has to be refused.
  EXPECT_TRUE(mipChain(0, 4, {}).empty());
}

}  // namespace
}  // namespace baize
