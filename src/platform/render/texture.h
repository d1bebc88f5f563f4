// A picture in memory: RGBA8 pixels, uploaded to the GPU the first time it is drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

class Resources;

// One level of a picture's mip chain: RGBA8 pixels, rows from the top.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The smaller levels of a picture, down to 1x1: each half the size of the one above (rounded
// down), each pixel the mean of the block of pixels above it that it covers.
std::vector<MipLevel> mipChain(int width, int height, std::span<const std::uint8_t> rgba);

class Texture {
 public:
  // From RGBA8 pixels, rows from the top.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Decodes PNG, JPEG or another format stb_image reads; null (and `error` set) when it cannot.
  static std::shared_ptr<Texture> fromEncoded(std::span<const std::uint8_t> bytes, std::string& error);
  static std::shared_ptr<Texture> fromFile(const std::filesystem::path& file, std::string& error);
  // The picture at a resource path without extension ("TableTextures/0"); null, logged, when it
  // is missing or unreadable.
  static std::shared_ptr<Texture> fromResource(const Resources& resources, std::string_view path);
  // The same, decoded later: on a worker thread at once (`std::launch::async`) or on first use
  // (`std::launch::deferred`, for pictures that may never be shown: asking their size does not
  // decode them). Null at once when the file is missing; otherwise the first use waits for the
  // decode, and a file that cannot be decoded is logged and left blank.
  static std::shared_ptr<Texture> fromResourceLater(const Resources& resources, std::string_view path,
                                                    std::launch when = std::launch::async);
  // A soft round blob, white, opaque in the middle and fading to clear at the edge.
  static std::shared_ptr<Texture> softBlob(int size = 64);
  // A texture whose pixels live only on the GPU, drawn into by a render texture.
  static std::shared_ptr<Texture> gpuTarget(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The size, known before a later decode has run (from the file's header) unless the file has
  // none; a picture that then fails to decode becomes 1x1.
  int width() const {
    if (width_ == 0) settle();
    return width_;
  }
  int height() const {
    if (height_ == 0) settle();
    return height_;
  }
  const std::vector<std::uint8_t>& pixels() const {
    settle();
    return pixels_;
  }
  // The RGBA of one pixel (x from the left, y from the top).
  std::uint32_t pixel(int x, int y) const;

  // Resizes a GPU-only target; its contents are undefined until drawn again.
  void resizeTarget(int width, int height);
  bool gpuOnly() const { return gpuOnly_; }

  // Replaces the pixels (the GPU copy follows on the next draw).
  void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Bilinear filtering and mipmaps when drawn smaller (default on); repeat instead of clamp. The
  // mipmaps are made on the CPU (on the worker thread for pictures decoded later), which a
  // software rasteriser does much faster than drawing them.
  bool smooth = true;
  bool repeat = false;
  // With `smooth`: the nearest pixel of the nearest mip level instead of a blend of four. A
  // software rasteriser samples that about a third faster; on a picture whose grain is faint
  // (the cloth) the difference does not show.
  bool nearestTexel = false;
  // Keeps the pixels in memory after the GPU copy is made. Off by default: a picture that is only
  // drawn costs half as much without its memory copy; `pixels()` is empty once it has been drawn.
  bool keepPixels = false;

  // Changes whenever the pixels or the size do.
  std::uint64_t version() const { return version_; }

  // The OpenGL name of the GPU copy, uploading first if needed; call only with a current context.
  std::uint32_t glTexture() const;

 private:
  struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<MipLevel> mips;
    std::string error;
  };
  Texture() = default;
  // Takes in the result of a background decode, if one is pending.
  void settle() const;
  // Filled in when a background decode finishes.
  mutable std::future<Decoded> pending_;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  // The smaller levels made ahead of the upload, dropped once uploaded.
  mutable std::vector<MipLevel> mips_;
  mutable std::uint32_t glName_ = 0;
  mutable std::uint64_t uploadedVersion_ = 0;
  std::uint64_t version_ = 1;
  bool gpuOnly_ = false;
};

}  // namespace baize
