// The controller's creation and its calls by name.
#include "core/main_script.h"

#include "controls/ui_animator_power_meter.h"
#include "core/operations.h"
#include "platform/app/log.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"

namespace baize {

mainScript::mainScript() { resetStatics(); }

// The avatar pictures are static, but their textures belong to this run's engine and its GL
// context: they go with the controller instead of outliving both.
mainScript::~mainScript() { SceneBindingState::resetStatics(); }

void mainScript::resetStatics() {
  MatchState::resetStatics();
  SceneBindingState::resetStatics();
  ShotState::resetStatics();
  NavigationState::resetStatics();
  MenuState::resetStatics();
  SettingsState::resetStatics();
  SavedDataState::resetStatics();
  AudioState::resetStatics();
  messageBoxScript::resetStatics();
  notificationScript::resetStatics();
  uiAnimatorPowerMeter::resetStatics();
}

bool mainScript::hasOperation(std::string_view name) const { return findOperation(name) != nullptr; }

void mainScript::callOperation(std::string_view name, const OperationArgument& argument) {
  const OperationEntry entry = findOperation(name);
  if (!entry) {
    logOnce("mainScript has no operation \"" + std::string(name) + "\"");
    return;
  }
  if (!entry(*this, argument)) {
    logOnce("mainScript operation \"" + std::string(name) + "\" cannot take the argument it was given");
  }
}

bool mainScript::hasField(std::string_view name) const { return findField(name) != nullptr; }

FieldValue mainScript::readField(std::string_view name) const {
  const FieldEntry entry = findField(name);
  if (!entry) {
    logOnce("mainScript has no field \"" + std::string(name) + "\"");
    return {};
  }
  return entry(*this);
}

void mainScript::runInvoked(const std::string& name) { callOperation(name); }

void mainScript::logOnce(const std::string& line) const {
  if (loggedNames_.insert(line).second) log::warning(line);
}

}  // namespace baize
