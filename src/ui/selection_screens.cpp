// The name screens' fields and the avatar and cue choices reached from them (and the cue choice
// from the pause screen).
#include <string>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "persistence/player_names.h"
#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace baize {

namespace {

constexpr int kNeutralAvatar = 10;

void showIfEmpty(Node* marker, const std::string& val) {
  if (marker) marker->setActive(trimmedName(val).empty());
}

bool isPlayer(int val) { return val == 0 || val == 1; }

// An avatar or cue choice's title for a player of this name: the name as typed, without the mark
// a computer's name carries (" [ CPU ]", a watched game's level), and no brackets round a name not
// typed yet.
std::string titleWithName(const std::string& title, const std::string& name) {
  std::string shown = trimmedName(name);
  if (const std::size_t mark = shown.rfind(" [ "); mark != std::string::npos && shown.ends_with(" ]")) {
    shown = trimmedName(shown.substr(0, mark));
  }
  return shown.empty() ? title : title + " [ " + shown + " ]";
}

}  // namespace

void mainScript::onPlayerNameInputChange1(const std::string& val) { showIfEmpty(enterNamePlayerTextErrors[0], val); }

void mainScript::onPlayerNameInputChange2(const std::string& val) { showIfEmpty(enterNamePlayerTextErrors[1], val); }

void mainScript::onPlayerSoloNameInputChange(const std::string& val) { showIfEmpty(enterSoloNamePlayerError, val); }

void mainScript::goToSelectAvatar(int val) {
  if (!isPlayer(val)) {
    log::warning("no player " + std::to_string(val) + " to choose an avatar for");
    return;
  }
  avatarPlayerToChoose = val;
  applyPlayerNamesInputData();
  if (selectAvatarTitleText) selectAvatarTitleText->text = titleWithName("Choose Avatar", playerNames[val]);
  switchScreen("SelectAvatar");
}

void mainScript::onAvatarSelected(int val) {
  if (val < 0 || val > kNeutralAvatar) {
    log::warning("no avatar " + std::to_string(val));
    return;
  }
  const int p = avatarPlayerToChoose;
  const int q = 1 - p;
  const bool solo = modeType == MODE_TYPE::SOLO;
  if (!solo && val != kNeutralAvatar && val == chosenAvatar[q]) {
    messageBoxOk("THIS AVATAR IS ALREADY CHOSEN BY YOUR OPPONENT. PLEASE CHOOSE ANOTHER ONE.", "");
    return;
  }
  if (solo) {
    chosenAvatar[p] = val;
    showPicture(enterSoloNameAvatarImg, avatarTexArray[val]);
    showPicture(enterNameAvatars[0], avatarTexArray[val]);
    switchScreen("EnterNameSolo");
  } else {
    // A second player still bearing the old avatar's name takes the new one's; a typed name stays.
    if (p == 1 && (playerNames[1].empty() || playerNames[1] == avatarNames[chosenAvatar[1]])) {
      playerNames[1] = avatarNames[val];
      if (enterNamePlayerTexts[1]) enterNamePlayerTexts[1]->setText(playerNames[1]);
    }
    chosenAvatar[p] = val;
    showPicture(enterNameAvatars[p], avatarTexArray[val]);
    if (p == 0) showPicture(enterSoloNameAvatarImg, avatarTexArray[val]);
    switchScreen("EnterName");
  }
  playButtonClickSound();
}

void mainScript::goToSelectCue(int val) {
  if (!isPlayer(val)) {
    log::warning("no player " + std::to_string(val) + " to choose a cue for");
    return;
  }
  cuePlayerToChoose = val;
  // From a name screen the title shows the name as typed so far.
  if (!bGamePaused) applyPlayerNamesInputData();
  if (selectCueTitleText) selectCueTitleText->text = titleWithName("Select Cue", playerNames[val]);
  switchScreen("SelectCue");
  // First among the button's children, so the marker is drawn behind the cue's name.
  Node* button = selectCueBtnObjsTrans[selectedCue[val]];
  if (selectCueSelectedObjTrans && button) moveUnderAsFirstChild(*selectCueSelectedObjTrans, *button);
}

void mainScript::onCueSelected(int val) {
  if (val < 0 || val >= TOTAL_CUE_COUNT) {
    log::warning("no cue " + std::to_string(val));
    return;
  }
  selectedCue[cuePlayerToChoose] = val;
  saveSelectedCue();
  showChosenCues();
  playButtonClickSound();
  switchScreen(bGamePaused ? "Pause" : (modeType == MODE_TYPE::SOLO ? "EnterNameSolo" : "EnterName"));
}

void mainScript::showChosenCues() {
  const std::string paths[] = {"Canvas/AllParent/EnterName/BG/Group/Player1/CueBtn/Text",
                               "Canvas/AllParent/EnterName/BG/Group/Player2/CueBtn/Text",
                               "Canvas/AllParent/EnterNameSolo/BG/Group/CueBtn/Text"};
  for (int k = 0; k < 3; ++k) {
    Node* node = scene().find(paths[k]);
    if (Label* label = node ? node->getComponent<Label>() : nullptr) {
      label->text = "CUE " + std::to_string(selectedCue[k == 1 ? 1 : 0] + 1);
    }
  }
}

// The player to move chooses; against the CPU the person chooses their own cue during the computer's
// turn as well.
void mainScript::onClickPauseSelectCueBtn() {
  const bool personAgainstComputer = modeType == MODE_TYPE::SINGLE_PLAYER && computersTurn();
  goToSelectCue(personAgainstComputer ? toInt(TURN::PLAYER_1) : toInt(currentTurn));
}

}  // namespace baize
