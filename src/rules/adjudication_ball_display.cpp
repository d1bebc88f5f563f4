// The in-game ball display of eight-ball and UK eight-ball: the group the player to move is on,
// cycling through its balls still on the table, or the 8 once the group is cleared.
#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"

namespace baize {

namespace {

// Ball indices of each group: solids 0..6, stripes 8..14.
constexpr int kSolidsFirst = 0;
constexpr int kSolidsLast = 6;
constexpr int kStripesFirst = 8;
constexpr int kStripesLast = 14;
// UK eight-ball's pictures: the red, the yellow and the black.
constexpr int kRedPicture = 15;
constexpr int kYellowPicture = 16;
constexpr int kBlackPicture = 21;

// The next index in first..last, wrapping from last to first.
int nextInGroup(int index, int first, int last) { return index >= last ? first : index + 1; }

}  // namespace

void mainScript::guiBallDisplay8BallInvoke() {
  const BALLS group = ballsAssignment[toInt(currentTurn)];
  if (ballsAssigned && ballsPottedArray[toInt(group)] == kGroupSize) {
    guiBallIntToDisplay = kEightBallIndex;
  } else if (ballsAssigned) {
    const int first = group == BALLS::STRIPES ? kStripesFirst : kSolidsFirst;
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
    if (guiBallIntToDisplay == kEightBallIndex) guiBallIntToDisplay = kStripesFirst;
    if (guiBallIntToDisplay > kStripesLast) guiBallIntToDisplay = kSolidsFirst;
  }
  showBallPicture(guiBallIntToDisplay);
}

void mainScript::guiBallDisplayUk8BallInvoke() {
  int picture = kRedPicture;
  if (ballsAssigned) {
    const BALLS group = ballsAssignment[toInt(currentTurn)];
    if (ballsPottedArray[toInt(group)] == kGroupSize) {
      picture = kBlackPicture;
    } else {
      picture = group == BALLS::SOLID ? kRedPicture : kYellowPicture;
    }
  } else {
    // Red and yellow take turns each second while the table is open.
    picture += static_cast<int>(engine().time.timeSinceSceneLoad()) % 2;
  }
  showBallPicture(picture);
}

void mainScript::showBallPicture(int picture) { setPicture(guiBallDisplayImg, guiBallsTex[picture]); }

}  // namespace baize
