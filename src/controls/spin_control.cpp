// The spin control: the spin button opens and closes the pad, and the spin it set is cleared once
// the shot is over. The thumb follows the player's drags in the frame callback.
#include "controls/ui_animator_spin_control.h"
#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace baize {

void mainScript::onClickSpinBtn() {
  spinSetOn = !spinSetOn;
  if (spinSetOn) {
    if (spinControlGroupAnimScript) spinControlGroupAnimScript->showSpinControl();
    if (placeCueBtnObj) placeCueBtnObj->setActive(false);
    showPowerMeter(false);
    return;
  }
  if (spinControlGroupAnimScript) spinControlGroupAnimScript->hideSpinControl();
  if (placeCueBtnObj && canRePlaceCueBall) placeCueBtnObj->setActive(true);
  showPowerMeter(true);
}

void mainScript::resetSpinControl() {
  setSpinThumb({0, 0});
  spinApply = false;
}

}  // namespace baize
