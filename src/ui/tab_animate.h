// The entrance of a tab page (a fade) or a tab marker (an unfolding in width), replayed each time
// the element is shown, on the menu's unscaled clock so it also plays while the game is paused.
#pragma once

#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class CanvasGroup;

class uiTabAnimate : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "uiTabAnimate";
  std::string_view typeName() const override { return kTypeName; }

  // A page fades in (needs a CanvasGroup); otherwise the element unfolds sideways.
  bool forGroup = false;
  Node* thisTransform = nullptr;
  CanvasGroup* canvasGroupComponent = nullptr;
  // The entrance's progress, its spring's velocity, where it heads and its smoothing time.
  float comingAnimValue = 0;
  float comingAnimVel = 0;
  float comingAnimTarget = 1;
  float comingAnimTime = 0.1f;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void apply() const;
};

}  // namespace baize
