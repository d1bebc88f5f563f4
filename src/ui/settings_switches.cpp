// The settings screen's switches: each writes its setting, which other behaviours read, and shows
// the setting's state whenever the screen opens.
#include <string>

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/toggle.h"

namespace baize {

namespace {

// Each switch of the settings screen and the setting it shows.
struct Switch {
  const char* path;
  bool& setting;
};

}  // namespace

void mainScript::showSwitchStates() {
  const Switch switches[] = {
      {"BG/Group1/DiamondsToggle", diamondsEnabled},   {"BG/Group1/RoomToggle", roomEnabled},
      {"BG/Group2/SoundToggle", soundEnabled},         {"BG/Group3/RedGuideToggle", redGuideEnabled},
      {"BG/Group3/PinchZoomToggle", pinchZoomEnabled}, {"BG/Group3/TopViewToggle", dontGoToTopBallInHand},
      {"BG/Group3/TapToAimToggle", tapToAimEnabled},   {"BG/Group3/AutoAimToggle", autoAimEnabled},
  };
  for (const Switch& s : switches) {
    Node* node = scene().find(std::string("Canvas/AllParent/Settings/") + s.path);
    if (Toggle* toggle = node ? node->getComponent<Toggle>() : nullptr) toggle->setIsOnWithoutNotify(s.setting);
  }
}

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
