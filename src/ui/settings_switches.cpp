// The settings screen's switches: each writes its setting, which other behaviours read; the switches
// show the settings' states through their field bindings whenever the screen opens.
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/scene/node.h"

namespace baize {

void mainScript::onSoundEnabledToggle(bool val) { soundEnabled = val; }

void mainScript::onDiamondsEnabledToggle(bool val) {
  diamondsEnabled = val;
  if (tableDiamondsObj) tableDiamondsObj->setActive(val);
}

void mainScript::onRoomEnabledToggle(bool val) {
  roomEnabled = val;
  show(tableRoomObj, val);
}

void mainScript::onRedGuideEnabledToggle(bool val) { redGuideEnabled = val; }

void mainScript::onPinchZoomEnabledToggle(bool val) { pinchZoomEnabled = val; }

void mainScript::onDontGoToTopBallInHandToggle(bool val) { dontGoToTopBallInHand = val; }

void mainScript::onTapToAimToggle(bool val) { tapToAimEnabled = val; }

void mainScript::onAutoAimToggle(bool val) { autoAimEnabled = val; }

}  // namespace baize
