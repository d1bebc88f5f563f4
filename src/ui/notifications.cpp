// The controller's side of the in-game notification and the bottom blinking text.
#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"
#include "ui/notification_script.h"

namespace baize {

void mainScript::showNotification(const std::string& msg, float timeout) {
  notificationScript::notifText = alertOptionalTextPrefix + msg;
  notificationScript::timeout = timeout;
  notifOnlyAnnouncesTurn = false;
  if (notifScriptComp) notifScriptComp->showNotification();
  alertOptionalTextPrefix.clear();
}

void mainScript::announceTurn(const std::string& msg, float timeout) {
  // A notice still up (a foul) is what the turn waits for, as it would in a match.
  if (notifScriptComp && !notificationScript::notifText.empty() && notifScriptComp->notifAnimTarget == 0) {
    notificationScript::notifText += "\n" + alertOptionalTextPrefix + msg;
    alertOptionalTextPrefix.clear();
    notifScriptComp->retext();
    return;
  }
  showNotification(msg, timeout);
  notifOnlyAnnouncesTurn = true;
}

void mainScript::onNotificationComplete() {
  // The toss notice opens play as it leaves.
  if (!bTossDone) gameStartAfterToss();
  if (!scheduledFunctionAfterNotif.empty()) {
    invoke(scheduledFunctionAfterNotif, 0);
    scheduledFunctionAfterNotif.clear();
  }
}

void mainScript::showBottomBlinkingText(const std::string& val) {
  if (bottomBlinkingTextObj) bottomBlinkingTextObj->setActive(true);
  if (bottomBlinkingTextText) bottomBlinkingTextText->text = val;
}

void mainScript::hideBottomBlinkingText() {
  if (bottomBlinkingTextObj) bottomBlinkingTextObj->setActive(false);
}

}  // namespace baize
