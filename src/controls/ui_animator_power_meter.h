// The power panel's slide: it springs in from its screen edge to `targetPosX` and fades in, and
// back out, on real time so it still moves while the game is paused.
#pragma once

#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class CanvasGroup;
class RectTransform;

class uiAnimatorPowerMeter : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "uiAnimatorPowerMeter";
  std::string_view typeName() const override { return kTypeName; }

  // Anchored x of the panel when fully shown, canvas units; the controller sets it per hand.
  static inline float targetPosX = 0;
  // Where the panel is heading: 0 shown, 1 hidden.
  static inline float animTarget = 1;
  // Puts the static fields back to their values before the first game.
  static void resetStatics();

  // The current phase, 0 shown .. 1 hidden, and its spring's velocity.
  float animValue = 1;
  float animVel = 0;
  RectTransform* rectTransform = nullptr;
  CanvasGroup* thisCanvasGroup = nullptr;

 protected:
  void start() override;
  void update() override;
};

}  // namespace baize
