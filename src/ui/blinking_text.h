// A hint that blinks in real time, so it keeps blinking while the game is paused.
#pragma once

#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class CanvasGroup;

class blinkingText : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "blinkingText";
  std::string_view typeName() const override { return kTypeName; }

  // The element's group opacity, found when it wakes.
  CanvasGroup* canvasGroupComponent = nullptr;

 protected:
  void awake() override;
  // Opacity swings between 0.5 and 1, a full cycle every half second.
  void update() override;
};

}  // namespace baize
