/*
 * Fills a buffer with one colour and has stb encode it as a PNG in memory.
 */
#include "test_pictures.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace baize::testing {

std::string pngOf(int width, int height, std::uint32_t rgba) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Highest byte first gives the R, G, B, A order stb expects: 0x11223344 is stored as 11 22 33
    // 44.
    for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
  }
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
      &png, width, height, 4, pixels.data(), width * 4);
  return png;
}

}  // namespace baize::testing
