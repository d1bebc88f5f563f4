// Pictures on their way to the GPU: screenshots written as PNG, and resources decoded on a
// worker thread or on first use.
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

class PictureFiles : public ::testing::Test {
 protected:
  PictureFiles() : root(std::filesystem::temp_directory_path() / ("baize_pictures_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root / "BallSkins");
    previous = log::setSink([this](log::Level, std::string_view text) { logged.emplace_back(text); });
  }
  ~PictureFiles() override {
    log::setSink(std::move(previous));
    std::filesystem::remove_all(root);
  }
  // A 2x1 picture: red, then translucent blue.
  void writePicture(const std::string& name) {
    std::string error;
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
  EXPECT_EQ(back->pixel(0, 0), 0xff0000ffu);
  EXPECT_EQ(back->pixel(1, 0), 0x0000ff80u);
}

TEST_F(PictureFiles, AScreenshotThatCannotBeWrittenSaysWhy) {
  std::string error;
  EXPECT_FALSE(writePng(root / "BallSkins", 2, 1, {0, 0, 0, 255, 0, 0, 0, 255}, error));
  EXPECT_NE(error.find("BallSkins"), std::string::npos);
  EXPECT_FALSE(writePng(root / "empty.png", 4, 4, {}, error));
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

}  // namespace
}  // namespace baize
