// The in-game display's elements: notice, buttons, power value, bottom text, ball display,
// scores, the solo modes' pictures and labels, and the snooker and pool scoreboards.
#pragma once

#include <array>
#include <string>

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

class notificationScript;

// One player's half of the pool scoreboard.
struct PoolScoreboardSide {
  Node* turnMarker = nullptr;
  Image* avatar = nullptr;
  Label* name = nullptr;
  // "Open table" while the groups are undecided; UK eight-ball's two-visit mark.
  Node* openTable = nullptr;
  Node* twoVisits = nullptr;
  // A pip per rack needed to win a longer match.
  std::array<Image*, 3> rackPips{};
  // The group's seven balls, then the 8.
  std::array<Image*, 8> groupBalls{};
};

// What the pool scoreboard shows; it is drawn again when this changes.
struct PoolScoreboardState {
  bool shown = false;
  GAME_MODE gameMode = GAME_MODE::EIGHT_BALL;
  TURN turn = TURN::PLAYER_1;
  std::array<std::string, 2> names{};
  std::array<int, 2> avatars{};
  int racksToWin = 0;
  std::array<int, 2> racksWon{};
  bool groupsAssigned = false;
  std::array<BALLS, 2> groups{};
  std::array<bool, 2> groupsCleared{};
  bool twoVisits = false;
  // Bit i: ball index i is on the table.
  unsigned ballsOnTable = 0;
  bool operator==(const PoolScoreboardState&) const = default;
};

struct InGameDisplayState {
  Node* notificationObj = nullptr;
  notificationScript* notifScriptComp = nullptr;
  Node* okBtnObj = nullptr;
  RectTransform* okBtnParentRectTrans = nullptr;
  RectTransform* leftSideBtnsParentRectTrans = nullptr;
  Node* placeCueBtnObj = nullptr;
  Node* spinBtnObj = nullptr;
  Node* cameraBtnObj = nullptr;
  // Shown while the last shot can be replayed, and in practice while a stroke can be undone.
  Node* replayBtnObj = nullptr;
  Node* undoBtnObj = nullptr;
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
  Node* poolScoreboardObj = nullptr;
  std::array<PoolScoreboardSide, 2> poolScoreboardSides{};
  // Nine-ball's balls left, from the ball on.
  std::array<Image*, 9> poolScoreboardNineBalls{};
  PoolScoreboardState poolScoreboardShown;
};

}  // namespace baize
