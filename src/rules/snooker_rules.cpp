// Snooker's rules: the ball on and its pots during the shot, the first contact, and the end of a
// stroke (points or the penalty, the end of the frame, the colours back on their spots, the next
// ball on), with the scoreboard.
#include <algorithm>
#include <string>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace baize {

namespace {

// The ball on: a red, any colour (after a red), or from 2 to 7 the colour of that value.
constexpr int kRedTarget = 1;
constexpr int kYellowValue = 2;
constexpr int kBlackValue = 7;
// Reds are balls 1 to 15.
constexpr int kLastRed = 15;
// Ball index of the black.
constexpr int kBlackIndex = 20;
// The any-colour target's picture in `guiBallsTex`.
constexpr int kAnyColourPicture = 22;
// A foul costs the shooter this much at least and at most.
constexpr int kMinPenalty = 4;
constexpr int kMaxPenalty = 7;
// Fouls are announced for this many seconds.
constexpr float kNoticeSeconds = 3;

}  // namespace

void mainScript::snookerPocketStep(int ballName) {
  int value = 1;
  bool on = false;
  if (ballName <= kLastRed) {
    snookerRedPottedCount += 1;
    on = snookerTargetBall == kRedTarget;
  } else {
    value = colourValueOf(ballName);
    if (snookerTargetBall == kSnookerAnyColour) {
      on = value == snookerNominatedBall && snookerPointsCurShot == 0;
    } else {
      // A colour is on in the final sequence only: with a red on, even when the last red went
      // down earlier in this shot, every colour is a foul.
      on = snookerRedPottedCount >= snookerRedsSelected && value == snookerTargetBall;
    }
  }
  snookerPointsCurShot += value;
  if (on) {
    ballPottedInThisTurn = true;
    return;
  }
  foulInThisTurn = true;
  showNotification("Foul!\nIllegal Ball Pocketed!", kNoticeSeconds);
}

void mainScript::snookerFirstContact(int ballName) {
  bool legal = false;
  if (ballName <= kLastRed) {
    snookerFirstTouchedBallNum = 1;
    legal = snookerTargetBall == kRedTarget;
  } else {
    const int value = colourValueOf(ballName);
    snookerFirstTouchedBallNum = value;
    const bool anyColour = snookerTargetBall == kSnookerAnyColour || snookerRedPottedCount < snookerRedsSelected;
    legal = anyColour ? snookerTargetBall == kSnookerAnyColour : value == snookerTargetBall;
    // No colour named yet (the strike's sweep found none, or found a red): the colour met first
    // is the one nominated.
    if (snookerNominatedBall < kYellowValue) snookerNominatedBall = value;
  }
  if (legal) return;
  foulInThisTurn = true;
  showNotification("Foul!\nIllegal Ball Hit!", kNoticeSeconds);
}

bool mainScript::judgeSnookerStroke() {
  // Points for a clean stroke, else the penalty to the opponent.
  if (!firstBallTouched) foulInThisTurn = true;
  if (!foulInThisTurn) {
    snookerGiveScorePoints(toInt(currentTurn), snookerPointsCurShot);
  } else if (cueBallPotted || firstBallTouched) {
    int penalty = snookerFirstTouchedBallNum;
    if (ballPottedInThisTurn && snookerPointsCurShot >= penalty) penalty = snookerPointsCurShot;
    snookerGivePenaltyPoints(penalty);
  } else {
    snookerGivePenaltyPoints(snookerNominatedBall);
    alertOptionalTextPrefix = "Missed!\n";
  }

  // The black down with the black on ends the frame on the scores; a tie goes to player 2.
  const Node* black = ballsArray[kBlackIndex];
  if (!onTable(black) && snookerTargetBall == kBlackValue) {
    gameWinner = snookerScoresVal[0] <= snookerScoresVal[1] ? TURN::PLAYER_2 : TURN::PLAYER_1;
    calculateRacks();
    scheduleGameOverWithNotif("Game Completed");
    return true;
  }

  const bool allRedsPotted = snookerRedPottedCount >= snookerRedsSelected;
  if (!allRedsPotted || snookerTargetBall == kSnookerAnyColour) {
    snookerReSpotColorBall(kFirstColourIndex);
  } else if (foulInThisTurn) {
    // In the final sequence a foul brings back the colour on and every higher one that went down.
    snookerReSpotColorBall(snookerTargetBall + kSnookerColourOffset);
  }

  const bool potted = ballPottedInThisTurn;
  const int afterColour = allRedsPotted ? kYellowValue : kRedTarget;
  if (potted) {
    if (snookerTargetBall == kRedTarget) {
      snookerTargetBall = kSnookerAnyColour;
    } else if (snookerTargetBall == kSnookerAnyColour) {
      snookerTargetBall = afterColour;
    } else if (!foulInThisTurn) {
      snookerTargetBall += 1;
    }
  }
  if ((foulInThisTurn || !potted) && snookerTargetBall == kSnookerAnyColour) snookerTargetBall = afterColour;
  // A colour's picture is at its ball number.
  const int picture =
      snookerTargetBall == kSnookerAnyColour ? kAnyColourPicture : snookerTargetBall + kSnookerColourOffset + 1;
  setPicture(igSnookerBallDisplayImg, guiBallsTex[picture]);
  snookerNominatedBall = 1;
  return false;
}

void mainScript::snookerGiveScorePoints(int toPlayer, int val) {
  if (toPlayer < 0 || toPlayer > 1) return;
  snookerScoresVal[toPlayer] += val;
  if (Label* score = snookerScoresText[toPlayer]) score->text = std::to_string(snookerScoresVal[toPlayer]);
}

void mainScript::snookerGivePenaltyPoints(int val) {
  snookerGiveScorePoints(toInt(otherPlayer(currentTurn)), std::clamp(val, kMinPenalty, kMaxPenalty));
}

}  // namespace baize
