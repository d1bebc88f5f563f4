/*
 * Builds a sprite that covers a whole texture.
 */
#include "platform/ui/sprite.h"

namespace baize {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, glm::vec4 border) {
  auto s = std::make_shared<Sprite>();
  // The size is read first, since the move below leaves `texture` null.
  s->region = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->border = border;
  return s;
}

}  // namespace baize
