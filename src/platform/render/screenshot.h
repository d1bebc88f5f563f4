// Screenshots: the drawn frame read back from the GPU and written as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace baize {

// The RGBA pixels of the current read framebuffer, rows from the top; needs a current GL context.
std::vector<std::uint8_t> readFramebuffer(int width, int height);

// Writes RGBA pixels (rows from the top) as a PNG into an existing folder; false with `error` set
// when the file cannot be written whole.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace baize
