// The controller's side of the in-game notification and the bottom blinking text.
#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"
#include "ui/notification_script.h"

namespace baize {

void mainScript::showNotification(const std::string& msg, float timeout) {
  notificationScript::notifText = alertOptionalTextPrefix + msg;
  notificationScript::timeout = timeout;
  if (notifScriptComp) notifScriptComp->showNotification();
  alertOptionalTextPrefix.clear();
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
