// The screen-transition animator: an interface element that slides, shrinks or fades with the
// menu transition value as its screen goes out and the next comes in.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class CanvasGroup;
class RectTransform;

class uiAnimator : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "uiAnimator";
  std::string_view typeName() const override { return kTypeName; }

  // Slide horizontally or vertically (horizontal wins when both are set), shrink the width or the
  // height, fade (needs a CanvasGroup on the element).
  bool animX = false;
  bool animY = false;
  bool animScaleX = false;
  bool animScaleY = false;
  bool animAlpha = false;
  // The anchored position as laid out in the scene, read at start.
  float targetPosX = 0;
  float targetPosY = 0;
  RectTransform* rectTransform = nullptr;
  CanvasGroup* canvasGroupComponent = nullptr;
  // Working copies of the scale and the position.
  glm::vec3 tempAnimScaleVal{1.0f};
  glm::vec2 tempAnimPosVal{0.0f};

 protected:
  void start() override;
  void update() override;

 private:
  // Scale and opacity follow the transition value `v`; the slide uses `slide` as its factor.
  void apply(float v, float slide);
};

}  // namespace baize
