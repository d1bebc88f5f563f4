// The table's REPLAY and UNDO buttons come and go with what they can do: REPLAY while the last
// shot can be played back, UNDO in practice while a stroke of the rack can be undone.
#include "core/main_script.h"
#include "platform/scene/node.h"

namespace baize {

namespace {

void showWhen(Node* button, bool shown) {
  if (button && button->activeSelf() != shown) button->setActive(shown);
}

}  // namespace

void mainScript::shotButtonsUpdate() {
  showWhen(replayBtnObj, shotReplayAvailable());
  showWhen(undoBtnObj, practiceUndoAvailable());
}

}  // namespace baize
