// The spin panel's opening and closing: it grows and fades in from beside the side buttons on the
// side `handModeSpinControl` names, in game time, and hides its holder once closed.
#pragma once

#include <string_view>

#include "core/game_types.h"
#include "platform/scene/behaviour.h"

namespace baize {

class CanvasGroup;
class RectTransform;

class uiAnimatorSpinControl : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "uiAnimatorSpinControl";
  std::string_view typeName() const override { return kTypeName; }

  RectTransform* rectTransform = nullptr;
  CanvasGroup* canvasGroupComponent = nullptr;
  // 0 closed .. 1 open, where it is heading, and the spring's velocity.
  float animValue = 0;
  float animTarget = 1;
  float animVel = 0;
  // The side of the screen the panel opens on.
  HAND_MODE handModeSpinControl = HAND_MODE::Right;

  // Shows the holder and starts the opening from closed.
  void showSpinControl();
  // Starts the closing from fully open.
  void hideSpinControl();

 protected:
  void awake() override;
  void update() override;

 private:
  void findParts();
};

}  // namespace baize
