// The name screen's choices: the number of racks and the CPU's level, each with its marker.
#include <string>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace baize {

namespace {

constexpr int kChoices = 3;

// Moves a choice's marker under the button at `path` + `val`; false when `val` is no choice.
bool markChoice(Node* marker, Scene& scene, const std::string& path, int val) {
  if (val < 0 || val >= kChoices) {
    log::warning("no choice " + std::to_string(val) + " at " + path);
    return false;
  }
  Node* button = scene.find(path + std::to_string(val));
  if (marker && button) moveUnderAsFirstChild(*marker, *button);
  return true;
}

}  // namespace

void mainScript::onRackSelected(int val) {
  if (markChoice(rackSelectedObjTrans, scene(), "Canvas/AllParent/EnterName/BG/Group/Rack", val)) racksSelected = val;
}

void mainScript::onAiLevelSelected(int val) {
  if (markChoice(aiLevelSelectedObjTrans, scene(), "Canvas/AllParent/EnterName/BG/Group/ForSinglePlayer/Ai", val)) {
    aiDifficulty = static_cast<AI_DIFFICULTY>(val);
  }
}

}  // namespace baize
