// The menu screens' elements and choices: name fields, avatars, rack and level markers, cue and
// control choice, the rules tabs and the titles found by path at start.
#pragma once

#include <array>

#include "core/engine_types.h"

namespace baize {

// The static fields of `MenuState`, with their values before the first game.
struct MenuStateStatics {
  std::array<int, 2> chosenAvatar{0, 0};
};

struct MenuState {
  // The two players' name fields, their error markers and avatars.
  std::array<InputField*, 2> enterNamePlayerTexts{};
  std::array<Node*, 2> enterNamePlayerTextErrors{};
  std::array<Image*, 2> enterNameAvatars{};
  // The markers of the rack choice and the CPU level.
  Node* rackSelectedObjTrans = nullptr;
  Node* aiLevelSelectedObjTrans = nullptr;
  // The button for each player's control choice and the CPU-level group.
  Node* indivisualControlBtnObj = nullptr;
  Node* enterNameSkillGroup = nullptr;
  // The solo name screen: avatar, name field, error marker, title.
  Image* enterSoloNameAvatarImg = nullptr;
  InputField* enterSoloNamePlayerText = nullptr;
  Node* enterSoloNamePlayerError = nullptr;
  Label* enterSoloNameTitle = nullptr;
  // The cue choice: title, the six buttons and the marker.
  Label* selectCueTitleText = nullptr;
  std::array<Node*, 6> selectCueBtnObjsTrans{};
  Node* selectCueSelectedObjTrans = nullptr;
  // The rules screen's pages, tab buttons and tab marker.
  std::array<Node*, 6> rulesGroupsArray{};
  std::array<Node*, 6> rulesTabBtnsTransArray{};
  Node* rulesSelectedTabArrowTrans = nullptr;
  // The control selection screen's buttons and marker.
  std::array<Node*, 3> selControlBtnsTransArr{};
  Node* selControlSelectedTrans = nullptr;
  // A watched game's part of the name screen, the players' own columns it stands in for, and per
  // computer player its level marker, avatar and name.
  Node* enterNameWatchGroup = nullptr;
  std::array<Node*, 2> enterNamePlayerGroups{};
  std::array<Node*, 2> watchLevelSelectedObjTrans{};
  std::array<Image*, 2> watchAvatarImgs{};
  std::array<Label*, 2> watchNameTexts{};
  // Titles of the opponent choice and the avatar choice.
  Label* modeTypeTitleText = nullptr;
  Label* selectAvatarTitleText = nullptr;

 private:
  static inline MenuStateStatics statics_{};

 public:
  // Each player's avatar picture, 0..10.
  static inline std::array<int, 2>& chosenAvatar = statics_.chosenAvatar;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = MenuStateStatics{}; }
};

}  // namespace baize
