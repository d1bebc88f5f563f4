// The end of a game: the notice that ends it, the result screens with their texts, the racks
// counted in the lifetime statistics, playing on, and leaving for the main menu.
#include <algorithm>
#include <string>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "services/interstitial_ads.h"

namespace baize {

namespace {

// The notice that ends a game stays this long, seconds.
constexpr float kGameOverNoticeTime = 3;
// The win jingle starts this long after the result screen, seconds: solo and match results.
constexpr float kSoloWinSoundDelay = 0.3f;
constexpr float kMatchWinSoundDelay = 0.7f;

// Counts one more under `key`, in the store and here.
void countStat(Store& store, int& counter, std::string_view key) {
  counter = addStoredCount(store, key, 1, saturatingAdd(counter, 1));
}

}  // namespace

void mainScript::scheduleGameOverWithNotif(const std::string& textVal) {
  stopShotReplay();
  bGameOver = true;
  gameOverReason = textVal;
  scheduledFunctionAfterNotif = "gameCompleteEvent";
  showNotification(textVal, kGameOverNoticeTime);
}

void mainScript::gameCompleteEvent() {
  bGameOver = true;
  Store& store = engine().store;
  const bool playerOneWon = gameWinner == TURN::PLAYER_1;
  if (modeType == MODE_TYPE::SOLO) {
    switchScreen("GameOverSolo");
    setText(gmOverSoloTitleText, "GAME OVER");
    setText(gmOverSoloScoreText, std::to_string(scoreValue));
    std::string bestLine;
    if (gameMode == GAME_MODE::MATRIX || gameMode == GAME_MODE::TIME_TRIAL) {
      const bool matrix = gameMode == GAME_MODE::MATRIX;
      int& best = matrix ? matrixBestScore : ttBestScore;
      if (scoreValue > best) {
        best = scoreValue;
        writeStoredInt(store, (matrix ? stored_keys::kMatrixBestScore : stored_keys::kTtBestScore).name, best);
        bestLine = "<color=#f90>NEW</color> BEST SCORE: " + std::to_string(best);
      } else {
        bestLine = "BEST SCORE: " + std::to_string(best);
      }
    }
    setText(gmOverSoloScoreBestText, bestLine);
    invoke("playGameWinSoundInvoke", kSoloWinSoundDelay);
  } else {
    switchScreen("GameOver");
    show(gmOverParticleStarLoopObj, true);
    for (int p = 0; p < 2; ++p) {
      const auto& avatar = avatarTexArray[chosenAvatar[p]];
      Image* picture = gmOverAvatarObjs[p] ? gmOverAvatarObjs[p]->getComponent<Image>() : nullptr;
      setPicture(picture, avatar);
      setText(gmOverNameTexts[p], playerNames[p]);
    }
    if (gmOverWinnerParentTrans && gmOverAvatarObjs[toInt(gameWinner)]) {
      gmOverWinnerParentTrans->setParent(gmOverAvatarObjs[toInt(gameWinner)], false);
    }
    const std::string racksWon =
        std::to_string(playersRackWonArray[0]) + " - " + std::to_string(playersRackWonArray[1]);
    const bool matchGoesOn = racksPlayed < racksToPlay[racksSelected];
    if (matchGoesOn) {
      setText(gmOverTitleText, "Rack " + std::to_string(racksPlayed) + " Complete");
      setText(gmOverBtnsText[0], "NEXT RACK");
      setText(gmOverBtnsText[1], "QUIT GAME");
      setText(gmOverRackText, racksWon);
    } else {
      setText(gmOverTitleText, "Game Complete");
      setText(gmOverBtnsText[0], "PLAY AGAIN");
      setText(gmOverBtnsText[1], "MAIN MENU");
      setText(gmOverRackText, racksSelected == 0 ? "" : racksWon);
    }
    show(gmOverRackCaptionObj, gmOverRackText && !gmOverRackText->text.empty());
    const char* won = matchGoesOn ? " wins the rack" : racksSelected > 0 ? " wins the match" : " wins";
    setText(gmOverVerdictText, playerNames[toInt(gameWinner)] + won);
    std::string reason = gameOverReason;
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    setText(gmOverReasonText, reason);
    show(gmOverNextAndAgainBtnImgs[0], !matchGoesOn);
    show(gmOverNextAndAgainBtnImgs[1], matchGoesOn);
    // The jingle, unless the person lost to the computer.
    if (modeType != MODE_TYPE::SINGLE_PLAYER || playerOneWon) invoke("playGameWinSoundInvoke", kMatchWinSoundDelay);
  }

  // A watched game counts nothing of the person's: no play time, no game played or won.
  if (modeType == MODE_TYPE::WATCH) {
    markPlayTimeSaved();
  } else {
    saveCommonStats();
  }
  if (modeType == MODE_TYPE::TWO_PLAYER) {
    countStat(store, totalGamesPlayedVsHuman, "totalGamesPlayedVsHuman");
    if (playerOneWon) countStat(store, totalGamesWonVsHuman, "totalGamesWonVsHuman");
  } else if (modeType == MODE_TYPE::SINGLE_PLAYER) {
    countStat(store, totalGamesPlayedVsCPU, "totalGamesPlayedVsCPU");
    if (playerOneWon) countStat(store, totalGamesWonVsCPU, "totalGamesWonVsCPU");
  }

  callOperation("blurGameView", true);
  if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
}

void mainScript::onClickPlayAgainBtn() {
  show(gmOverParticleStarLoopObj, false);
  if (modeType == MODE_TYPE::SOLO || racksPlayed >= racksToPlay[racksSelected]) {
    startNewGame();
    return;
  }
  cancelInvoke("guiBallDisplay8BallInvoke");
  cancelInvoke("guiBallDisplayUk8BallInvoke");
  startGame();
}

void mainScript::quitToMainMenu() {
  stopShotReplay();
  // A game left while running counts its play time but no rack; a watched game counts nothing.
  if (modeType == MODE_TYPE::WATCH) {
    leaveWatchedGame();
  } else if (!bGameOver) {
    saveCommonStats();
  }
  clearTable();
  switchScreen("MainMenu");
}

void mainScript::clearTable() {
  bGamePaused = false;
  bGameOver = false;
  engine().time.timeScale = 1;
  restoreSavedSecondPlayerName();

  cameraSwitchMode(CAMERA_MODE::MAIN_MENU);
  activateBalls(false);
  show(cueBallParentObj, false);
  toggleSelectedCue(false);
  showBallInHandMarks(false);
  showGuideWithType(GUIDE_TYPE::NO);
  hideBottomBlinkingText();

  cancelInvoke("guiBallDisplay8BallInvoke");
  cancelInvoke("guiBallDisplayUk8BallInvoke");
  cancelInvoke("doToss");
  aiStopTurn();
  // Left from the pause screen while the game's last notice was up: its result must not follow
  // the player to the menu.
  scheduledFunctionAfterNotif.clear();

  setMusicVol(musicVolMultiplierMenu);
  callOperation("blurGameView", false);
  show(gmOverParticleStarLoopObj, false);
}

}  // namespace baize
