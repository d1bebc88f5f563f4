// A picture for interface images: a region of a texture and the borders that nine-slicing keeps.
#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace baize {

struct Sprite {
  std::shared_ptr<Texture> texture;
  // The region of the texture, pixels from the top-left corner.
  Rect region;
  // Borders kept at full size when nine-sliced: left, bottom, right, top, pixels.
  glm::vec4 border{0.0f};

  // A sprite covering the whole texture (a downloaded icon, a generated picture).
  static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, glm::vec4 border = glm::vec4(0));
};

}  // namespace baize
