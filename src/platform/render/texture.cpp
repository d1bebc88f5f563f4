/*
 * Keeps pictures as RGBA8 pixels and turns them into OpenGL textures on demand. A load ends in an
 * RGBA buffer, either at once or through a future that settle() collects when the pixels are first
 * needed. New pixels or a new target size raise version_, and glTexture() uploads again when that
 * differs from the version it last uploaded. Mip levels are averaged on the CPU and dropped after
 * the upload, as are the pixels unless keepPixels is set.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/app/log.h"
#include "platform/app/resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace baize {

namespace {

// Splits the source into one block per new pixel, with edges from integer division, so odd sizes
// lose no row or column. A width of 5 becomes 2: x = 0 covers columns 0 to 1 and x = 1 covers
// columns 2 to 4. A side of 1 stays 1, so no block is empty and count is never zero.
MipLevel halve(int width, int height, std::span<const std::uint8_t> rgba) {
  MipLevel next{std::max(1, width / 2), std::max(1, height / 2), {}};
  next.rgba.resize(static_cast<std::size_t>(next.width) * next.height * 4);
  for (int y = 0; y < next.height; ++y) {
    const int y0 = y * height / next.height;
    const int y1 = (y + 1) * height / next.height;
    for (int x = 0; x < next.width; ++x) {
      const int x0 = x * width / next.width;
      const int x1 = (x + 1) * width / next.width;
      const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row = rgba.data() + (static_cast<std::size_t>(sy) * width + x0) * 4;
        for (int i = 0; i < (x1 - x0) * 4; ++i) sum[i % 4] += row[i];
      }
      std::uint8_t* out = next.rgba.data() + (static_cast<std::size_t>(y) * next.width + x) * 4;
      // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives 12 / 4
      // = 3, where plain division would give 2.
      for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return next;
}

// Whether the context makes a texture's storage in one piece at its final size (OpenGL 4.2 or
// its extension, OpenGL ES 3). Filled level by level instead, the driver keeps each level apart
// until the first draw gathers them; a software rasteriser holds both copies in the heap.
bool fixedStorage() {
  // Asked once and kept for the whole run, so the first call needs a current context.
  static const bool has = epoxy_is_desktop_gl()
                              ? epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage")
                              : epoxy_gl_version() >= 30;
  return has;
}

}  // namespace

std::vector<MipLevel> mipChain(int width, int height, std::span<const std::uint8_t> rgba) {
  std::vector<MipLevel> levels;
  // A buffer too short for the size gives no levels, so halve() never reads past its end.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return levels;
  // A side that reaches 1 stays there while the other goes on halving: 5x3 gives 2x1, then 1x1.
  while (width > 1 || height > 1) {
    levels.push_back(halve(width, height, rgba));
    width = levels.back().width;
    height = levels.back().height;
    // The span views the heap buffer of the newest level. When the next push_back makes the list
    // grow, the levels are moved and their buffers stay where they are.
    rgba = levels.back().rgba;
  }
  return levels;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->setPixels(width, height, std::move(rgba));
  return t;
}

std::shared_ptr<Texture> Texture::fromEncoded(std::span<const std::uint8_t> bytes, std::string& error) {
  // stb_image takes the length as an int, so larger input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "no image data";
    return nullptr;
  }
  int w = 0;
  int h = 0;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels only receives the file's own
  // count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    error = std::string("cannot decode image: ") + stbi_failure_reason();
    return nullptr;
  }
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return fromPixels(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto t = fromEncoded(bytes, error);
  if (!t) error += " (" + file.string() + ")";
  return t;
}

std::shared_ptr<Texture> Texture::fromResource(const Resources& resources, std::string_view path) {
  const auto file = resources.find(path, {".png", ".jpg"});
  if (!file) return nullptr;
  std::string error;
  auto texture = fromFile(*file, error);
  if (!texture) log::error(error);
  return texture;
}

// The task captures the file path and not the texture, so it shares no state with it; the result
// comes back only through the future.
std::shared_ptr<Texture> Texture::fromResourceLater(const Resources& resources, std::string_view path,
                                                    std::launch when) {
  const auto file = resources.find(path, {".png", ".jpg"});
  if (!file) return nullptr;
  auto t = std::shared_ptr<Texture>(new Texture());
  // The size is in the file's header, so laying out a picture waits for no decode.
  int channels = 0;
  // A size of 0 makes width() and height() wait for the decode instead.
  if (!stbi_info(file->string().c_str(), &t->width_, &t->height_, &channels)) t->width_ = t->height_ = 0;
  t->pending_ = std::async(when, [file = *file] {
    Decoded d;
    std::string error;
    if (auto decoded = fromFile(file, error)) {
      d.width = decoded->width_;
      d.height = decoded->height_;
      d.rgba = std::move(decoded->pixels_);
      // Made here so that glTexture() finds the levels ready and need not average them while
      // drawing.
      d.mips = mipChain(d.width, d.height, d.rgba);
    } else {
      d.error = error;
    }
    return d;
  });
  return t;
}

// get() empties the future, so the result is taken in once and later calls return at the first
// line. A deferred decode runs right here, on the calling thread.
void Texture::settle() const {
  if (!pending_.valid()) return;
  Decoded d = pending_.get();
  if (!d.error.empty()) {
    log::error(d.error);
    // A single opaque white pixel takes the place of a failed picture, so later code still has a
    // valid size and buffer.
    d = {1, 1, {255, 255, 255, 255}, {}};
  }
  width_ = d.width;
  height_ = d.height;
  pixels_ = std::move(d.rgba);
  mips_ = std::move(d.mips);
}

// Alpha is the square of 1 minus the distance from the centre, measured with the edge at 1. At
// size 4, pixel (1, 1) lies at (-0.25, -0.25), distance about 0.354, so alpha is 255 * 0.646 *
// 0.646, cut to 106. The corners lie beyond 1 and clamp to 0.
std::shared_ptr<Texture> Texture::softBlob(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size * 2.0f - 1.0f;
      const float dy = (y + 0.5f) / size * 2.0f - 1.0f;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(255.0f * fade * fade);
    }
  }
  return fromPixels(size, size, std::move(rgba));
}

std::shared_ptr<Texture> Texture::gpuTarget(int width, int height) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->gpuOnly_ = true;
  t->smooth = true;
  t->resizeTarget(width, height);
  return t;
}

void Texture::resizeTarget(int width, int height) {
  width_ = width;
  height_ = height;
  // Makes the next glTexture() call allocate storage of the new size.
  ++version_;
}

Texture::~Texture() {
  // Only textures that were drawn have a GPU copy, and those live while the context does.
  if (glName_ != 0) glDeleteTextures(1, &glName_);
}

// Packs red into the top byte and alpha into the lowest, so opaque red reads 0xFF0000FF. Outside
// the picture the result is 0.
std::uint32_t Texture::pixel(int x, int y) const {
  settle();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return (std::uint32_t(pixels_[i]) << 24) | (std::uint32_t(pixels_[i + 1]) << 16) |
         (std::uint32_t(pixels_[i + 2]) << 8) | pixels_[i + 3];
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Waits for a pending decode and discards it; otherwise a later settle() would overwrite the new
  // pixels.
  if (pending_.valid()) pending_.get();
  width_ = width;
  height_ = height;
  gpuOnly_ = false;
  pixels_ = std::move(rgba);
  // Fits the buffer to the size, padding with zeros or cutting, because the upload reads exactly
  // width * height * 4 bytes.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  mips_.clear();
  ++version_;
}

// A new texture has version_ 1 and uploadedVersion_ 0, so its first call uploads. The sampling
// flags are read only during an upload; changing one later has no effect until the version
// changes.
std::uint32_t Texture::glTexture() const {
  if (glName_ != 0 && uploadedVersion_ == version_) return glName_;
  settle();
  if (gpuOnly_) {
    // A drawn-into target: one level, filtered, never repeated; sized anew when the screen is.
    if (glName_ == 0) glGenTextures(1, &glName_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    // The null pointer reserves storage without filling it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    uploadedVersion_ = version_;
    return glName_;
  }
  if (smooth && mips_.empty()) mips_ = mipChain(width_, height_, pixels_);
  // Level 0 is the picture itself and the rest come from mips_: a 5x3 picture has 2 smaller
  // levels, so 3 in all.
  const std::size_t levels = smooth ? mips_.size() + 1 : 1;
  // Storage of a fixed size is made once for the picture and every level; a picture that
  // changes gets a new one.
  const bool fixed = fixedStorage();
  if (glName_ != 0 && fixed) {
    // Storage made by glTexStorage2D cannot be resized, so the old name goes too. Callers should
    // ask for the name again after a change rather than keep it.
    glDeleteTextures(1, &glName_);
    glName_ = 0;
  }
  if (glName_ == 0) glGenTextures(1, &glName_);
  glBindTexture(GL_TEXTURE_2D, glName_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fixed) glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), GL_RGBA8, width_, height_);
  for (std::size_t i = 0; i < levels; ++i) {
    const int w = i == 0 ? width_ : mips_[i - 1].width;
    const int h = i == 0 ? height_ : mips_[i - 1].height;
    const std::uint8_t* rgba = i == 0 ? pixels_.data() : mips_[i - 1].rgba.data();
    const auto level = static_cast<GLint>(i);
    if (fixed) {
      glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
  }
  // Limits sampling to the levels just uploaded, which is level 0 alone without smooth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (smooth) {
    // Tiled pictures (cloth, wood) cover most of the screen: one mip level per pixel is a good
    // deal cheaper to sample and their fine grain hides the step between levels. The filters
    // within a level stay alike, which keeps the software rasteriser on its 8-bit sampling path.
    if (nearestTexel) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      repeat ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  // The levels belong to this version of the pixels; a later upload makes its own.
  mips_.clear();
  mips_.shrink_to_fit();
  uploadedVersion_ = version_;
  // width_ and height_ stay, so the size can still be asked after the pixels are gone.
  if (!keepPixels) {
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
  return glName_;
}

}  // namespace baize
