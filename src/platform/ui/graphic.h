// The base of every element that draws: a colour, whether it catches the pointer, and its triangles.
#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace baize {

class UiSystem;

// What a graphic needs to build its triangles.
struct DrawContext {
  UiSystem* ui = nullptr;
  float canvasScale = 1;  // screen pixels per canvas unit
  float opacity = 1;      // the product of the group opacities above the element
};

class Graphic : public Component {
 public:
  // How scene-file messages name a field that needs a graphic.
  static constexpr std::string_view kTypeName = "Image or Label";
  // The element's colour (straight alpha, 0..1).
  glm::vec4 color{1.0f};
  // Whether the element catches the pointer (and so hides what lies under it from touches).
  bool raycastTarget = true;

  // A colour the controls multiply in (pressed and disabled looks), apart from the game's colour.
  glm::vec4 tint{1.0f};
  // Opacity a control gives its mark (a toggle's tick hidden while off), apart from the colour.
  float visibility = 1;

  // Adds the element's triangles for its frame on the canvas.
  virtual void populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) = 0;
  // Whether a local point of the element catches the pointer.
  virtual bool hits(glm::vec2 local, const ElementFrame& frame) const { return frame.rect.contains(local); }

 protected:
  // The colour to draw with: colour × tint, alpha × opacity × visibility.
  glm::vec4 drawColor(const DrawContext& context) const {
    glm::vec4 c = color * tint;
    c.a *= context.opacity * visibility;
    return c;
  }
};

}  // namespace baize
