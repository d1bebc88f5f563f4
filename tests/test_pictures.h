// Pictures made by the tests, for servers to send.
#pragma once

#include <cstdint>
#include <string>

namespace baize::testing {

// A PNG file of `width` x `height` pixels, all of the colour `rgba` (0xRRGGBBAA).
std::string pngOf(int width, int height, std::uint32_t rgba);

}  // namespace baize::testing
