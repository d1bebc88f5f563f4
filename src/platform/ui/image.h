// An interface picture: a sprite tinted by a colour, drawn whole, nine-sliced or partly filled.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace baize {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where a fill starts: for horizontal fills 0 left, 1 right; vertical 0 bottom, 1 top; radial
  // fills 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  static constexpr std::string_view kTypeName = "Image";
  std::string_view typeName() const override { return kTypeName; }

  // The picture; none draws a plain rectangle in the colour.
  std::shared_ptr<Sprite> sprite;
  // A picture only the GPU holds (a render texture of the live table view), drawn whole instead of
  // the sprite, its rows from the bottom as OpenGL keeps them.
  LiveTexture liveTexture;
  Type type = Type::Simple;
  // Simple and filled: keep the sprite's proportions inside the rectangle.
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  // The shown fraction of a filled image, 0..1.
  float fillAmount = 1;
  // Radial fills turn clockwise from their origin.
  bool fillClockwise = true;
  // Sprite pixels per canvas unit for nine-slice borders.
  float pixelsPerUnit = 1;
  // Nine-slice borders overriding the sprite's (left, bottom, right, top, pixels).
  std::optional<glm::vec4> sliceBorder;

  void setFillAmount(float amount);
  // The sprite's own size in canvas units (the rectangle's size when there is no sprite).
  glm::vec2 nativeSize() const;

  void populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) override;

 private:
  glm::vec4 borderPixels() const;
  void populateSliced(UiMesh& mesh, const ElementFrame& frame, glm::vec4 color);
  void populateFilled(UiMesh& mesh, const ElementFrame& frame, Rect area, glm::vec4 color);
};

}  // namespace baize
