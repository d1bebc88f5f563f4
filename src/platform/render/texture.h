// A picture in memory: RGBA8 pixels, uploaded to the GPU the first time it is drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

class Resources;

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
  // A soft round blob, white, opaque in the middle and fading to clear at the edge.
  static std::shared_ptr<Texture> softBlob(int size = 64);
  // A texture whose pixels live only on the GPU, drawn into by a render texture.
  static std::shared_ptr<Texture> gpuTarget(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The RGBA of one pixel (x from the left, y from the top).
  std::uint32_t pixel(int x, int y) const;

  // Resizes a GPU-only target; its contents are undefined until drawn again.
  void resizeTarget(int width, int height);
  bool gpuOnly() const { return gpuOnly_; }

  // Replaces the pixels (the GPU copy follows on the next draw).
  void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Bilinear filtering and mipmaps when drawn smaller (default on); repeat instead of clamp.
  bool smooth = true;
  bool repeat = false;

  // The OpenGL name of the GPU copy, uploading first if needed; call only with a current context.
  std::uint32_t glTexture() const;

 private:
  Texture() = default;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  mutable std::uint32_t glName_ = 0;
  mutable std::uint64_t uploadedVersion_ = 0;
  std::uint64_t version_ = 1;
  bool gpuOnly_ = false;
};

}  // namespace baize
