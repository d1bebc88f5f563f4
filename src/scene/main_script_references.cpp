// `mainScript` as a scene component: each scene piece the controller addresses is a property the
// scene file sets (objects and components by path, layer masks by layer names, pictures by path).
#include <array>
#include <memory>
#include <type_traits>

#include "controls/ui_animator_spin_control.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scene/game_scene.h"
#include "ui/notification_script.h"

namespace baize {

namespace {

using nlohmann::json;
using Builder = ComponentTypeBuilder<mainScript>;

// A component type's name for messages.
template <class T>
std::string componentName() {
  // The requires test is settled at compile time, so a component type without a kTypeName still
  // compiles and only its message becomes less specific. A type that is merely forward-declared
  // here fails the test as well, so include its header to get its real name into errors.
  if constexpr (requires { T::kTypeName; })
    return std::string(T::kTypeName);
  else
    return "component of the kind this field needs";
}

// The object at a path, or the component T on it.
template <class T>
bool resolve(const json& j, PropertyReader& r, T*& out) {
  // Starts as null because a lookup can succeed without yielding an object; the code below then
  // stores a null reference and still reports success.
  Node* node = nullptr;
  // A failed lookup returns before `out` is written, so the caller's pointer keeps its earlier
  // value.
  if (!r.node(j, node)) return false;
  // A Node is the object itself rather than something attached to it, so it is stored directly;
  // every other T is searched for among the object's components.
  if constexpr (std::is_same_v<T, Node>) {
    out = node;
  } else {
    out = node ? node->getComponent<T>() : nullptr;
    // Only an object that was found but lacks the component is an error. By this point `out` is
    // already null, so a failure here does not preserve the old pointer.
    if (node && !out) return r.fail("the object '" + node->path() + "' has no " + componentName<T>());
  }
  return true;
}

// A picture or sprite by resource path, decoded when first drawn (most belong to screens a run
// may never open).
template <class T>
bool resource(const json& j, PropertyReader& r, std::shared_ptr<T>& out) {
  // Checked first because json's get<std::string>() throws on any other kind of value. It also
  // comes before the engine test, so a wrongly typed entry fails even when there is no engine.
  if (!j.is_string()) return r.fail("expected a picture path");
  Engine* engine = r.scene().engine();
  // With no engine there is nothing to load pictures from, so the property is accepted and `out`
  // is left as it was.
  if (!engine) return true;
  // A Texture goes through the resource loader with a deferred launch, which starts no thread and
  // does the work when the result is first asked for. Any other T is requested from the
  // interface's sprites. A null result is stored as it is and does not fail the property.
  if constexpr (std::is_same_v<T, Texture>)
    out = Texture::fromResourceLater(engine->resources, j.get<std::string>(), std::launch::deferred);
  else
    out = engine->ui.sprite(j.get<std::string>());
  return true;
}

// These two overloads let the compiler choose the reader from the field's own type: a raw pointer
// names something in the scene, a shared_ptr names a picture. Single fields and list entries both
// go through them, and an element type matching neither does not compile.
template <class T>
bool readOne(const json& j, PropertyReader& r, T*& out) {
  return resolve<T>(j, r, out);
}
template <class T>
bool readOne(const json& j, PropertyReader& r, std::shared_ptr<T>& out) {
  return resource<T>(j, r, out);
}

// One scene piece of the controller, by the field's type: a pointer, a fixed-length list of
// them, or a layer mask.
template <class Base, class F>
void sceneField(Builder& b, const std::string& name, F Base::*member) {
  // The member pointer is captured by value, so the setter does not depend on this call's
  // parameters. Base is deduced separately from mainScript because the address of an inherited
  // field has the base class's type, and it can still be applied to the controller.
  b.property(name, [member, name](mainScript& c, const json& j, PropertyReader& r) {
    F& field = c.*member;
    // Every int field is read as a layer mask, so an ordinary number declared as int cannot be
    // registered this way.
    if constexpr (std::is_same_v<F, int>) {
      return r.layerMask(j, field);
    } else if constexpr (requires { std::tuple_size<F>::value; }) {
      // The length comes from the field's declaration, as std::array provides it, so resizing the
      // array in the class also changes how many entries the scene file must list.
      constexpr std::size_t n = std::tuple_size<F>::value;
      // The array test has to come first, since size() also answers for objects and plain values.
      // The count must match exactly: for an array of 2, a list of 3 fails with "expected a list
      // of 2 entries".
      if (!j.is_array() || j.size() != n) return r.fail("expected a list of " + std::to_string(n) + " entries");
      // Entries are gathered in a value-initialised local, so a failure partway, say at the third
      // of six, leaves the controller's list unchanged.
      F values{};
      for (std::size_t i = 0; i < n; ++i) {
        if (!readOne(j[i], r, values[i])) return false;
      }
      field = values;
      return true;
    } else {
      // A single reference is written straight into the field, without the temporary that lists
      // use.
      return readOne(j, r, field);
    }
  });
}

}  // namespace

// The member's name is also the property's name, so renaming a field in the class renames the key
// its scene file must use. The macro expects a Builder called `b` in the surrounding scope.
#define BAIZE_SCENE_FIELD(name) sceneField(b, #name, &mainScript::name)

void registerControllerReferences(ComponentRegistry& registry) {
  Builder b = registry.add<mainScript>("mainScript");
  // Balls and the cue-ball assembly.
  BAIZE_SCENE_FIELD(ballsArray);
  // The declared type of each field picks its reader, so changing that type changes the JSON the
  // scene file must supply without any edit to these lines.
  BAIZE_SCENE_FIELD(cueBallParentObj);
  BAIZE_SCENE_FIELD(cueBallParentTrans);
  BAIZE_SCENE_FIELD(cueBallMashParentTrans);
  BAIZE_SCENE_FIELD(cueBallTypesArray);
  // Cast layers.
  BAIZE_SCENE_FIELD(ballsLayerMask);
  BAIZE_SCENE_FIELD(ballLineLayerMask);
  BAIZE_SCENE_FIELD(ballsTouchLayerMask);
  BAIZE_SCENE_FIELD(ballReSpotLayerMask);
  BAIZE_SCENE_FIELD(tableSideLayerMask);
  BAIZE_SCENE_FIELD(boundingBoxLayerMask);
  BAIZE_SCENE_FIELD(cueLayerMask);
  // Aiming guide.
  BAIZE_SCENE_FIELD(guideMainLineTransform);
  BAIZE_SCENE_FIELD(guideMainLineRenderer);
  BAIZE_SCENE_FIELD(guideColRingTransform);
  BAIZE_SCENE_FIELD(guideColRingRenderer);
  BAIZE_SCENE_FIELD(guideDirCueBallTrans);
  BAIZE_SCENE_FIELD(guideDirCueBallScalerTrans);
  BAIZE_SCENE_FIELD(guideDirCueBallRenderer);
  BAIZE_SCENE_FIELD(guideDirTargetTrans);
  BAIZE_SCENE_FIELD(guideDirTargetScalerTrans);
  BAIZE_SCENE_FIELD(guideDirTargetMesh);
  BAIZE_SCENE_FIELD(guideDirTargetRenderer);
  // Camera rig.
  BAIZE_SCENE_FIELD(cameraObjTransform);
  BAIZE_SCENE_FIELD(cameraObjCamera);
  BAIZE_SCENE_FIELD(camParentObjMainMenuTransform);
  BAIZE_SCENE_FIELD(camParentObjInGameTransform);
  BAIZE_SCENE_FIELD(cameraTopParentObjTransform);
  BAIZE_SCENE_FIELD(cameraAiParentObjTransform);
  BAIZE_SCENE_FIELD(cameraFreeViewParentObjTransform);
  BAIZE_SCENE_FIELD(cameraRenderTextureUIObj);
  // Cue.
  BAIZE_SCENE_FIELD(cueParentObjTransform);
  BAIZE_SCENE_FIELD(cueObjectTransform);
  BAIZE_SCENE_FIELD(cueGroupTransform);
  BAIZE_SCENE_FIELD(cueSetPosTransform);
  BAIZE_SCENE_FIELD(cueSetPosHoldingParentTrans);
  BAIZE_SCENE_FIELD(cueSetPosHoldingRotatorTrans);
  BAIZE_SCENE_FIELD(cueHelpHandAnimTrans);
  BAIZE_SCENE_FIELD(cuesObjArray);
  // Ball in hand and the table.
  BAIZE_SCENE_FIELD(ballInHandIndicatorObj);
  BAIZE_SCENE_FIELD(ballInHandIndicatorTrans);
  BAIZE_SCENE_FIELD(ballInHandIndicatorMeshTrans);
  BAIZE_SCENE_FIELD(ballInHandAreaRenderer);
  BAIZE_SCENE_FIELD(ukBallLimit);
  BAIZE_SCENE_FIELD(tableTopBoardRenderer);
  BAIZE_SCENE_FIELD(tableDiamondsObj);
  BAIZE_SCENE_FIELD(tableRoomObj);
  // Sound.
  BAIZE_SCENE_FIELD(musicAudioSource);
  BAIZE_SCENE_FIELD(railHitAudioTransform);
  BAIZE_SCENE_FIELD(railHitAudioComponent);
  // In-game display.
  BAIZE_SCENE_FIELD(notificationObj);
  BAIZE_SCENE_FIELD(notifScriptComp);
  BAIZE_SCENE_FIELD(okBtnObj);
  BAIZE_SCENE_FIELD(okBtnParentRectTrans);
  BAIZE_SCENE_FIELD(leftSideBtnsParentRectTrans);
  BAIZE_SCENE_FIELD(placeCueBtnObj);
  BAIZE_SCENE_FIELD(spinBtnObj);
  BAIZE_SCENE_FIELD(cameraBtnObj);
  BAIZE_SCENE_FIELD(replayBtnObj);
  BAIZE_SCENE_FIELD(undoBtnObj);
  BAIZE_SCENE_FIELD(matrixBallNumBtnObj);
  BAIZE_SCENE_FIELD(powerValDisplayObj);
  BAIZE_SCENE_FIELD(powerValDisplayText);
  BAIZE_SCENE_FIELD(bottomBlinkingTextObj);
  BAIZE_SCENE_FIELD(bottomBlinkingTextText);
  BAIZE_SCENE_FIELD(guiBallDisplayObj);
  BAIZE_SCENE_FIELD(guiBallDisplayImg);
  BAIZE_SCENE_FIELD(guiScoreDisplayText);
  BAIZE_SCENE_FIELD(guiScoreMultiplierText);
  BAIZE_SCENE_FIELD(guiRightSideText);
  BAIZE_SCENE_FIELD(guiRightSideTitleText);
  BAIZE_SCENE_FIELD(matrixBallNumsParent);
  BAIZE_SCENE_FIELD(ttBallsDisplayImgs);
  BAIZE_SCENE_FIELD(matrixBallsDisplayImgs);
  BAIZE_SCENE_FIELD(matrixBallsDisplayTexts);
  BAIZE_SCENE_FIELD(matrixBallNumsRects);
  BAIZE_SCENE_FIELD(igSnookerTextsParent);
  BAIZE_SCENE_FIELD(igSnookerBallDisplayImg);
  BAIZE_SCENE_FIELD(igSnookerTurnIndicator);
  BAIZE_SCENE_FIELD(snookerScoresText);
  BAIZE_SCENE_FIELD(snookerScoresNameText);
  // Power controls.
  BAIZE_SCENE_FIELD(powerMetersParentRectTrans);
  BAIZE_SCENE_FIELD(powerMeterSetPowerObj);
  BAIZE_SCENE_FIELD(setPowerSliderObj);
  BAIZE_SCENE_FIELD(setPowerFillImgComp);
  BAIZE_SCENE_FIELD(powerMeterPowerFlickObj);
  BAIZE_SCENE_FIELD(powerFlickSliderObj);
  BAIZE_SCENE_FIELD(powerFlickFillImgComp);
  BAIZE_SCENE_FIELD(helpHandPowerFlickRectTrans);
  BAIZE_SCENE_FIELD(helpHandDragCueRectTrans);
  // Spin control.
  BAIZE_SCENE_FIELD(spinControlParentObj);
  BAIZE_SCENE_FIELD(spinControlGroupRectTrans);
  BAIZE_SCENE_FIELD(spinControlGroupAnimScript);
  BAIZE_SCENE_FIELD(spinSetThumbRectTrans);
  BAIZE_SCENE_FIELD(spinOkBtnRectTrans);
  BAIZE_SCENE_FIELD(spinThumbInsideBtnRectTrans);
  // Menus.
  BAIZE_SCENE_FIELD(enterNamePlayerTexts);
  BAIZE_SCENE_FIELD(enterNamePlayerTextErrors);
  BAIZE_SCENE_FIELD(enterNameAvatars);
  BAIZE_SCENE_FIELD(rackSelectedObjTrans);
  BAIZE_SCENE_FIELD(aiLevelSelectedObjTrans);
  BAIZE_SCENE_FIELD(indivisualControlBtnObj);
  BAIZE_SCENE_FIELD(enterNameSkillGroup);
  BAIZE_SCENE_FIELD(enterSoloNameAvatarImg);
  BAIZE_SCENE_FIELD(enterSoloNamePlayerText);
  BAIZE_SCENE_FIELD(enterSoloNamePlayerError);
  BAIZE_SCENE_FIELD(enterSoloNameTitle);
  BAIZE_SCENE_FIELD(selectCueTitleText);
  BAIZE_SCENE_FIELD(selectCueBtnObjsTrans);
  BAIZE_SCENE_FIELD(selectCueSelectedObjTrans);
  BAIZE_SCENE_FIELD(rulesGroupsArray);
  BAIZE_SCENE_FIELD(rulesTabBtnsTransArray);
  // Settings.
  BAIZE_SCENE_FIELD(settingsControlImgs);
  BAIZE_SCENE_FIELD(settingsControlTexts);
  BAIZE_SCENE_FIELD(settingsHandModeTexts);
  BAIZE_SCENE_FIELD(settingsHandModesprites);
  BAIZE_SCENE_FIELD(settingsTableText);
  BAIZE_SCENE_FIELD(settingsGuideImg);
  BAIZE_SCENE_FIELD(settingsGuideText);
  BAIZE_SCENE_FIELD(settingsSensitivitySlider);
  BAIZE_SCENE_FIELD(settingsGroupsArray);
  BAIZE_SCENE_FIELD(unselectedButtonTab);
  BAIZE_SCENE_FIELD(selectedButtonTab);
  BAIZE_SCENE_FIELD(guideSelectionTex);
  BAIZE_SCENE_FIELD(controlsTexArray);
  // Game over.
  BAIZE_SCENE_FIELD(gmOverTitleText);
  BAIZE_SCENE_FIELD(gmOverAvatarObjs);
  BAIZE_SCENE_FIELD(gmOverNameTexts);
  BAIZE_SCENE_FIELD(gmOverWinnerParentTrans);
  BAIZE_SCENE_FIELD(gmOverParticleStarLoopObj);
  BAIZE_SCENE_FIELD(gmOverRackText);
  BAIZE_SCENE_FIELD(gmOverVerdictText);
  BAIZE_SCENE_FIELD(gmOverReasonText);
  BAIZE_SCENE_FIELD(gmOverRackCaptionObj);
  BAIZE_SCENE_FIELD(gmOverBtnsText);
  BAIZE_SCENE_FIELD(gmOverNextAndAgainBtnImgs);
  BAIZE_SCENE_FIELD(gmOverSoloTitleText);
  BAIZE_SCENE_FIELD(gmOverSoloScoreText);
  // A new reference needs a line of its own above the #undef; declaring the field in the class
  // does not register it here.
  BAIZE_SCENE_FIELD(gmOverSoloScoreBestText);
}

#undef BAIZE_SCENE_FIELD

}  // namespace baize
