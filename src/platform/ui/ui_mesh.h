// The triangles one canvas draws in a frame, batched by texture and clip rectangle, in canvas units.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace baize {

class Texture;

struct UiVertex {
  glm::vec2 position{0.0f};  // canvas units, origin bottom-left
  glm::vec2 uv{0.0f};        // texture coordinates, v = 0 at the picture's top row
  glm::vec4 color{1.0f};     // straight alpha
};

// A texture only the GPU holds (a render texture's colour), by its OpenGL name when drawn.
using LiveTexture = std::function<std::uint32_t()>;

// A run of triangles sharing one texture (null: plain colour) and one clip rectangle.
struct UiBatch {
  std::shared_ptr<Texture> texture;
  LiveTexture liveTexture;   // drawn instead of `texture` when set
  std::optional<Rect> clip;  // canvas units
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // Plain colour faded along v for each pixel by the smooth curve: as given at v = 0, clear at
  // v = 1 (a shade's band in two triangles, however tall).
  bool fade = false;
  // The least texture coordinate crossed per canvas unit along u and along v by any of its
  // triangles (infinite along an axis none spans): how far the picture is shrunk where it is
  // drawn largest.
  glm::vec2 uvPerUnit{std::numeric_limits<float>::infinity()};
};

class UiMesh {
 public:
  // Clips what is added next to a canvas rectangle (none: the whole canvas).
  void setClip(std::optional<Rect> clip) { clip_ = clip; }
  // Adds a quad given by its corners counter-clockwise from the bottom-left.
  void quad(const std::shared_ptr<Texture>& texture, const UiVertex (&corners)[4]);
  // Adds a quad drawn with a texture only the GPU holds.
  void liveQuad(const LiveTexture& texture, const UiVertex (&corners)[4]);
  // Adds a plain-colour quad whose alpha fades down its v coordinate (see `UiBatch::fade`).
  void fadeQuad(const UiVertex (&corners)[4]);
  // Adds a fan of triangles around vertices[0].
  void fan(const std::shared_ptr<Texture>& texture, std::span<const UiVertex> vertices);
  void clear();

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

 private:
  void begin(const std::shared_ptr<Texture>& texture, bool fade = false);
  void addQuad(const UiVertex (&corners)[4]);
  // Lowers the last batch's `uvPerUnit` to texture coordinates `uv` spanned over `extent`.
  void noteDensity(glm::vec2 uv, glm::vec2 extent);
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiBatch> batches_;
  std::optional<Rect> clip_;
};

}  // namespace baize
