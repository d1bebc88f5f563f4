// The in-game display's elements: notice, buttons, power value, bottom text, ball display,
// scores, the solo modes' pictures and labels and the snooker scoreboard.
#pragma once

#include <array>

#include "core/engine_types.h"

namespace baize {

class notificationScript;

struct InGameDisplayState {
  Node* notificationObj = nullptr;
  notificationScript* notifScriptComp = nullptr;
  Node* okBtnObj = nullptr;
  RectTransform* okBtnParentRectTrans = nullptr;
  RectTransform* leftSideBtnsParentRectTrans = nullptr;
  Node* placeCueBtnObj = nullptr;
  Node* spinBtnObj = nullptr;
  Node* matrixBallNumBtnObj = nullptr;
  Node* powerValDisplayObj = nullptr;
  Label* powerValDisplayText = nullptr;
  Node* bottomBlinkingTextObj = nullptr;
  Label* bottomBlinkingTextText = nullptr;
  Node* guiBallDisplayObj = nullptr;
  Image* guiBallDisplayImg = nullptr;
  Label* guiScoreDisplayText = nullptr;
  Label* guiScoreMultiplierText = nullptr;
  Label* guiRightSideText = nullptr;
  Label* guiRightSideTitleText = nullptr;
  Node* matrixBallNumsParent = nullptr;
  std::array<Image*, 6> ttBallsDisplayImgs{};
  std::array<Image*, 15> matrixBallsDisplayImgs{};
  std::array<Label*, 15> matrixBallsDisplayTexts{};
  std::array<RectTransform*, 15> matrixBallNumsRects{};
  Node* igSnookerTextsParent = nullptr;
  Image* igSnookerBallDisplayImg = nullptr;
  Node* igSnookerTurnIndicator = nullptr;
  std::array<Label*, 2> snookerScoresText{};
  std::array<Label*, 2> snookerScoresNameText{};
};

}  // namespace baize
