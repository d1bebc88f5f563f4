// The in-game ball display of eight-ball and UK eight-ball: the group the player to move is on,
// cycling through its balls still on the table, or the 8 once the group is cleared. Nine-ball's
// ball on leads the scoreboard's row instead; snooker and the solo games have boards of their own.
#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"

namespace baize {

namespace {

// The last ball index of each group.
constexpr int kSolidsLast = kSolidsFirstIndex + kGroupSize - 1;
constexpr int kStripesLast = kStripesFirstIndex + kGroupSize - 1;

// The next index in first..last, wrapping from last to first.
int nextInGroup(int index, int first, int last) { return index >= last ? first : index + 1; }

}  // namespace

void mainScript::guiBallDisplay8BallInvoke() {
  const BALLS group = ballsAssignment[toInt(currentTurn)];
  if (ballsAssigned && ballsPottedArray[toInt(group)] == kGroupSize) {
    guiBallIntToDisplay = kEightBallIndex;
  } else if (ballsAssigned) {
    const int first = group == BALLS::STRIPES ? kStripesFirstIndex : kSolidsFirstIndex;
    const int last = group == BALLS::STRIPES ? kStripesLast : kSolidsLast;
    if (guiBallIntToDisplay < first || guiBallIntToDisplay > last) guiBallIntToDisplay = first;
    guiBallIntToDisplay = nextInGroup(guiBallIntToDisplay, first, last);
    // Past the balls already potted; the seventh step lands without a look.
    for (int step = 0; step < kGroupSize; ++step) {
      const Node* ball = ballsArray[guiBallIntToDisplay];
      if (onTable(ball)) break;
      guiBallIntToDisplay = nextInGroup(guiBallIntToDisplay, first, last);
    }
  } else {
    guiBallIntToDisplay += 1;
    if (guiBallIntToDisplay == kEightBallIndex) guiBallIntToDisplay = kStripesFirstIndex;
    if (guiBallIntToDisplay > kStripesLast) guiBallIntToDisplay = kSolidsFirstIndex;
  }
  showBallPicture(guiBallIntToDisplay);
}

void mainScript::guiBallDisplayUk8BallInvoke() {
  int picture = kUkRedPicture;
  if (ballsAssigned) {
    const BALLS group = ballsAssignment[toInt(currentTurn)];
    if (ballsPottedArray[toInt(group)] == kGroupSize) {
      picture = kUkBlackPicture;
    } else {
      picture = group == BALLS::SOLID ? kUkRedPicture : kUkYellowPicture;
    }
  } else {
    // Red and yellow take turns each second while the table is open.
    picture += static_cast<int>(engine().time.timeSinceSceneLoad()) % 2;
  }
  showBallPicture(picture);
}

bool mainScript::showsBallDisplay() const {
  return modeType != MODE_TYPE::SOLO && gameMode != GAME_MODE::SNOOKER && gameMode != GAME_MODE::NINE_BALL;
}

void mainScript::showBallPicture(int picture) { setPicture(guiBallDisplayImg, guiBallsTex[picture]); }

}  // namespace baize
