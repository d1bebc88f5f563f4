// Screen navigation: the screen table, the two-phase transition on `btnAnimValue` with the
// operation queued for the swap, and the back key's rule on each screen.
#include <cmath>
#include <string>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace baize {

namespace {

// Nothing animates and no screen is swapped until the scene has run this long, seconds.
constexpr double kMenuStartDelay = 0.5;
// The transition spring's smoothing time, seconds of real time.
constexpr float kTransitionSmoothTime = 0.15f;
// How close the value must come to count as arrived: out-phase, in-phase.
constexpr float kOutPhaseDone = 0.05f;
constexpr float kInPhaseDone = 0.003f;

}  // namespace

void mainScript::menuSystemInit() {
  curScreen = screensNameStringsArray[0];
  prevScreen = screensNameStringsArray[0];
  screensNameArray.clear();
  for (int i = 0; i < static_cast<int>(screensNameStringsArray.size()); ++i) {
    const std::string& name = screensNameStringsArray[i];
    screensNameArray[name] = i;
    screensObjArray[i] = scene().find("Canvas/AllParent/" + name);
    if (!screensObjArray[i]) log::warning("the scene has no screen Canvas/AllParent/" + name);
  }
  for (int i = 1; i < static_cast<int>(screensObjArray.size()); ++i) {
    const std::string& name = screensNameStringsArray[i];
    // These three keep whatever visibility the scene gives them.
    if (name == "About" || name == "Stats" || name == "HighScores") continue;
    if (screensObjArray[i]) screensObjArray[i]->setActive(false);
  }
  if (screensObjArray[0]) screensObjArray[0]->setActive(true);
}

void mainScript::updateMenuSystem() {
  const Time& time = engine().time;
  dtTimeAtCurrentFrame = time.realtimeSinceStartup;
  deltaTimeCustom = static_cast<float>(dtTimeAtCurrentFrame - dtTimeAtLastFrame);
  dtTimeAtLastFrame = dtTimeAtCurrentFrame;

  if (time.timeSinceSceneLoad() < kMenuStartDelay) return;

  btnAnimCompleteCheckVal = btnAnimTarget == 1 ? kOutPhaseDone : kInPhaseDone;
  if (std::fabs(btnAnimValue - btnAnimTarget) >= btnAnimCompleteCheckVal) {
    bAnimateGui = true;
    btnAnimValue = smoothDamp(btnAnimValue, btnAnimTarget, btnAnimVel, kTransitionSmoothTime, deltaTimeCustom);
    return;
  }
  if (btnAnimValue == btnAnimTarget) return;

  bAnimateGui = false;
  btnAnimValue = btnAnimTarget;
  if (!whatToDoAfterMenuAnim.empty()) invoke(whatToDoAfterMenuAnim, 0);
  if (screenToGoAfterMenuAnim != "null") {
    const auto from = screensNameArray.find(curScreen);
    const auto to = screensNameArray.find(screenToGoAfterMenuAnim);
    if (from != screensNameArray.end() && screensObjArray[from->second]) {
      screensObjArray[from->second]->setActive(false);
    }
    btnAnimTarget = 0;
    curScreen = screenToGoAfterMenuAnim;
    if (to != screensNameArray.end() && screensObjArray[to->second]) screensObjArray[to->second]->setActive(true);
  }
  whatToDoAfterMenuAnim.clear();
  screenToGoAfterMenuAnim = "null";
}

void mainScript::switchScreen(const std::string& targetScreen) {
  // A name outside the table would hide the current screen and show nothing in its place.
  if (!screensNameArray.empty() && !screensNameArray.contains(targetScreen)) {
    logOnce("no screen \"" + targetScreen + "\" to switch to");
    return;
  }
  if (btnAnimValue == 1) btnAnimValue = 0;
  btnAnimTarget = 1;
  screenToGoAfterMenuAnim = targetScreen;
  prevScreen = curScreen;
}

void mainScript::doThisAfterAnim(const std::string& action) {
  if (btnAnimValue == 1) btnAnimValue = 0;
  btnAnimTarget = 1;
  whatToDoAfterMenuAnim = action;
}

void mainScript::switchToPrevScreen() {
  if (btnAnimValue == 1) btnAnimValue = 0;
  btnAnimTarget = 1;
  screenToGoAfterMenuAnim = prevScreen;
}

void mainScript::backButtonFunctions() {
  const std::string& screen = curScreen;
  if (screen == "MainMenu") {
    askCloseGame();
  } else if (screen == "ModeTypeSelect") {
    switchScreen(gameMode == GAME_MODE::SNOOKER ? "SnookerRedSelect" : "MainMenu1");
  } else if (screen == "SnookerRedSelect") {
    switchScreen("MainMenu1");
  } else if (screen == "EnterName") {
    switchScreen("ModeTypeSelect");
  } else if (screen == "SelectAvatar") {
    switchScreen(modeType == MODE_TYPE::SOLO ? "EnterNameSolo" : "EnterName");
  } else if (screen == "Settings") {
    saveSettings();
    if (bGamePaused) {
      switchScreen("Pause");
    } else if (cameFromEnterNameToSettings) {
      cameFromEnterNameToSettings = false;
      switchScreen("EnterName");
    } else {
      switchScreen("MainMenu");
    }
    if (cameraRenderTextureUIObj) cameraRenderTextureUIObj->setActive(false);
  } else if (screen == "InGame") {
    // Nothing of a watched game is the person's to lose: the back key leaves it at once.
    callOperation(modeType == MODE_TYPE::WATCH ? "quitToMainMenu" : "pauseGameFunction");
  } else if (screen == "Pause") {
    switchScreen("InGame");
    doThisAfterAnim("pauseUnpauseGame");
  } else if (screen == "GameOver" || screen == "GameOverSolo") {
    callOperation("quitToMainMenu");
  } else if (screen == "MessageBox") {
    messageBoxOnCancel();
  } else if (screen == "Help") {
    if (!bTossDone) {
      cancelInvoke("doToss");
      invoke("doToss", 1);
    }
    switchScreen(bGamePaused ? "Pause" : "InGame");
  } else if (screen == "Rules") {
    switchScreen(bGamePaused ? "Pause" : "MainMenu");
  } else if (screen == "SelectCue") {
    switchScreen(bGamePaused ? "Pause" : (modeType == MODE_TYPE::SOLO ? "EnterNameSolo" : "EnterName"));
  } else if (screen == "SelectControl") {
    // The rack laid behind the choice is put away; the name screen starts it again.
    clearTable();
    switchScreen(modeType == MODE_TYPE::SOLO ? "EnterNameSolo" : "EnterName");
  } else if (screen == "EnterNameSolo" || screen == "About" || screen == "Stats" || screen == "HighScores" ||
             screen == "MainMenu1") {
    switchScreen("MainMenu");
  }
  // "Console" has no back rule.
}

}  // namespace baize
