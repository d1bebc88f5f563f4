// The table's REPLAY and UNDO buttons come and go with what they can do: REPLAY while the last
// shot can be played back, UNDO in practice while a stroke of the rack can be undone. Each takes the
// first slot below the side buttons shown above it, so the column never shows a gap.
#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

// The side column's spacing, top to top.
constexpr float kSlot = 100;

void showWhen(Node* button, bool shown) {
  if (button && button->activeSelf() != shown) button->setActive(shown);
}

void takeFirstFreeSlot(Node* button) {
  if (!button || !button->activeSelf() || !button->parent()) return;
  int above = 0;
  for (const auto& sibling : button->parent()->children()) {
    if (sibling.get() == button) break;
    above += sibling->activeSelf() ? 1 : 0;
  }
  if (auto* rect = button->getComponent<RectTransform>()) rect->anchoredPosition.y = -kSlot * static_cast<float>(above);
}

}  // namespace

void mainScript::shotButtonsUpdate() {
  showWhen(replayBtnObj, shotReplayAvailable());
  showWhen(undoBtnObj, practiceUndoAvailable());
  takeFirstFreeSlot(replayBtnObj);
  takeFirstFreeSlot(undoBtnObj);
}

}  // namespace baize
