// Where the rules, the aim and the computer find balls in `ballsArray`, what snooker's ball-on
// values mean, and the two small questions they all ask: is a ball on the table, who plays next.
#pragma once

#include "core/game_types.h"
#include "platform/scene/node.h"

namespace baize {

// The 8 by number, the 8 and the 9 by index (ball number - 1); each pool group holds seven balls.
inline constexpr int kEightBallNumber = 8;
inline constexpr int kEightBallIndex = 7;
inline constexpr int kNineBallIndex = 8;
inline constexpr int kGroupSize = 7;
// The first ball index of each pool group: solids 0..6, stripes 8..14.
inline constexpr int kSolidsFirstIndex = 0;
inline constexpr int kStripesFirstIndex = 8;
// UK eight-ball's ball pictures: the red group (solids), the yellow group (stripes) and the black.
inline constexpr int kUkRedPicture = 15;
inline constexpr int kUkYellowPicture = 16;
inline constexpr int kUkBlackPicture = 21;
// Snooker: the first colour (yellow) by index, a colour's index is its value + the offset (its
// number one more), and the ball on after a red is any colour.
inline constexpr int kFirstColourIndex = 15;
inline constexpr int kSnookerColourOffset = 13;
inline constexpr int kSnookerAnyColour = 99;
// Freezing or freeing every ball spares this one: none.
inline constexpr int kNoBall = 99;

// The value of the snooker colour numbered `ballNumber` (16, the yellow, is worth 2; 21, the black, 7).
constexpr int colourValueOf(int ballNumber) { return ballNumber - kSnookerColourOffset - 1; }

// A ball still in play: its object is active (a potted ball's is not).
inline bool onTable(const Node* ball) { return ball && ball->activeSelf(); }

// The group of a pool ball other than the 8: 1 to 7 solids, 9 to 15 stripes.
inline BALLS groupOf(int ballNumber) { return ballNumber < kEightBallNumber ? BALLS::SOLID : BALLS::STRIPES; }

// The other side of the table.
inline TURN otherPlayer(TURN turn) { return turn == TURN::PLAYER_1 ? TURN::PLAYER_2 : TURN::PLAYER_1; }

}  // namespace baize
