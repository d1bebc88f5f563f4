// The rules screen: one page per game, chosen with its tabs; from the pause screen it opens on the
// page of the game being played.
#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/scene/node.h"

namespace baize {

namespace {

// The rules page of each game; practice is played as eight-ball.
int rulesPageOf(GAME_MODE mode) {
  switch (mode) {
    case GAME_MODE::NINE_BALL:
      return 1;
    case GAME_MODE::UK_EIGHT_BALL:
      return 2;
    case GAME_MODE::SNOOKER:
      return 3;
    case GAME_MODE::TIME_TRIAL:
      return 4;
    case GAME_MODE::MATRIX:
      return 5;
    case GAME_MODE::EIGHT_BALL:
    case GAME_MODE::PRACTICE:
      break;
  }
  return 0;
}

}  // namespace

void mainScript::onClickPauseRulesBtn() {
  switchRulesGroup(rulesPageOf(gameMode));
  switchScreen("Rules");
}

void mainScript::switchRulesGroup(int val) {
  if (val < 0 || val >= static_cast<int>(rulesGroupsArray.size())) return;
  for (int page = 0; page < static_cast<int>(rulesGroupsArray.size()); ++page) {
    if (rulesGroupsArray[page]) rulesGroupsArray[page]->setActive(page == val);
  }
  Node* tab = rulesTabBtnsTransArray[val];
  if (!rulesSelectedTabArrowTrans || !tab) return;
  moveUnderAsFirstChild(*rulesSelectedTabArrowTrans, *tab);
  // Shown afresh, so its entrance animation plays again under the new tab.
  rulesSelectedTabArrowTrans->setActive(false);
  rulesSelectedTabArrowTrans->setActive(true);
}

}  // namespace baize
