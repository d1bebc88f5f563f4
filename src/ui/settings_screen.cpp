// The settings screen: each player's control and hand, the guide length, the table cloth, the
// sliders and the tabs; every change applies at once and is stored when the screen is left.
#include <string>

#include "core/main_script.h"
#include "core/scene_setters.h"
#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "scene/table_builder.h"

namespace baize {

namespace {

constexpr const char* kScreen = "Canvas/AllParent/Settings/";
constexpr int kTabs = 4;
// The first cloths with a texture of their own; the later ones tint the last of these.
constexpr int kLastOwnTexture = 3;
// The live table view's camera and picture size.
constexpr glm::vec3 kTableViewPosition{0.0f, 80.0f, -46.0f};
constexpr glm::vec3 kTableViewTarget{0.0f, 13.5f, 0.0f};
constexpr float kTableViewFieldOfView = 40.0f;
constexpr int kTableViewWidth = 480;
constexpr int kTableViewHeight = 270;

template <class T>
T* componentAt(Scene& scene, const std::string& path) {
  Node* node = scene.find(kScreen + path);
  return node ? node->getComponent<T>() : nullptr;
}

// Shows `picture` on `image`; without a picture the image stays out of sight.
void showPictureOrHide(Image* image, const std::shared_ptr<Texture>& picture) {
  showPicture(image, picture);
  show(image, picture != nullptr);
}

// Sets a slider from a setting as a move by the player would, so its handler runs on a change.
void moveSlider(Slider* slider, float value) {
  if (slider && slider->value() != value) slider->setValue(value);
}

// Draws the live table view only while its picture is on screen.
class TableViewFeed : public Component {
 public:
  std::string_view typeName() const override { return "TableViewFeed"; }
  Handle<Camera> camera;

