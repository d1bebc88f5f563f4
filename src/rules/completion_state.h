// The end of a rack or match: the winner, the over flag and the result screens' elements.
#pragma once

#include <array>
#include <string>

#include "core/engine_types.h"
#include "core/game_types.h"

namespace baize {

struct CompletionState {
  // The rack or match is over; strikes, contacts and pockets are ignored.
  bool bGameOver = false;
  // Winner of the last rack; breaks the next.
  TURN gameWinner = TURN::PLAYER_1;
  // The notice that ended the game ("8 Ball Pocketed"), which the result screen gives as the reason.
  std::string gameOverReason;

  // The two-sided result screen: title, avatars, names, winner marker, stars, rack line, verdict
  // and reason, button captions and pictures.
  Label* gmOverTitleText = nullptr;
  std::array<Node*, 2> gmOverAvatarObjs{};
  std::array<Label*, 2> gmOverNameTexts{};
  Node* gmOverWinnerParentTrans = nullptr;
  Node* gmOverParticleStarLoopObj = nullptr;
  Label* gmOverRackText = nullptr;
  // Who won and why, and the caption over the racks won.
  Label* gmOverVerdictText = nullptr;
  Label* gmOverReasonText = nullptr;
  Node* gmOverRackCaptionObj = nullptr;
  std::array<Label*, 2> gmOverBtnsText{};
  std::array<Image*, 2> gmOverNextAndAgainBtnImgs{};
  // The solo result screen: title, score and best score.
  Label* gmOverSoloTitleText = nullptr;
  Label* gmOverSoloScoreText = nullptr;
  Label* gmOverSoloScoreBestText = nullptr;
};

}  // namespace baize
