// The scoreboard of the pool matches (eight-ball, nine-ball, UK eight-ball): a slim bar at the top
// of the game view with each player's avatar and name, the turn, the group with its potted balls
// dimmed (in nine-ball the balls left in order), the racks won in a longer match and UK
// eight-ball's two visits. It is drawn again only when something it shows has changed.
#include <glm/vec4.hpp>
#include <string>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/scene/scene.h"

namespace baize {

namespace {

constexpr const char* kBoard = "Canvas/AllParent/InGame/PoolScoreboard";
// A ball still on the table shows in full, a potted one faintly; a rack won lights its pip.
constexpr glm::vec4 kOnTable{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kPotted{1.0f, 1.0f, 1.0f, 0.25f};
constexpr glm::vec4 kRackWon{0.949f, 0.698f, 0.2f, 1.0f};
constexpr glm::vec4 kRackToWin{1.0f, 1.0f, 1.0f, 0.25f};

template <class T>
T* componentAt(Scene& scene, const std::string& path) {
  Node* node = scene.find(std::string(kBoard) + "/" + path);
  return node ? node->getComponent<T>() : nullptr;
}

bool poolMatch(GAME_MODE mode, MODE_TYPE type) {
  return type != MODE_TYPE::SOLO &&
         (mode == GAME_MODE::EIGHT_BALL || mode == GAME_MODE::NINE_BALL || mode == GAME_MODE::UK_EIGHT_BALL);
}

void setColour(Image* image, glm::vec4 colour) {
  if (image) image->color = colour;
}

}  // namespace

void mainScript::findPoolScoreboardObjects() {
  Scene& s = scene();
  poolScoreboardObj = s.find(kBoard);
  const std::string board = std::string(kBoard) + "/";
  for (int p = 0; p < 2; ++p) {
    const std::string side = "Player" + std::to_string(p + 1) + "/";
    PoolScoreboardSide& shown = poolScoreboardSides[p];
    shown.turnMarker = s.find(board + side + "Turn");
    shown.avatar = componentAt<Image>(s, side + "Avatar/Img");
    shown.name = componentAt<Label>(s, side + "Name");
    shown.openTable = s.find(board + side + "Open");
    shown.twoVisits = s.find(board + "TwoVisits" + std::to_string(p + 1));
    for (std::size_t k = 0; k < shown.rackPips.size(); ++k) {
      shown.rackPips[k] = componentAt<Image>(s, side + "Racks/Pip" + std::to_string(k));
    }
    for (std::size_t k = 0; k < shown.groupBalls.size(); ++k) {
      shown.groupBalls[k] = componentAt<Image>(s, side + "Balls/" + std::to_string(k));
    }
  }
  for (std::size_t k = 0; k < poolScoreboardNineBalls.size(); ++k) {
    poolScoreboardNineBalls[k] = componentAt<Image>(s, "NineBalls/" + std::to_string(k));
  }
}

PoolScoreboardState mainScript::poolScoreboardState() const {
  PoolScoreboardState state;
  state.shown = poolMatch(gameMode, modeType);
  if (!state.shown) return state;
  state.gameMode = gameMode;
  state.turn = currentTurn;
  state.names = playerNames;
  state.avatars = chosenAvatar;
  // Best of 3 is won with 2 racks, best of 5 with 3; a single rack needs no count.
  state.racksToWin = racksSelected > 0 ? racksToPlay[racksSelected] / 2 + 1 : 0;
  state.racksWon = playersRackWonArray;
  state.groupsAssigned = ballsAssigned;
  state.groups = ballsAssignment;
  for (int p = 0; p < 2; ++p) state.groupsCleared[p] = ballsPottedArray[toInt(ballsAssignment[p])] == kGroupSize;
  state.twoVisits = gameMode == GAME_MODE::UK_EIGHT_BALL && UK8BallFreeShotOn;
  for (int i = 0; i < TOTAL_POOL_BALLS_COUNT; ++i) {
    if (onTable(ballsArray[i])) state.ballsOnTable |= 1u << i;
  }
  return state;
}

void mainScript::poolScoreboardUpdate() {
  const PoolScoreboardState state = poolScoreboardState();
  if (state == poolScoreboardShown) return;
  poolScoreboardShown = state;
  show(poolScoreboardObj, state.shown);
  if (!state.shown) return;

  const bool uk = state.gameMode == GAME_MODE::UK_EIGHT_BALL;
  const bool nineBall = state.gameMode == GAME_MODE::NINE_BALL;
  const auto onTableAt = [&](int index) { return ((state.ballsOnTable >> index) & 1u) != 0; };
  for (int p = 0; p < 2; ++p) {
    PoolScoreboardSide& side = poolScoreboardSides[p];
    show(side.turnMarker, toInt(state.turn) == p);
    setText(side.name, state.names[p]);
    if (state.avatars[p] >= 0 && state.avatars[p] < static_cast<int>(avatarTexArray.size())) {
      setPicture(side.avatar, avatarTexArray[state.avatars[p]]);
    }
    for (int k = 0; k < static_cast<int>(side.rackPips.size()); ++k) {
      show(side.rackPips[k], k < state.racksToWin);
      setColour(side.rackPips[k], k < state.racksWon[p] ? kRackWon : kRackToWin);
    }
    show(side.twoVisits, state.twoVisits && toInt(state.turn) == p);

    // The group's seven balls, then the 8 once they are all down; an open table says so.
    const bool groups = !nineBall && state.groupsAssigned;
    show(side.openTable, !nineBall && !state.groupsAssigned);
    const bool stripes = state.groups[p] == BALLS::STRIPES;
    for (int k = 0; k < static_cast<int>(side.groupBalls.size()); ++k) {
      Image* slot = side.groupBalls[k];
      const bool eight = k == kGroupSize;
      show(slot, groups && (!eight || state.groupsCleared[p]));
      if (!groups) continue;
      const int index = eight ? kEightBallIndex : (stripes ? kStripesFirstIndex : kSolidsFirstIndex) + k;
      int picture = index;
      if (uk) picture = eight ? kUkBlackPicture : stripes ? kUkYellowPicture : kUkRedPicture;
      setPicture(slot, guiBallsTex[picture]);
      setColour(slot, onTableAt(index) ? kOnTable : kPotted);
    }
  }

  // Nine-ball: the balls still on the table from the lowest, which is the ball on.
  std::size_t slot = 0;
  for (int index = 0; nineBall && index <= kNineBallIndex; ++index) {
    if (!onTableAt(index)) continue;
    Image* shown = poolScoreboardNineBalls[slot++];
    setPicture(shown, guiBallsTex[index]);
    show(shown, true);
  }
  for (; slot < poolScoreboardNineBalls.size(); ++slot) show(poolScoreboardNineBalls[slot], false);
}

}  // namespace baize
