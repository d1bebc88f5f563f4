// The name tables of the controller and the argument conversions of its bindings.
#include "core/operations.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "core/main_script.h"

namespace baize {

namespace {

// A binding's argument as the operation's parameter type, or nothing when it does not fit.
// Numbers convert between int and float; texts and flags only from their own kind.
template <class P>
const P* argumentAs(const OperationArgument& argument, P& storage) {
  // The branches are chosen while compiling, so each parameter type keeps just its own. When the
  // kinds match, the result points into the argument itself and storage is left unused, so the
  // pointer must not outlive the argument.
  if constexpr (std::is_same_v<P, std::string>) {
    // std::get_if gives null when the argument holds another kind. A number bound to an operation
    // that wants text is therefore refused, not turned into text.
    return std::get_if<std::string>(&argument);
  } else if constexpr (std::is_same_v<P, bool>) {
    // Flags are equally strict: a binding that carries the number 1 does not pass for true, and
    // the operation is not called.
    return std::get_if<bool>(&argument);
  } else if constexpr (std::is_same_v<P, int>) {
    if (const int* i = std::get_if<int>(&argument)) return i;
    return nullptr;
  } else {
    // Text, flag and int are dealt with above, so float is the one type left. An operation with
    // any other parameter, an enum for instance, stops the build at its line in the table. That is
    // why setGameMode and setModeType take an int and do the cast themselves.
    static_assert(std::is_same_v<P, float>);
    if (const float* f = std::get_if<float>(&argument)) return f;
    if (const int* i = std::get_if<int>(&argument)) {
      // An int argument has no float to point at, so the converted number goes into the caller's
      // storage: 3 is written as 3.0f. A local variable here would be gone by the time the caller
      // reads through the pointer.
      storage = static_cast<float>(*i);
      return &storage;
    }
    return nullptr;
  }
}

// The parameter type A is worked out from the operation's signature, and the overload below takes
// over when there is no parameter. True means that the call was made, not that it had an effect:
// setModeType given a kind out of range logs a warning and returns, and the result here is still
// true.
template <class A>
bool run(mainScript& controller, void (mainScript::*operation)(A), const OperationArgument& argument) {
  using P = std::remove_cvref_t<A>;
  // P is the parameter type without const or reference, so an operation taking const std::string&
  // works with a plain std::string here. The variable has to live in this function, because value
  // may point to it until the operation has returned.
  P storage{};
  const P* value = argumentAs<P>(argument, storage);
  // This must come before the call, which reads through the pointer. An argument of the wrong kind
  // ends here with the controller untouched, and the caller learns of it from the false.
  if (!value) return false;
  (controller.*operation)(*value);
  return true;
}

// Operations without a parameter ignore whatever argument the binding carries.
bool run(mainScript& controller, void (mainScript::*operation)(), const OperationArgument&) {
  (controller.*operation)();
  // There is no argument to convert, so this overload has no way to fail and the result is true
  // whatever the binding holds.
  return true;
}

// The operation is a template argument and not a function argument, so each one gets a function of
// its own, all with the same signature. That is how doToss, which takes nothing, and setGameMode,
// which takes an int, can stand in one table. The operation has to be a non-static member
// returning void with at most one parameter, and its name must not be overloaded, since the
// compiler could not tell which one is meant.
template <auto Operation>
bool call(mainScript& controller, const OperationArgument& argument) {
  return run(controller, Operation, argument);
}

// Brings a field's type down to one that FieldValue can hold. A new field whose type fits none of
// the branches fails to compile at its entry in kFields, not while the game runs.
template <class T>
FieldValue asFieldValue(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    // An enum field is handed out as its number, so a reader of fields needs to know nothing of
    // the controller's enum types.
    return toInt(value);
  } else if constexpr (std::is_same_v<T, double>) {
    // The cast makes the loss of precision explicit. A float holds whole numbers exactly only up
    // to 16777216, so a double of 16777217 would be read as 16777216.
    return static_cast<float>(value);
  } else {
    return value;
  }
}

// Reads an instance field; a static field is read by a small function of its own.
template <auto Field>
FieldValue read(const mainScript& controller) {
  // This works through a pointer to member, which exists for instance fields alone. The address of
  // a static field is an ordinary pointer and would not compile here, which is why most entries of
  // kFields are small lambdas. The controller is const, so reading a field cannot change it.
  return asFieldValue(controller.*Field);
}

// One row of either table. Entry must accept nullptr, because find returns that when no row has
// the name.
template <class Entry>
struct Named {
  // A view of a string literal, which lasts as long as the program. names relies on this when it
  // gives the views to its callers, so a name built at run time must not be put here.
  std::string_view name;
  Entry entry;
};

// Operations reachable by name. Add each one here as it is built.
constexpr auto kOperations = std::to_array<Named<OperationEntry>>({
    {"MoreGames", &call<&mainScript::MoreGames>},
    {"activateBalls", &call<&mainScript::activateBalls>},
    {"aiAnimateCue", &call<&mainScript::aiAnimateCue>},
    {"aiCueAnimStart", &call<&mainScript::aiCueAnimStart>},
    {"aiJustHitTargetBall", &call<&mainScript::aiJustHitTargetBall>},
    {"aiModeBasedCall", &call<&mainScript::aiModeBasedCall>},
    {"aiPlaceBall", &call<&mainScript::aiPlaceBall>},
    {"aiPlaceBallNextStep", &call<&mainScript::aiPlaceBallNextStep>},
    {"aiReboundShot", &call<&mainScript::aiReboundShot>},
    {"aiReboundTurningInvoke", &call<&mainScript::aiReboundTurningInvoke>},
    {"aiSetAngle", &call<&mainScript::aiSetAngle>},
    {"aiShoot", &call<&mainScript::aiShoot>},
    {"aiStart", &call<&mainScript::aiStart>},
    {"aiStepEightBall", &call<&mainScript::aiStepEightBall>},
    {"aiStepForBestBall", &call<&mainScript::aiStepForBestBall>},
    {"aiStepForTargetBallOnly", &call<&mainScript::aiStepForTargetBallOnly>},
    {"aiStepNineBall", &call<&mainScript::aiStepNineBall>},
    {"aiStepSnooker", &call<&mainScript::aiStepSnooker>},
    {"aiTarget8Ball", &call<&mainScript::aiTarget8Ball>},
    {"applyPlayerNamesInputData", &call<&mainScript::applyPlayerNamesInputData>},
    {"askCloseGame", &call<&mainScript::askCloseGame>},
    {"askQuitGame", &call<&mainScript::askQuitGame>},
    {"askResetGame", &call<&mainScript::askResetGame>},
    {"askResetStats", &call<&mainScript::askResetStats>},
    {"askRestartGame", &call<&mainScript::askRestartGame>},
    {"backButtonFunctions", &call<&mainScript::backButtonFunctions>},
    {"blurGameView", &call<&mainScript::blurGameView>},
    {"calculateRacks", &call<&mainScript::calculateRacks>},
    {"callbackCloseGame", &call<&mainScript::callbackCloseGame>},
    {"callbackQuit", &call<&mainScript::callbackQuit>},
    {"callbackResetGame", &call<&mainScript::callbackResetGame>},
    {"callbackResetStats", &call<&mainScript::callbackResetStats>},
    {"callbackRestart", &call<&mainScript::callbackRestart>},
    {"changeTableTexture", &call<&mainScript::changeTableTexture>},
    {"checkFirstLegalBallTouch", &call<&mainScript::checkFirstLegalBallTouch>},
    {"checkNineBallPlacementCollision", &call<&mainScript::checkNineBallPlacementCollision>},
    {"doAutoTarget", &call<&mainScript::doAutoTarget>},
    {"doThisAfterAnim", &call<&mainScript::doThisAfterAnim>},
    {"doToss", &call<&mainScript::doToss>},
    {"gameCenterInit", &call<&mainScript::gameCenterInit>},
    {"gameCompleteEvent", &call<&mainScript::gameCompleteEvent>},
    {"gameStartAfterToss", &call<&mainScript::gameStartAfterToss>},
    {"gcSubmitAchievement", &call<&mainScript::gcSubmitAchievement>},
    {"gcSubmitScore", &call<&mainScript::gcSubmitScore>},
    {"goToBallInHand", &call<&mainScript::goToBallInHand>},
    {"goToIndivisualControlSelection", &call<&mainScript::goToIndivisualControlSelection>},
    {"goToSelectAvatar", &call<&mainScript::goToSelectAvatar>},
    {"goToSelectCue", &call<&mainScript::goToSelectCue>},
    {"goToSettings", &call<&mainScript::goToSettings>},
    {"guiBallDisplay8BallInvoke", &call<&mainScript::guiBallDisplay8BallInvoke>},
    {"guiBallDisplayUk8BallInvoke", &call<&mainScript::guiBallDisplayUk8BallInvoke>},
    {"hideBottomBlinkingText", &call<&mainScript::hideBottomBlinkingText>},
    {"hitTheBall", &call<&mainScript::hitTheBall>},
    {"holesSoundTriggerOnEnter", &call<&mainScript::holesSoundTriggerOnEnter>},
    {"holesTriggerOnEnter", &call<&mainScript::holesTriggerOnEnter>},
    {"limitBallInHand", &call<&mainScript::limitBallInHand>},
    {"loadSavedData", &call<&mainScript::loadSavedData>},
    {"loadSavedStats", &call<&mainScript::loadSavedStats>},
    {"matrixBallNumBtnPointerDown", &call<&mainScript::matrixBallNumBtnPointerDown>},
    {"matrixBallNumBtnPointerUp", &call<&mainScript::matrixBallNumBtnPointerUp>},
    {"messageBoxOnCancel", &call<&mainScript::messageBoxOnCancel>},
    {"messageBoxOnYes", &call<&mainScript::messageBoxOnYes>},
    {"onAiLevelSelected", &call<&mainScript::onAiLevelSelected>},
    {"onAutoAimToggle", &call<&mainScript::onAutoAimToggle>},
    {"onAvatarSelected", &call<&mainScript::onAvatarSelected>},
    {"onBallStand", &call<&mainScript::onBallStand>},
    {"onClickCameraBtn", &call<&mainScript::onClickCameraBtn>},
    {"onClickControlSelection", &call<&mainScript::onClickControlSelection>},
    {"onClickGuideSelection", &call<&mainScript::onClickGuideSelection>},
    {"onClickGuideSelectionPrevious", &call<&mainScript::onClickGuideSelectionPrevious>},
    {"onClickHandModeSelect", &call<&mainScript::onClickHandModeSelect>},
    {"onClickHighScoresBtn", &call<&mainScript::onClickHighScoresBtn>},
    {"onClickPauseRulesBtn", &call<&mainScript::onClickPauseRulesBtn>},
    {"onClickPauseSelectCueBtn", &call<&mainScript::onClickPauseSelectCueBtn>},
    {"onClickPlaceCueOkBtn", &call<&mainScript::onClickPlaceCueOkBtn>},
    {"onClickPlayAgainBtn", &call<&mainScript::onClickPlayAgainBtn>},
    {"onClickReplaceCueBtn", &call<&mainScript::onClickReplaceCueBtn>},
    {"onClickReplayBtn", &call<&mainScript::onClickReplayBtn>},
    {"onClickSelControlBtns", &call<&mainScript::onClickSelControlBtns>},
    {"onClickSelControlContinue", &call<&mainScript::onClickSelControlContinue>},
    {"onClickSpinBtn", &call<&mainScript::onClickSpinBtn>},
    {"onClickStartGameBtn", &call<&mainScript::onClickStartGameBtn>},
    {"onClickSubmitScoreBtn", &call<&mainScript::onClickSubmitScoreBtn>},
    {"onClickTableSelection", &call<&mainScript::onClickTableSelection>},
    {"onClickTableSelectionPrevious", &call<&mainScript::onClickTableSelectionPrevious>},
    {"onClickUndoBtn", &call<&mainScript::onClickUndoBtn>},
    {"onCueSelected", &call<&mainScript::onCueSelected>},
    {"onDiamondsEnabledToggle", &call<&mainScript::onDiamondsEnabledToggle>},
    {"onRoomEnabledToggle", &call<&mainScript::onRoomEnabledToggle>},
    {"onDontGoToTopBallInHandToggle", &call<&mainScript::onDontGoToTopBallInHandToggle>},
    {"onMusicSliderInGameValueChange", &call<&mainScript::onMusicSliderInGameValueChange>},
    {"onMusicSliderValueChange", &call<&mainScript::onMusicSliderValueChange>},
    {"onPinchZoomEnabledToggle", &call<&mainScript::onPinchZoomEnabledToggle>},
    {"onPlayerNameInputChange1", &call<&mainScript::onPlayerNameInputChange1>},
    {"onPlayerNameInputChange2", &call<&mainScript::onPlayerNameInputChange2>},
    {"onPlayerSoloNameInputChange", &call<&mainScript::onPlayerSoloNameInputChange>},
    {"onRackSelected", &call<&mainScript::onRackSelected>},
    {"onRedGuideEnabledToggle", &call<&mainScript::onRedGuideEnabledToggle>},
    {"onSensitivitySliderValueChange", &call<&mainScript::onSensitivitySliderValueChange>},
    {"onSoundEnabledToggle", &call<&mainScript::onSoundEnabledToggle>},
    {"onTapToAimToggle", &call<&mainScript::onTapToAimToggle>},
    {"onWatchLevelSelected", &call<&mainScript::onWatchLevelSelected>},
    {"pauseGameFunction", &call<&mainScript::pauseGameFunction>},
    {"pauseUnpauseGame", &call<&mainScript::pauseUnpauseGame>},
    {"playBallHitSound", &call<&mainScript::playBallHitSound>},
    {"playButtonClickSound", &call<&mainScript::playButtonClickSound>},
    {"playGameWinSoundInvoke", &call<&mainScript::playGameWinSoundInvoke>},
    {"powerFlickOnPointerDown", &call<&mainScript::powerFlickOnPointerDown>},
    {"powerFlickOnPointerUp", &call<&mainScript::powerFlickOnPointerUp>},
    {"powerMeterPowerFlickUpdate", &call<&mainScript::powerMeterPowerFlickUpdate>},
    {"powerMeterUpdateDragCue", &call<&mainScript::powerMeterUpdateDragCue>},
    {"quitToMainMenu", &call<&mainScript::quitToMainMenu>},
    {"replaceAllBalls", &call<&mainScript::replaceAllBalls>},
    {"resetCueAndCamDirection", &call<&mainScript::resetCueAndCamDirection>},
    {"resetCueBallToStart", &call<&mainScript::resetCueBallToStart>},
    {"resetSpinControl", &call<&mainScript::resetSpinControl>},
    {"saveCommonStats", &call<&mainScript::saveCommonStats>},
    {"savePlayersData", &call<&mainScript::savePlayersData>},
    {"saveSelectedCue", &call<&mainScript::saveSelectedCue>},
    {"saveSettings", &call<&mainScript::saveSettings>},
    {"scheduleGameOverWithNotif", &call<&mainScript::scheduleGameOverWithNotif>},
    {"setCueBallNonKinematicInvoke", &call<&mainScript::setCueBallNonKinematicInvoke>},
    {"setGameMode", &call<&mainScript::setGameMode>},
    {"setGuideColorRed", &call<&mainScript::setGuideColorRed>},
    {"setGuideColorWhite", &call<&mainScript::setGuideColorWhite>},
    {"setInitialStrikePower", &call<&mainScript::setInitialStrikePower>},
    {"setModeType", &call<&mainScript::setModeType>},
    {"setMusicVol", &call<&mainScript::setMusicVol>},
    {"setPowerOnPointerDown", &call<&mainScript::setPowerOnPointerDown>},
    {"setPowerOnPointerUp", &call<&mainScript::setPowerOnPointerUp>},
    {"setPowerOnStrikeBtn", &call<&mainScript::setPowerOnStrikeBtn>},
    {"setPowerStrikeBtnOnPointerDown", &call<&mainScript::setPowerStrikeBtnOnPointerDown>},
    {"setPowerStrikeBtnOnPointerUp", &call<&mainScript::setPowerStrikeBtnOnPointerUp>},
    {"setSnookerRedsCount", &call<&mainScript::setSnookerRedsCount>},
    {"setStrikePowerVal_PowerFlick", &call<&mainScript::setStrikePowerVal_PowerFlick>},
    {"setStrikePowerVal_SetPower", &call<&mainScript::setStrikePowerVal_SetPower>},
    {"settingsInit", &call<&mainScript::settingsInit>},
    {"showBottomBlinkingText", &call<&mainScript::showBottomBlinkingText>},
    {"showPowerMeter", &call<&mainScript::showPowerMeter>},
    {"showPowerValDisplay", &call<&mainScript::showPowerValDisplay>},
    {"snookerGivePenaltyPoints", &call<&mainScript::snookerGivePenaltyPoints>},
    {"snookerNonKinematicAfterReSpot", &call<&mainScript::snookerNonKinematicAfterReSpot>},
    {"snookerReSpotColorBall", &call<&mainScript::snookerReSpotColorBall>},
    {"soloModesNextRack", &call<&mainScript::soloModesNextRack>},
    {"startGame", &call<&mainScript::startGame>},
    {"startNewGame", &call<&mainScript::startNewGame>},
    {"submitAchievements", &call<&mainScript::submitAchievements>},
    {"switchControls", &call<&mainScript::switchControls>},
    {"switchRulesGroup", &call<&mainScript::switchRulesGroup>},
    {"switchScreen", &call<&mainScript::switchScreen>},
    {"switchSettingsGroup", &call<&mainScript::switchSettingsGroup>},
    {"switchToPrevScreen", &call<&mainScript::switchToPrevScreen>},
    {"updateGuide", &call<&mainScript::updateGuide>},
    {"updateScore", &call<&mainScript::updateScore>},
});

// Fields the text and toggle bindings read: the settings switches and sliders, the pause text
// and the lifetime statistics.
const auto kFields = std::to_array<Named<FieldEntry>>({
    {"autoAimEnabled", [](const mainScript&) { return asFieldValue(mainScript::autoAimEnabled); }},
    {"diamondsEnabled", [](const mainScript&) { return asFieldValue(mainScript::diamondsEnabled); }},
    {"dontGoToTopBallInHand", [](const mainScript&) { return asFieldValue(mainScript::dontGoToTopBallInHand); }},
    {"matrixBestScore", [](const mainScript&) { return asFieldValue(mainScript::matrixBestScore); }},
    {"musicVolMultiplierInGame", &read<&mainScript::musicVolMultiplierInGame>},
    {"musicVolVal", [](const mainScript&) { return asFieldValue(mainScript::musicVolVal); }},
    {"pauseStatsText", [](const mainScript&) { return asFieldValue(mainScript::pauseStatsText); }},
    {"pinchZoomEnabled", [](const mainScript&) { return asFieldValue(mainScript::pinchZoomEnabled); }},
    {"redGuideEnabled", [](const mainScript&) { return asFieldValue(mainScript::redGuideEnabled); }},
    {"roomEnabled", [](const mainScript&) { return asFieldValue(mainScript::roomEnabled); }},
    {"sensitivityValue", &read<&mainScript::sensitivityValue>},
    {"soundEnabled", [](const mainScript&) { return asFieldValue(mainScript::soundEnabled); }},
    {"tapToAimEnabled", [](const mainScript&) { return asFieldValue(mainScript::tapToAimEnabled); }},
    {"totalBallsPocketed", [](const mainScript&) { return asFieldValue(mainScript::totalBallsPocketed); }},
    {"totalGamesPlayedVsCPU", [](const mainScript&) { return asFieldValue(mainScript::totalGamesPlayedVsCPU); }},
    {"totalGamesPlayedVsHuman", [](const mainScript&) { return asFieldValue(mainScript::totalGamesPlayedVsHuman); }},
    {"totalGamesWonVsCPU", [](const mainScript&) { return asFieldValue(mainScript::totalGamesWonVsCPU); }},
    {"totalGamesWonVsHuman", [](const mainScript&) { return asFieldValue(mainScript::totalGamesWonVsHuman); }},
    {"totalTimeFormated", [](const mainScript&) { return asFieldValue(mainScript::totalTimeFormated); }},
    {"ttBestScore", [](const mainScript&) { return asFieldValue(mainScript::ttBestScore); }},
});

// The return type has to be spelled out: the body returns an entry in one place and nullptr in
// another, and a deduced type could not cover both. The decltype is not evaluated; it just yields
// the declared type of the row's entry, which is returned by value.
template <class Table>
auto find(const Table& table, std::string_view name) -> decltype(table[0].entry) {
  // The rows are tried one after another, so the tables need not be sorted, and kOperations is not
  // quite: onRoomEnabledToggle stands ahead of onDontGoToTopBallInHandToggle. A binary search
  // would need that put right first. If a name were entered twice, the earlier row would win and
  // the later one would never be reached.
  for (const auto& named : table) {
    // The whole name has to match, letter case included: "doToss" is found, "dotoss" is not.
    if (named.name == name) return named.entry;
  }
  // An unknown name is not an error here. The caller has to test the result before calling through
  // it.
  return nullptr;
}

// Collects the names into a new vector and leaves the table as it is. The vector belongs to the
// caller, while the characters stay in the table's literals, so the views remain good after the
// return.
template <class Table>
std::vector<std::string_view> names(const Table& table) {
  std::vector<std::string_view> out;
  out.reserve(table.size());
  for (const auto& named : table) out.push_back(named.name);
  // Sorting makes the result independent of the order in which rows were added. The comparison
  // goes by character code, which puts capitals before small letters, so "MoreGames" comes ahead
  // of "activateBalls".
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// The way in by name, which also covers operations that no button triggers, such as aiStart. The
// entry that comes back still needs a controller and an argument, and its own result tells whether
// the argument fitted.
OperationEntry findOperation(std::string_view name) { return find(kOperations, name); }
// Only fields entered in kFields can be read this way. "pauseStatsText" gives a reader, while
// "gameMode", though the controller has it, gives null.
FieldEntry findField(std::string_view name) { return find(kFields, name); }
// The list is built and sorted anew on each call, so a caller that needs it repeatedly does better
// to keep the result.
std::vector<std::string_view> operationNames() { return names(kOperations); }
// Fields and operations are looked up apart: a name from this list means nothing to findOperation
// unless kOperations has it as well.
std::vector<std::string_view> fieldNames() { return names(kFields); }

}  // namespace baize
