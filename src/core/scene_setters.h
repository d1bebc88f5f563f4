// Null-safe setters for the scene pieces the game refers to: a reference the scene files leave
// unbound is skipped, as a missing element should be.
#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace baize {

// Shows or hides a node.
inline void show(Node* node, bool visible) {
  if (node) node->setActive(visible);
}

// Shows or hides the node a component sits on.
template <class C>
void show(C* component, bool visible) {
  if (component) component->node().setActive(visible);
}

// Replaces a label's text.
inline void setText(Label* label, const std::string& text) {
  if (label) label->text = text;
}

// Shows a whole picture in an image; a missing picture leaves the image as it was.
inline void setPicture(Image* image, const std::shared_ptr<Texture>& texture) {
  if (image && texture) image->sprite = Sprite::fromTexture(texture);
}

// Shows a whole picture in an image, or none (the image's plain rectangle) when there is none.
inline void showPicture(Image* image, const std::shared_ptr<Texture>& picture) {
  if (image) image->sprite = picture ? Sprite::fromTexture(picture) : nullptr;
}

}  // namespace baize