 protected:
  void onEnable() override {
    if (camera) camera->setEnabled(true);
  }
  void onDisable() override {
    if (camera) camera->setEnabled(false);
  }
};

}  // namespace

void mainScript::findSettingsScreenObjects() {
  Scene& s = scene();
  for (int p = 0; p < 2; ++p) {
    const std::string row = "BG/Group0/Player" + std::to_string(p + 1);
    settingsPlayerRows[p] = s.find(kScreen + row);
    const std::string player = row + "/";
    settingsControlImgs[p] = componentAt<Image>(s, player + "ControlBtn/Img");
    settingsControlTexts[p] = componentAt<Label>(s, player + "ControlBtn/Text");
    settingsHandModeTexts[p] = componentAt<Image>(s, player + "HandBtn/Img");
  }
  settingsComputerPlaysNote = s.find(kScreen + std::string("BG/Group0/ComputerPlaysNote"));
  settingsGuideImg = componentAt<Image>(s, "BG/Group1/GuideBtn/Img");
  settingsGuideText = componentAt<Label>(s, "BG/Group1/GuideBtn/Text");
  settingsTableText = componentAt<Label>(s, "BG/Group1/TableBtn/Text");
  settingsSensitivitySlider = componentAt<Slider>(s, "BG/Group3/SensitivitySlider");
  settingsMusicSlider = componentAt<Slider>(s, "BG/Group2/MusicSlider");
  settingsMusicInGameSlider = componentAt<Slider>(s, "BG/Group2/MusicInGameSlider");
  for (int i = 0; i < kTabs; ++i) {
    const std::string tab = "Tabs/Tab" + std::to_string(i) + "/";
    settingsGroupsArray[i] = s.find(kScreen + std::string("BG/Group") + std::to_string(i));
    selectedButtonTab[i] = s.find(kScreen + tab + "Selected");
    unselectedButtonTab[i] = s.find(kScreen + tab + "Unselected");
  }
  if (!cameraRenderTextureUIObj) cameraRenderTextureUIObj = s.find(kScreen + std::string("BG/TableView"));
}

void mainScript::settingsInit() {
  findSettingsScreenObjects();
  changeTableTexture();
  showGuideChoice();
  for (int p = 0; p < 2; ++p) {
    showControlChoice(p);
    showHandChoice(p);
  }
  moveSlider(settingsSensitivitySlider, sensitivityValue);
  moveSlider(settingsMusicSlider, musicVolVal);
  moveSlider(settingsMusicInGameSlider, musicVolMultiplierInGame);
  switchSettingsGroup(0);
}

void mainScript::goToSettings() {
  switchScreen("Settings");
  // Opened from a paused game, the settings leave out the controls of a side the computer plays.
  bool anyRow = false;
  for (int p = 0; p < 2; ++p) {
    const bool personPlays = !bGamePaused || !computerPlays(static_cast<TURN>(p));
    show(settingsPlayerRows[p], personPlays);
    anyRow = anyRow || personPlays;
  }
  show(settingsComputerPlaysNote, !anyRow);
  showTableView(true);
}

void mainScript::showTableView(bool val) {
  if (val && !tableViewCamera && cameraRenderTextureUIObj) {
    // A 16:9 picture of the whole cloth from above the baulk end.
    Node& view = scene().createNode("tableViewCamera");
    view.setPosition(kTableViewPosition);
    view.lookAt(kTableViewTarget);
    tableViewCamera = &view.addComponent<Camera>();
    tableViewCamera->fieldOfView = kTableViewFieldOfView;
    tableViewCamera->depth = -1.0f;
    tableViewCamera->targetTexture = std::make_shared<RenderTexture>(kTableViewWidth, kTableViewHeight);
    // The same dark round the lamp's light as the game's own view.
    if (cameraObjCamera) tableViewCamera->backgroundColor = cameraObjCamera->backgroundColor;
    tableViewCamera->setEnabled(false);
    if (Node* picture = cameraRenderTextureUIObj->find("Picture")) {
      if (Image* image = picture->getComponent<Image>()) {
        std::shared_ptr<RenderTexture> target = tableViewCamera->targetTexture;
        image->liveTexture = [target] { return target->texture()->glTexture(); };
      }
      picture->addComponent<TableViewFeed>().camera = tableViewCamera;
    }
  }
  show(cameraRenderTextureUIObj, val);
}

void mainScript::onApplicationQuit() {
  if (curScreen == "Settings") saveSettings();
  // A window closed in the middle of a game keeps its play time and the balls potted; a watched
  // game's are the computer's.
  if (!watchSetAside) saveCommonStats();
}

void mainScript::goToIndivisualControlSelection() {
  goToSettings();
  // The name screen's CONTROLS button opens on the controls, whichever tab was last open.
  switchSettingsGroup(0);
  cameFromEnterNameToSettings = true;
}

void mainScript::switchSettingsGroup(int val) {
  for (int i = 0; i < kTabs; ++i) {
    const bool chosen = i == val;
    show(settingsGroupsArray[i], chosen);
    show(selectedButtonTab[i], chosen);
    show(unselectedButtonTab[i], !chosen);
  }
}

void mainScript::onClickControlSelection(int val) {
  if (val < 0 || val > 1) return;
  controlMode[val] = controlMode[val] == CONTROLS::SET_POWER ? CONTROLS::POWER_FLICK : CONTROLS::SET_POWER;
  showControlChoice(val);
  if (!userSelControlDone) {
    writeStoredInt(engine().store, stored_keys::kUserSelControlDone.name, 1);
    userSelControlDone = true;
  }
}

void mainScript::onClickHandModeSelect(int val) {
  if (val < 0 || val > 1) return;
  handMode[val] = handMode[val] == HAND_MODE::Right ? HAND_MODE::Left : HAND_MODE::Right;
  showControlChoice(val);
  showHandChoice(val);
}

void mainScript::onClickTableSelection() {
  selectedTable = selectedTable >= kLastTable ? 0 : selectedTable + 1;
  changeTableTexture();
}

void mainScript::onClickTableSelectionPrevious() {
  selectedTable = selectedTable <= 0 ? kLastTable : selectedTable - 1;
  changeTableTexture();
}

void mainScript::changeTableTexture() {
  if (selectedTable < 0 || selectedTable > kLastTable) selectedTable = 0;
  setText(settingsTableText, tableNames[selectedTable]);
  const int n = selectedTable < kLastOwnTexture ? selectedTable : kLastOwnTexture;
  // Tables past the last picture share it, tinted: moving between them keeps the one decoded.
  if (!tableTexture || n != tableTextureNumber) {
    tableTexture = clothPicture(engine().resources, n, std::launch::async);
    tableTextureNumber = n;
  }
  if (!tableTopBoardRenderer || !tableTopBoardRenderer->material) return;
  Material& cloth = *tableTopBoardRenderer->material;
  if (tableTexture) cloth.mainTexture = tableTexture;
  cloth.color = tableColorArray[selectedTable];
}

void mainScript::onClickGuideSelection() {
  guideType = guideType == GUIDE_TYPE::LONG ? GUIDE_TYPE::NO : static_cast<GUIDE_TYPE>(toInt(guideType) + 1);
  showGuideChoice();
}

void mainScript::onClickGuideSelectionPrevious() {
  guideType = guideType == GUIDE_TYPE::NO ? GUIDE_TYPE::LONG : static_cast<GUIDE_TYPE>(toInt(guideType) - 1);
  showGuideChoice();
}

void mainScript::onSensitivitySliderValueChange(float val) {
  sensitivityValue = sensitivityNotch(val);
  if (sensitivityValue == 1.0f && val != 1.0f && settingsSensitivitySlider) {
    settingsSensitivitySlider->setValueWithoutNotify(1.0f);
  }
}

void mainScript::onMusicSliderValueChange(float val) {
  musicVolVal = val;
  setMusicVol(bGamePaused ? musicVolMultiplierInGame : musicVolMultiplierMenu);
}

void mainScript::onMusicSliderInGameValueChange(float val) {
  musicVolMultiplierInGame = val;
  if (bGamePaused) setMusicVol(val);
}

void mainScript::showControlChoice(int player) {
  const int control = toInt(controlMode[player]);
  if (Image* image = settingsControlImgs[player]) {
    showPictureOrHide(image, controlsTexArray[control]);
    const glm::vec3 scale = image->node().localScale();
    image->node().setLocalScale({handMode[player] == HAND_MODE::Left ? -1.0f : 1.0f, scale.y, scale.z});
  }
  setText(settingsControlTexts[player], controlNames[control]);
}

void mainScript::showHandChoice(int player) {
  Image* image = settingsHandModeTexts[player];
  if (!image) return;
  if (const auto& picture = settingsHandModesprites[toInt(handMode[player])]) image->sprite = picture;
  const glm::vec3 scale = image->node().localScale();
  image->node().setLocalScale({handMode[player] == HAND_MODE::Left ? -1.0f : 1.0f, scale.y, scale.z});
  if (Node* text = image->node().parent() ? image->node().parent()->find("Text") : nullptr) {
    if (Label* label = text->getComponent<Label>())
      label->text = handMode[player] == HAND_MODE::Left ? "LEFT" : "RIGHT";
  }
}

void mainScript::showGuideChoice() {
  showPictureOrHide(settingsGuideImg, guideSelectionTex[toInt(guideType)]);
  setText(settingsGuideText, guideNames[toInt(guideType)]);
}

}  // namespace baize
