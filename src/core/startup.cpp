// Start-up: what the controller does once when the game's scene starts, and the look-ups it makes
// by scene path.
#include <cmath>
#include <string>

#include "audio/game_sounds.h"
#include "core/extension_methods.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "persistence/avatar_set.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace baize {

namespace {

// The menu view's resting place and the camera's first position.
constexpr glm::vec3 kMenuAnchorPosition{28.0f, 37.0f, -43.0f};
constexpr glm::vec3 kMenuAnchorRotation{27.0f, 317.0f, 0.0f};
constexpr glm::vec3 kCameraFirstPosition{0.0f, 16.25f, 21.0f};

void logButtons(const Node& node, const std::string& method) {
  if (const Button* button = node.getComponent<Button>()) {
    std::string handlers;
    bool named = method.empty();
    for (const auto& b : button->onClick.bindings()) {
      handlers += (handlers.empty() ? "" : ", ") + std::string("cueBall.") + b.operation;
      named = named || b.operation == method;
    }
    if (named) log::info("button " + node.path() + ": " + (handlers.empty() ? "no handlers" : handlers));
  }
  for (const auto& child : node.children()) logButtons(*child, method);
}

}  // namespace

void mainScript::readScreenMeasures() {
  const Engine& e = engine();
  screenWidth = e.screen.width;
  screenHeight = e.screen.height;
  screenMul = static_cast<float>(screenWidth) / SCREEN_REF_WIDTH;
  if (Node* canvas = e.scene.find("Canvas")) {
    if (const Canvas* c = canvas->getComponent<Canvas>()) canvasSize = c->size();
  }
}

