// The screen on which a new player chooses a power control before the first game.
#include "core/extension_methods.h"
#include "core/main_script.h"
#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"

namespace baize {

void mainScript::onClickSelControlBtns(int val) {
  // The screen offers a card per control; anything else would index past its buttons.
  if (val < 0 || val >= static_cast<int>(selControlBtnsTransArr.size())) {
    log::warning("the control selection has no button " + std::to_string(val));
    return;
  }
  controlMode = {static_cast<CONTROLS>(val), static_cast<CONTROLS>(val)};
  if (selControlSelectedTrans && selControlBtnsTransArr[val]) {
    moveUnderAsFirstChild(*selControlSelectedTrans, *selControlBtnsTransArr[val]);
  }
  for (int p = 0; p < 2; ++p) showControlChoice(p);
}

void mainScript::onClickSelControlContinue() {
  Store& store = engine().store;
  for (int p = 0; p < 2; ++p) writeStoredInt(store, stored_keys::kControlMode.at(p), toInt(controlMode[p]));
  if (!userSelControlDone) {
    writeStoredInt(store, stored_keys::kUserSelControlDone.name, 1);
    userSelControlDone = true;
  }
  switchScreen("Help");
}

}  // namespace baize
