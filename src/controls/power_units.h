// What the power controls share: the fill's scale, the power display's text and the help hands' phase.
#pragma once

#include <string>

#include "core/extension_methods.h"

namespace baize {

// The set-power fill and the power display are full at a power of 0.7.
inline constexpr float kSetPowerFillPerPower = 1.428f;

// The power display's text for `power`: its integer percent of 0.7, so 0.7 shows as "99%" and 1.0
// as "142%".
inline std::string powerPercentText(float power) {
  return std::to_string(static_cast<int>(power * kSetPowerFillPerPower * 100)) + "%";
}

// The help hands' phase at `gameTime` seconds: a triangle wave between −0.5 and 1 with a period of
// about 2.14 s; the hand shows while it is above 0.
inline float helpHandPhase(double gameTime) { return pingPong(static_cast<float>(gameTime) * 1.4f, 1.5f) - 0.5f; }

}  // namespace baize
