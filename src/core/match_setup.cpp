// Match set-up: the menu choices that shape a match and the count of racks won.
#include <algorithm>

#include "core/main_script.h"
#include "platform/scene/node.h"

namespace baize {

void mainScript::setModeType(int val) {
  modeType = static_cast<MODE_TYPE>(val);
  const bool againstCpu = modeType == MODE_TYPE::SINGLE_PLAYER;
  if (indivisualControlBtnObj) indivisualControlBtnObj->setActive(!againstCpu);
  if (enterNameSkillGroup) enterNameSkillGroup->setActive(againstCpu);
}

void mainScript::setSnookerRedsCount(int val) { snookerRedsSelected = val; }

void mainScript::calculateRacks() {
  racksPlayed += 1;
  playersRackWonArray[toInt(gameWinner)] += 1;
  const int racksOfMatch = racksToPlay[std::clamp(racksSelected, 0, static_cast<int>(racksToPlay.size()) - 1)];
  if (playersRackWonArray[toInt(gameWinner)] > racksOfMatch / 2) racksPlayed = racksOfMatch;
}

}  // namespace baize
