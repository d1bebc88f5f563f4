// The scene the game starts in: it loads the game's scene "Main" in the background, fills its
// progress bar, lets the game's scene in and asks for an interstitial advertisement.
#pragma once

#include <memory>

#include "platform/scene/behaviour.h"

namespace baize {

class Image;
class SceneLoad;

class Loading1 : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Loading1";
  std::string_view typeName() const override { return kTypeName; }

  // The scene loaded behind this one.
  static constexpr std::string_view MAIN_SCENE = "Main";

  // Seconds before the bar starts to fill.
  float delayStart = 0;
  // Seconds the bar takes to fill.
  float duration = 0;
  // Seconds between the full bar and the switch.
  float delay = 0;
  // The progress bar, filled by its fill amount.
  Image* image = nullptr;
  // The background load of "Main".
  std::shared_ptr<SceneLoad> async;

 protected:
  void start() override;

 private:
  enum class Phase { DelayStart, Filling, Delay, Done };
  RoutineStep step();

  Phase phase_ = Phase::DelayStart;
  float timer_ = 0;
};

}  // namespace baize
