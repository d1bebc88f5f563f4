// A game the computer plays on both sides while the person watches: the two computers' levels
// chosen on the name screen, their names and avatars for the game, and what the game leaves of the
// person's own: their names and avatars come back when it is left, and nothing of it counts in
// their statistics.
#include <array>
#include <string>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace baize {

namespace {

constexpr int kLevels = 3;
// The avatars, and so the names, of the two computer players.
constexpr std::array<int, 2> kWatchAvatars{3, 5};
constexpr const char* kWatchPath = "Canvas/AllParent/EnterName/BG/Group/ForWatch/Player";

// Shows or hides the buttons a watched game leaves out: the view's, which is the computer's to
// choose, and the cue choice's, which would change the person's own cues.
void showPersonsButtons(Scene& s, bool val) {
  for (const char* path : {"Canvas/AllParent/InGame/LeftSideBtns/CameraBtn", "Canvas/AllParent/Pause/CueBtn"}) {
    show(s.find(path), val);
  }
}

const char* levelWord(AI_DIFFICULTY level) {
  switch (level) {
    case AI_DIFFICULTY::EASY:
      return "EASY";
    case AI_DIFFICULTY::MEDIUM:
      return "MEDIUM";
    case AI_DIFFICULTY::HARD:
      break;
  }
  return "HARD";
}

}  // namespace

void mainScript::findWatchChoiceObjects() {
  Scene& s = scene();
  enterNameWatchGroup = s.find("Canvas/AllParent/EnterName/BG/Group/ForWatch");
  for (int p = 0; p < 2; ++p) {
    const std::string column = kWatchPath + std::to_string(p + 1);
    enterNamePlayerGroups[p] = s.find("Canvas/AllParent/EnterName/BG/Group/Player" + std::to_string(p + 1));
    watchLevelSelectedObjTrans[p] = s.find(column + "/Level1/LevelSelected");
    const Node* avatar = s.find(column + "/Avatar/Img");
    watchAvatarImgs[p] = avatar ? avatar->getComponent<Image>() : nullptr;
    const Node* name = s.find(column + "/Name");
    watchNameTexts[p] = name ? name->getComponent<Label>() : nullptr;
  }
}

void mainScript::showWatchChoices(bool val) {
  show(enterNameWatchGroup, val);
  for (Node* column : enterNamePlayerGroups) show(column, !val);
  if (!val) return;
  for (int p = 0; p < 2; ++p) {
    showPicture(watchAvatarImgs[p], avatarTexArray[kWatchAvatars[p]]);
    setText(watchNameTexts[p], avatarNames[kWatchAvatars[p]]);
  }
}

void mainScript::onWatchLevelSelected(int val) {
  if (val < 0 || val >= 2 * kLevels) {
    log::warning("no level " + std::to_string(val) + " for a computer player");
    return;
  }
  const int p = val / kLevels;
  const int level = val % kLevels;
  Node* button = scene().find(kWatchPath + std::to_string(p + 1) + "/Level" + std::to_string(level));
  if (watchLevelSelectedObjTrans[p] && button) moveUnderAsFirstChild(*watchLevelSelectedObjTrans[p], *button);
  watchLevels[p] = static_cast<AI_DIFFICULTY>(level);
}

void mainScript::startWatchedGame() {
  // What the person has played so far counts; what follows is the computer's.
  saveCommonStats();
  // A second press while the table comes in starts the game again; the person's own stay aside.
  if (!watchSetAside) {
    watchKeptNames = playerNames;
    watchKeptAvatars = chosenAvatar;
    watchSetAside = true;
  }
  for (int p = 0; p < 2; ++p) {
    const TURN player = static_cast<TURN>(p);
    playerNames[p] = avatarNames[kWatchAvatars[p]] + " [ " + levelWord(computerLevel(player)) + " ]";
    chosenAvatar[p] = kWatchAvatars[p];
  }
  showPersonsButtons(scene(), false);
  startNewGame();
}

void mainScript::leaveWatchedGame() {
  markPlayTimeSaved();
  if (watchSetAside) {
    playerNames = watchKeptNames;
    chosenAvatar = watchKeptAvatars;
    watchSetAside = false;
  }
  showPersonsButtons(scene(), true);
}

}  // namespace baize