void mainScript::start() {
  Engine& e = engine();
  // 1. Frame pacing; this engine has no immediate-mode interface pass to switch off.
  e.time.timeScale = 1;
  e.time.targetFrameRate = 60;

  // 2. Screen measures.
  readScreenMeasures();

  // 3. Provisional players until the saved ones are read.
  chosenAvatar = {0, 7};
  playerNames = {playerNames[0], avatarNames[7]};
  selectedCue = {1, 1};

  // 4. Saved settings, players and statistics; counts this start.
  loadSavedData();

  // 5. The aim and the orbit pitch.
  inputToRotValue = {0.0f, camParentRotTargetY};
  inputToRotTarget = inputToRotValue;

  // 6. Balls, pockets and the table's markings.
  thisTransform = &node();
  thisRigidbody = node().getComponent<RigidBody>();
  thisAudioComponent = node().getComponent<AudioSource>();
  for (int i = 0; i < TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    if (!ballsArray[i]) continue;
    ballsRigidbodyArray[i] = ballsArray[i]->getComponent<RigidBody>();
    ballPositions[i] = ballsArray[i]->position();
  }
  for (int n = 1; n <= TOTAL_POOL_BALLS_COUNT; ++n) {
    for (int k = 0; k < TOTAL_BALL_TYPES; ++k) {
      ballsTypesArray[n - 1][k] =
          e.scene.find("ballsParent/pool/" + std::to_string(n) + "/ballMesh/type" + std::to_string(k));
    }
  }
  for (Node* cue : cuesObjArray) show(cue, false);
  for (int k = 0; k < TOTAL_HOLES_COUNT; ++k) {
    if (Node* hole = e.scene.find("holePoses/holePos" + std::to_string(k))) holesTriggerPos[k] = hole->position();
  }
  show(ukBallLimit, false);
  show(cueBallParentObj, false);
  show(cameraRenderTextureUIObj, false);
  show(tableDiamondsObj, diamondsEnabled);
  show(tableRoomObj, roomEnabled);

  // 7. The interface elements found by path, and the menus' starting state.
  findUIObjectsAndComponents();

  // 8. The power control is hidden until a turn begins.
  showPowerMeter(false);

  // 9. A 4:3 tablet draws the power control at half size; a desktop window of that shape keeps it
  // whole.
  if (e.app.handheld() && screenHeight > 0 &&
      static_cast<int>(std::floor(static_cast<float>(screenWidth) / screenHeight * 100)) == 133) {
    if (powerMetersParentRectTrans) {
      Node& panel = powerMetersParentRectTrans->node();
      panel.setLocalScale({0.5f, 0.5f, panel.localScale().z});
    }
    iPadDevice = true;
  }

  // 10. The camera in its menu view.
  if (camParentObjMainMenuTransform) {
    camParentObjMainMenuTransform->setPosition(kMenuAnchorPosition);
    camParentObjMainMenuTransform->setEulerAngles(kMenuAnchorRotation);
  }
  if (cameraObjTransform) {
    cameraObjTransform->setPosition(kCameraFirstPosition);
    cameraObjTransform->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  cameraMatrixInit();
  cameraSwitchMode(CAMERA_MODE::MAIN_MENU);

  // 11. Cue away, guide hidden, no ball on the table, the controls and settings filled in, the
  // game-centre button hidden.
  toggleSelectedCue(false);
  showGuideWithType(GUIDE_TYPE::NO);
  showBallInHandMarks(false);
  activateBalls(false);
  switchControls();
  settingsInit();
  fitWordsToPlatform();
  gameCenterInit();

  // 12. The ball pictures. These and the avatars are decoded when first drawn: the menus show few of
  // them, and each one decoded costs its memory until it is.
  const auto later = [&e](const std::string& path) {
    return Texture::fromResourceLater(e.resources, path, std::launch::deferred);
  };
  for (int k = 0; k < 24; ++k) guiBallsTex[k] = later("GuiBalls/" + std::to_string(k + 1));

  // 13. The avatar set.
  avatarSetToUse = avatarSetAtStart(e.store, startupCounter);

  // 14. The avatars, each shown on its button of the avatar choice; 10 has no button.
  for (int k = 0; k < 10; ++k) {
    avatarTexArray[k] = later("Avatars/Set" + std::to_string(avatarSetToUse) + "/" + std::to_string(k));
    if (Node* button = e.scene.find("Canvas/AllParent/SelectAvatar/Avatars/" + std::to_string(k))) {
      showPicture(button->getComponent<Image>(), avatarTexArray[k]);
    }
  }
  avatarTexArray[10] = later("Avatars/10");

  // 15. The chosen avatars on the name screens.
  showPicture(enterNameAvatars[0], avatarTexArray[chosenAvatar[0]]);
  showPicture(enterSoloNameAvatarImg, avatarTexArray[chosenAvatar[0]]);
  showPicture(enterNameAvatars[1], avatarTexArray[chosenAvatar[1]]);
  showChosenCues();

  // 16. Sounds.
  loadGameSounds(e.audio, *this);

  // 17. Menu music, the screen table with the main menu current, the control choice's marker.
  setMusicVol(musicVolMultiplierMenu);
  menuSystemInit();
  selControlSelectedTrans = e.scene.find("Canvas/AllParent/SelectControl/BG/Group/ControlBtn0/Selected");
}

void mainScript::findUIObjectsAndComponents() {
  Scene& s = engine().scene;
  for (int k = 0; k < static_cast<int>(selControlBtnsTransArr.size()); ++k) {
    selControlBtnsTransArr[k] = s.find("Canvas/AllParent/SelectControl/BG/Group/ControlBtn" + std::to_string(k));
  }
  rulesSelectedTabArrowTrans = s.find("Canvas/AllParent/Rules/BG/TabGroup/TabBtn0/SelectedArrow");
  if (Node* title = s.find("Canvas/AllParent/ModeTypeSelect/ButtonsParent/Title")) {
    modeTypeTitleText = title->getComponent<Label>();
  }
  if (Node* title = s.find("Canvas/AllParent/SelectAvatar/Title")) selectAvatarTitleText = title->getComponent<Label>();

  findPoolScoreboardObjects();
  findWatchChoiceObjects();
  switchRulesGroup(0);
  for (Node* hidden : {notificationObj, okBtnObj, placeCueBtnObj, spinBtnObj, powerValDisplayObj, bottomBlinkingTextObj,
                       spinControlParentObj, guiBallDisplayObj}) {
    show(hidden, false);
  }
  for (Label* text : {guiScoreDisplayText, guiRightSideText}) {
    if (text) show(&text->node(), false);
  }

  for (int p = 0; p < 2; ++p) {
    if (enterNamePlayerTexts[p]) enterNamePlayerTexts[p]->setTextWithoutNotify(playerNames[p]);
    show(enterNamePlayerTextErrors[p], false);
  }
  if (enterSoloNamePlayerText) enterSoloNamePlayerText->setTextWithoutNotify(playerNames[0]);
  show(enterSoloNamePlayerError, false);

  Node* rack = s.find("Canvas/AllParent/EnterName/BG/Group/Rack" + std::to_string(racksSelected));
  if (rackSelectedObjTrans && rack) moveUnderAsFirstChild(*rackSelectedObjTrans, *rack);
  Node* level = s.find("Canvas/AllParent/EnterName/BG/Group/ForSinglePlayer/Ai" + std::to_string(toInt(aiDifficulty)));
  if (aiLevelSelectedObjTrans && level) moveUnderAsFirstChild(*aiLevelSelectedObjTrans, *level);
}

void mainScript::findMethodReferenceInScene(const std::string& methodToFind) {
  logButtons(engine().scene.root(), methodToFind);
}

}  // namespace baize
