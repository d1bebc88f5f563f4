// The solo challenges' rules: the time trial's score, clock and multiplier, the matrix game's
// score and life, practice's placeable cue ball, and the next rack of the time trial and practice.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace baize {

namespace {

// Time trial: points per pot before the multiplier, seconds a ball adds in the first rack (one
// less each rack, never under one), seconds a potted cue ball costs, the multiplier's step.
constexpr float kPointsPerPot = 250;
constexpr int kFirstRackSecondsPerBall = 10;
constexpr int kMinSecondsPerBall = 1;
constexpr int kScratchPenaltySeconds = 30;
constexpr float kMultiplierStep = 0.5f;
// Pictures of the current run; a run this long raises the multiplier at once.
constexpr int kRunPictures = 6;
// Notices of the solo games, seconds.
constexpr float kNoticeTime = 3;
// The matrix pictures of potted balls turn opaque white.
constexpr glm::vec4 kPottedPictureColour{1.0f, 1.0f, 1.0f, 1.0f};

// The multiplier as the player reads it: "x1", "x1.5", "x4".
std::string multiplierText(float multiplier) {
  const long tenths = std::lround(multiplier * 10);
  std::string text = "x";
  text.append(std::to_string(tenths / 10));
  if (tenths % 10 != 0) {
    text.push_back('.');
    text.append(std::to_string(tenths % 10));
  }
  return text;
}

// The time trial's run pictures back to empty rings.
void clearRun(mainScript& game) {
  for (Image* picture : game.ttBallsDisplayImgs)
    setPicture(picture, game.guiBallsTex[mainScript::guiBallEmptyRingIndex]);
}

// The multiplier one step down, never under 1.
void lowerMultiplier(mainScript& game) {
  game.ttScoreMultiplier = std::max(1.0f, game.ttScoreMultiplier - kMultiplierStep);
}

}  // namespace

void mainScript::updateScore(int val) {
  scoreValue = val;
  setText(guiScoreDisplayText, std::to_string(val));
}

void mainScript::soloBallPotted(int ballName) {
  if (gameMode == GAME_MODE::TIME_TRIAL) {
    ballPottedInThisTurn = true;
    updateScore(static_cast<int>(ttScoreMultiplier * kPointsPerPot + static_cast<float>(scoreValue)));
    ttCurrentTime += std::max(kFirstRackSecondsPerBall - ttCurrentRackNum, kMinSecondsPerBall);
    ttBackToBackPots += 1;
    if (ttBackToBackPots <= kRunPictures && ballName >= 1 && ballName <= TOTAL_POOL_BALLS_COUNT) {
      setPicture(ttBallsDisplayImgs[ttBackToBackPots - 1], guiBallsTex[ballName - 1]);
    }
  } else if (gameMode == GAME_MODE::MATRIX) {
    const int place = ballsPottedCount;
    if (place < 1 || place > TOTAL_POOL_BALLS_COUNT || ballName < 1) return;
    if (scoreValue == 0 || place == 1) {
      updateScore(scoreValue + ballName);
    } else {
      const int before = matrixBallsPottedArray[place - 2];
      if (before < ballName) updateScore(scoreValue * (ballName - before));
      if (before > ballName) updateScore(scoreValue / ballName);
    }
    matrixBallsPottedArray[place - 1] = ballName;
    if (Image* picture = matrixBallsDisplayImgs[place - 1]) picture->color = kPottedPictureColour;
    setText(matrixBallsDisplayTexts[place - 1], std::to_string(ballName));
    if (ballName <= TOTAL_POOL_BALLS_COUNT && matrixBallNumsRects[ballName - 1]) {
      matrixBallNumsRects[ballName - 1]->node().setActive(false);
    }
  }
}

void mainScript::soloCueBallPotted() {
  if (gameMode == GAME_MODE::MATRIX) {
    showNotification("FOUL\n1 Life Lost", kNoticeTime);
    matrixLivesLeft -= 1;
    setText(guiRightSideText, std::to_string(matrixLivesLeft));
  } else if (gameMode == GAME_MODE::TIME_TRIAL) {
    ttBackToBackPots = 0;
    ttCurrentTime -= kScratchPenaltySeconds;
    clearRun(*this);
    lowerMultiplier(*this);
    setText(guiScoreMultiplierText, multiplierText(ttScoreMultiplier));
  }
}

bool mainScript::soloJudgement() {
  if (ballsPottedCount >= TOTAL_POOL_BALLS_COUNT) {
    if (gameMode == GAME_MODE::PRACTICE) practiceCurRackNum += 1;
    if (gameMode == GAME_MODE::TIME_TRIAL) ttCurrentRackNum += 1;
    if (gameMode != GAME_MODE::MATRIX) soloModesNextRack();
  }
  if (gameMode == GAME_MODE::PRACTICE && strikeCount > 0) {
    canRePlaceCueBall = true;
    if (placeCueBtnObj) placeCueBtnObj->setActive(true);
  }
  if (gameMode == GAME_MODE::MATRIX && (matrixLivesLeft < 1 || ballsPottedCount >= TOTAL_POOL_BALLS_COUNT)) {
    scheduleGameOverWithNotif("Game Over");
    return true;
  }
  if (gameMode == GAME_MODE::TIME_TRIAL) {
    if (!ballPottedInThisTurn) {
      // The run has ended: its balls raise the multiplier; a second empty shot lowers it.
      if (ttBackToBackPots >= 1) {
        ttScoreMultiplier += kMultiplierStep * static_cast<float>(ttBackToBackPots);
      } else {
        lowerMultiplier(*this);
      }
      ttBackToBackPots = 0;
      clearRun(*this);
    }
    if (ttBackToBackPots >= kRunPictures) {
      ttScoreMultiplier += kMultiplierStep * static_cast<float>(ttBackToBackPots);
      ttBackToBackPots = 0;
      clearRun(*this);
    }
    ttScoreMultiplier = std::floor(ttScoreMultiplier * 10) / 10;
    setText(guiScoreMultiplierText, multiplierText(ttScoreMultiplier));
  }
  return false;
}

void mainScript::soloModesNextRack() {
  resetCueBallToStart();
  foulInThisTurn = false;
  cueBallPotted = false;
  replaceAllBalls();
  resetCueAndCamDirection(-1);
  updateGuide();
  const int rack = (gameMode == GAME_MODE::PRACTICE ? practiceCurRackNum : ttCurrentRackNum) + 1;
  showNotification("Rack: " + std::to_string(rack), kNoticeTime);
}

}  // namespace baize
