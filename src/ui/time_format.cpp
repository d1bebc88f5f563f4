// Durations as the statistics screen shows them and the time-trial clock.
#include <algorithm>
#include <string>

#include "core/main_script.h"

namespace baize {

std::string mainScript::formatTime(int curTime) {
  if (curTime <= 0) return "- -";
  std::string text;
  if (curTime >= 3600) text += std::to_string(curTime / 3600) + "h ";
  if ((curTime / 60) % 60 != 0) text += std::to_string((curTime / 60) % 60) + "m ";
  if (curTime % 60 != 0) text += std::to_string(curTime % 60) + "s";
  return text;
}

std::string mainScript::formatInGameTime(int curTime) {
  // The clock can run a little past zero before the game ends; it never shows negative time.
  curTime = std::max(curTime, 0);
  const int seconds = curTime % 60;
  return std::to_string(curTime / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace baize
