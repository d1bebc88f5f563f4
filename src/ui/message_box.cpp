// The controller's message box: OK notes and two-button questions whose buttons run operations by
// name, the five questions the game asks and their answers.
#include <utility>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "ui/message_box_script.h"

namespace baize {

void mainScript::messageBoxOk(const std::string& msg, const std::string& callback1) {
  messageBoxScript::msgText = msg;
  messageBoxScript::msgConfirmCallback1 = callback1;
  messageBoxScript::messageType = MESSAGE_TYPE::OK;
  messageBoxScript::msgAnswered = false;
  showExitGrid(false);
  switchScreen("MessageBox");
}

void mainScript::messageBoxCancelYes(const std::string& msg, const std::string& callback1, const std::string& callback2,
                                     const std::array<std::string, 2>& btnsText) {
  messageBoxScript::msgText = msg;
  messageBoxScript::msgConfirmCallback1 = callback1;
  messageBoxScript::msgConfirmCallback2 = callback2;
  messageBoxScript::msgBtnsText = btnsText;
  messageBoxScript::messageType = MESSAGE_TYPE::CANCEL_YES;
  messageBoxScript::msgAnswered = false;
  switchScreen("MessageBox");
}

// A box answers once: a second press while it closes runs nothing and goes back no further.
void mainScript::messageBoxOnCancel() {
  if (std::exchange(messageBoxScript::msgAnswered, true)) return;
  if (!messageBoxScript::msgConfirmCallback1.empty()) invoke(messageBoxScript::msgConfirmCallback1, 0);
  switchToPrevScreen();
}

void mainScript::messageBoxOnYes() {
  if (std::exchange(messageBoxScript::msgAnswered, true)) return;
  if (!messageBoxScript::msgConfirmCallback2.empty()) invoke(messageBoxScript::msgConfirmCallback2, 0);
  switchToPrevScreen();
}

void mainScript::askCloseGame() {
  messageBoxCancelYes("ARE YOU SURE YOU WANT TO CLOSE THE GAME?", "", "callbackCloseGame", {"NO", "YES"});
  showExitGrid(true);
}

void mainScript::askResetStats() {
  messageBoxCancelYes("ARE YOU SURE YOU WANT TO RESET THE STATS?", "", "callbackResetStats", {"CANCEL", "YES"});
}

void mainScript::askRestartGame() {
  messageBoxCancelYes("ARE YOU SURE YOU WANT TO RESTART THE GAME? GAME PROGRESS WILL BE LOST.", "", "callbackRestart",
                      {"CANCEL", "YES"});
}

void mainScript::askQuitGame() {
  messageBoxCancelYes("ARE YOU SURE YOU WANT TO QUIT THE GAME?", "", "callbackQuit", {"NO", "YES"});
}

void mainScript::askResetGame() {
  messageBoxCancelYes(
      "ALL YOUR PROGRESS AND SETTINGS WILL BE RESET. ARE YOU SURE YOU WANT TO DO THIS?\n(Requires Restart)", "",
      "callbackResetGame", {"NO", "YES"});
}

void mainScript::callbackCloseGame() { engine().app.quit(); }

void mainScript::callbackRestart() { startNewGame(); }

// Leaving for the main menu belongs to the end of a game; it is reached by name.
void mainScript::callbackQuit() { callOperation("quitToMainMenu"); }

}  // namespace baize
