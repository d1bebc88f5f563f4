// The players' choices in the store: names taken from the name screens, avatars and cues.
#include <string>

#include "core/main_script.h"
#include "persistence/player_names.h"
#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"
#include "platform/ui/input_field.h"

namespace baize {

// Both name screens share the first player's name, so whichever was used, the other shows it next.
void mainScript::applyPlayerNamesInputData() {
  if (modeType == MODE_TYPE::SOLO) {
    if (!enterSoloNamePlayerText) return;
    playerNames[0] = trimmedName(enterSoloNamePlayerText->text());
    if (enterNamePlayerTexts[0]) enterNamePlayerTexts[0]->setText(playerNames[0]);
    return;
  }
  for (int p = 0; p < 2; ++p) {
    if (enterNamePlayerTexts[p]) playerNames[p] = trimmedName(enterNamePlayerTexts[p]->text());
  }
  if (enterSoloNamePlayerText) enterSoloNamePlayerText->setText(playerNames[0]);
}

void mainScript::savePlayersData() {
  applyPlayerNamesInputData();
  Store& store = engine().store;
  for (int p = 0; p < 2; ++p) writeStoredString(store, stored_keys::kPlayerNames.at(p), playerNames[p]);
  for (int p = 0; p < 2; ++p) writeStoredInt(store, stored_keys::kChosenAvatar.at(p), chosenAvatar[p]);
  saveSelectedCue();
}

void mainScript::saveSelectedCue() {
  Store& store = engine().store;
  for (int p = 0; p < 2; ++p) writeStoredInt(store, stored_keys::kSelectedCue.at(p), selectedCue[p]);
}

void mainScript::restoreSavedSecondPlayerName() {
  playerNames[1] = readKeyText(engine().store, stored_keys::kPlayerNames, playerNames[1], 1);
}

}  // namespace baize
