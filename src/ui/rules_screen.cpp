// The rules screen: one page per game, chosen with its tabs.
#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/scene/node.h"

namespace baize {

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
