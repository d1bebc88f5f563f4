/*
 * Runs the start-up sequence as a routine: phase_ and timer_ carry its place from one call of step
 * to the next. The loaded scene is held back until the bar has filled and the last delay is over;
 * a failed load quits the application instead.
 */
#include "services/loading_scene.h"

#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/ui/image.h"
#include "services/interstitial_ads.h"

namespace baize {

void Loading1::start() {
  startRoutine([this] { return step(); });
  // The timers of step add up deltaTime, which a time scale left at 0 would hold still.
  engine().time.timeScale = 1;
}

RoutineStep Loading1::step() {
  if (async && async->failed()) {
    engine().app.quit();
    return RoutineStep::Done;
  }
  const float dt = engine().time.deltaTime;
  switch (phase_) {
    case Phase::DelayStart:
      if (!async) {
        async = engine().app.loadSceneAsync(MAIN_SCENE);
        async->allowSceneActivation = false;
        timer_ = 0;
      }
      timer_ += dt;
      if (timer_ < delayStart) return RoutineStep::NextFrame;
      phase_ = Phase::Filling;
      timer_ = 0;
      [[fallthrough]];
    case Phase::Filling:
      // A duration of 0 skips the bar, so the division below never sees zero.
      if (timer_ < duration) {
        timer_ += dt;
        if (image) image->setFillAmount(std::min(timer_ / duration, 1.0f));
        return RoutineStep::NextFrame;
      }
      phase_ = Phase::Delay;
      timer_ = 0;
      return RoutineStep::NextFrame;
    case Phase::Delay:
      timer_ += dt;
      if (timer_ < delay) return RoutineStep::NextFrame;
      phase_ = Phase::Done;
      async->allowSceneActivation = true;
      if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
      return RoutineStep::Done;
    case Phase::Done:
      break;
  }
  return RoutineStep::Done;
}

}  // namespace baize
