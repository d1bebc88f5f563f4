// A band of colour over what lies behind it: solid at the top of its rectangle and fading
// smoothly to clear at the bottom (the darkening behind a screen's title or the score bar).
#pragma once

#include "platform/ui/graphic.h"

namespace baize {

class Shade final : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Shade";
  std::string_view typeName() const override { return kTypeName; }

  void populate(UiMesh& mesh, const ElementFrame& frame, const DrawContext& context) override;
};

}  // namespace baize
