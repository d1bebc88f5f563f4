/*
 * Reads drawn pixels back from OpenGL and encodes them as a PNG through stb_image_write. The two
 * functions share one layout, tightly packed RGBA with the top row first, so the result of the
 * first can be passed straight to the second.
 */
#include "platform/render/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace baize {

std::vector<std::uint8_t> readFramebuffer(int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // OpenGL returns the bottom row first, so rows are mirrored: at height 3, row 0 is copied from
    // row 2 and row 2 from row 0.
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  // The window's alpha is not the picture's: a screenshot is opaque.
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return topDown;
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write to " + file.string();
    return false;
  }
  int size = 0;
  // The encoder allocates with malloc, hence `free` as the deleter, which covers every return
  // below.
  const std::unique_ptr<unsigned char, decltype(&std::free)> png(
      stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size), &std::free);
  if (!png) {
    error = "cannot encode the picture for " + file.string();
    return false;
  }
  // Every byte must reach the file (a full disk fails at the flush): a picture cut short is an
  // error, and is not left behind.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.get()), size);
  // Closing flushes the buffer, so the stream is tested only afterwards.
  out.close();
  if (!out) {
    error = "cannot write all of " + file.string() + ": " + std::strerror(errno);
    std::error_code ec;
    // Only a regular file is removed, so a device given as the path stays. The `ec` overloads keep
    // a failed clean-up from throwing.
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return false;
  }
  return true;
}

}  // namespace baize
