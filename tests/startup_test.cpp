// Start-up as a player meets it: the saved data read and counted, the avatar set chosen, the
// screen measured, the table bound and cleared for the menus, pictures and sounds loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "core/rack_layout.h"
#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace baize::testing {
namespace {

// Each case starts a whole game on its own store. An absent counter counts as 0, so a first run
// ends at 1 and a stored 4 becomes 5. The set is 2 when the counter was absent or the choice is
// stored. A counter without the choice gives set 1, and start-up must leave the key absent there,
// or the next start would switch that player to set 2.
TEST(Startup, TheAvatarSetFollowsTheStartCountAndTheStoredChoice) {
  struct Case {
    const char* what;
    int storedCounter;  // -1: nothing stored, a first run
    bool keyStored;
    int counterAfter;
    int set;
  };
  const Case cases[] = {
      {"a first run", -1, false, 1, 2},
      {"a later run that chose set 2", 4, true, 5, 2},
      {"a run on data saved before the choice existed", 4, false, 5, 1},
  };
  for (const Case& c : cases) {
    GameFixture::Options options;
    // The values have to be in the store before start-up reads them, so they go in through this
    // hook. It holds c by reference, which works because the fixture is built within the same pass
    // of the loop.
    options.beforeStart = [&](Store& store) {
      if (c.storedCounter >= 0) store.setInt("startupCounter", c.storedCounter);
      if (c.keyStored) store.setInt("useAvatarSet2", 1);
    };
    GameFixture game(options);
    EXPECT_EQ(mainScript::startupCounter, c.counterAfter) << c.what;
    EXPECT_EQ(game.controller().avatarSetToUse, c.set) << c.what;
    // A first run records the choice, so every later run keeps set 2.
    EXPECT_EQ(game.engine().store.has("useAvatarSet2"), c.set == 2) << c.what;
  }
}

// Shape and platform both have to match. 1024x768 and 2048x1536 divide to 1.33 and count on a
// handheld, while 1280x800 (1.6) and 1280x720 (1.78) do not. The same 1024x768 on a desktop is
// just a window of that size.
TEST(Startup, OnlyAFourByThreeHandheldIsTakenForATablet) {
  struct Case {
    int width;
    int height;
    DevicePlatform platform;
    bool tablet;
  };
  for (const Case& c :
       {Case{1024, 768, DevicePlatform::IOS, true}, Case{2048, 1536, DevicePlatform::Android, true},
        Case{1280, 720, DevicePlatform::IOS, false}, Case{1280, 800, DevicePlatform::Android, false},
        Case{1024, 768, DevicePlatform::Desktop, false}, Case{800, 600, DevicePlatform::Desktop, false}}) {
    GameFixture game({c.width, c.height, {}, c.platform});
    EXPECT_EQ(game.controller().iPadDevice, c.tablet) << c.width << "x" << c.height;
    // The factor comes from the width alone: 1280 gives about 2.67 for both 1280x720 and 1280x800,
    // and 1024 gives about 2.13 on a tablet and a desktop alike.
    EXPECT_FLOAT_EQ(game.controller().screenMul, c.width / 480.0f) << c.width << "x" << c.height;
  }
}

TEST(Startup, TheCanvasSizeIsTheInterfaceRootsRectangle) {
  GameFixture game({1024, 768, {}});
  const glm::vec2 size = game.find("Canvas")->getComponent<Canvas>()->size();
  EXPECT_EQ(game.controller().canvasSize, size);
  // Two empty sizes would also compare equal, so the width is checked to be a real one.
  EXPECT_GT(size.x, 0.0f);
}

// The node and body arrays run over 21 balls, but the three meshes per ball are checked for
// numbers 1 to 15 only. Ball number n sits at index n - 1 in these arrays.
TEST(Startup, TheBallsStandOnTheirRackSpotsAndTheTableIsClearedForTheMenus) {
  GameFixture game;
  mainScript& c = game.controller();
  for (int i = 0; i < 21; ++i) {
    EXPECT_LT(glm::distance(c.ballPositions[i], rack::spotPosition(i)), 1e-4f) << "ball " << i + 1;
    // This has to be an ASSERT, since the next line dereferences the body. The mesh check below
    // stops the test for the same reason.
    ASSERT_NE(c.ballsRigidbodyArray[i], nullptr) << "ball " << i + 1;
    EXPECT_EQ(&c.ballsRigidbodyArray[i]->node(), c.ballsArray[i]);
  }
  for (int n = 1; n <= 15; ++n) {
    for (int k = 0; k < 3; ++k) {
      const Node* mesh = c.ballsTypesArray[n - 1][k];
      ASSERT_NE(mesh, nullptr) << n << " type " << k;
      // A mesh hangs two levels below its ball, so the ball is the parent of the mesh's parent.
      // Code that looks for the ball one level up would get the node between them.
      EXPECT_EQ(mesh->parent()->parent(), c.ballsArray[n - 1]);
    }
  }
  for (int k = 0; k < 6; ++k) {
    // The stored pocket positions must equal the scene nodes' positions exactly, and the six share
    // one height.
    EXPECT_EQ(c.holesTriggerPos[k], game.find("holePoses/holePos" + std::to_string(k))->position());
    EXPECT_FLOAT_EQ(c.holesTriggerPos[k].y, 13.95f);
  }
  EXPECT_EQ(c.thisTransform, game.find("cueBall"));
  EXPECT_NE(c.thisRigidbody, nullptr);
  EXPECT_NE(c.thisAudioComponent, nullptr);

  // The menus show the table bare: no ball, the cue put away, no guide.
  for (const Node* ball : c.ballsArray) EXPECT_FALSE(ball->activeSelf()) << ball->name();
  for (const Node* cue : c.cuesObjArray) EXPECT_FALSE(cue->activeSelf());
  EXPECT_EQ(c.cueSetPosTransform->parent(), c.cueSetPosHoldingRotatorTrans);
  // The guide is out of sight if its node is inactive or its renderer is off. Either one is
  // enough, so only both being on together fails.
  EXPECT_FALSE(c.guideMainLineTransform->activeInHierarchy() && c.guideMainLineRenderer->enabled());
  EXPECT_FALSE(c.cueBallParentObj->activeSelf());
  EXPECT_FALSE(c.ukBallLimit->activeSelf());
  EXPECT_FALSE(c.ballInHandIndicatorObj->activeSelf());
  EXPECT_FALSE(c.tableDiamondsObj->activeSelf());
}

// The counterpart of the check above, where a store without this key leaves the diamonds hidden.
TEST(Startup, TheDiamondsShowWhenTheSettingIsOn) {
  GameFixture game({1280, 720, [](Store& s) { s.setInt("diamondsEnabled", 1); }});
  EXPECT_TRUE(game.controller().tableDiamondsObj->activeSelf());
}

// The camera is already a child of the menu anchor, yet its position is its own first place and
// not the anchor's. The anchor's turn of 317 degrees is the same as -43, so a comparison with the
// negative angle would fail.
TEST(Startup, TheCameraStartsAtItsFirstPlaceAndTheMenuAnchorAtRest) {
  GameFixture game;
  mainScript& c = game.controller();
  const glm::vec3 camera = c.cameraObjTransform->position();
  EXPECT_NEAR(camera.x, 0.0f, 1e-4f);
  EXPECT_NEAR(camera.y, 16.25f, 1e-4f);
  EXPECT_NEAR(camera.z, 21.0f, 1e-4f);
  const glm::vec3 anchor = c.camParentObjMainMenuTransform->position();
  EXPECT_NEAR(anchor.x, 28.0f, 1e-4f);
  EXPECT_NEAR(anchor.y, 37.0f, 1e-4f);
  EXPECT_NEAR(anchor.z, -43.0f, 1e-4f);
  const glm::vec3 angles = c.camParentObjMainMenuTransform->eulerAngles();
  EXPECT_NEAR(angles.x, 27.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 317.0f, 1e-3f);
  EXPECT_EQ(c.cameraObjTransform->parent(), c.camParentObjMainMenuTransform);
  EXPECT_EQ(c.inputToRotValue, glm::vec2(0.0f, 30.0f));
  // Value and target start equal, so there is no gap between them for the view to close at the
  // start.
  EXPECT_EQ(c.inputToRotTarget, glm::vec2(0.0f, 30.0f));
}

// The avatar pictures are in a static array shared through the class, while the ball pictures and
// sounds belong to this controller.
TEST(Startup, PicturesAndSoundsAreLoaded) {
  GameFixture game;
  mainScript& c = game.controller();
  for (int k = 0; k < 24; ++k) EXPECT_NE(c.guiBallsTex[k], nullptr) << "GuiBalls/" << k + 1;
  for (int k = 0; k < 11; ++k) EXPECT_NE(mainScript::avatarTexArray[k], nullptr) << "avatar " << k;
  EXPECT_NE(c.buttonClickSound, nullptr);
  for (const auto& clip : c.cueballHitSounds) EXPECT_NE(clip, nullptr);
  for (const auto& clip : c.ballPocketSounds) EXPECT_NE(clip, nullptr);
  for (const auto& clip : c.ballsHitSound) EXPECT_NE(clip, nullptr);
  EXPECT_NE(c.railHitSoundClip, nullptr);
  EXPECT_NE(c.gameWinSound, nullptr);

  // The menus have their music, at the menu's share of the music setting.
  game.step(3);
  EXPECT_TRUE(c.musicAudioSource->isPlaying());
  EXPECT_FLOAT_EQ(c.musicAudioSource->volume(), c.musicVolVal * c.musicVolMultiplierMenu);
}

// Only some keys are written, so the test also fixes the defaults: player 0 has no stored avatar
// and gets 0, and player 1 has no stored cue and gets 1. One player's stored value must not spill
// over to the other.
TEST(Startup, SavedPlayersReplaceTheProvisionalOnes) {
  GameFixture game({1280, 720, [](Store& s) {
                      s.setString("playerNames0", "Ada");
                      s.setString("playerNames1", "Grace");
                      s.setInt("chosenAvatar1", 3);
                      s.setInt("selectedCue0", 4);
                    }});
  mainScript& c = game.controller();
  EXPECT_EQ(c.playerNames[0], "Ada");
  EXPECT_EQ(c.playerNames[1], "Grace");
  EXPECT_EQ(c.chosenAvatar[0], 0);
  EXPECT_EQ(c.chosenAvatar[1], 3);
  EXPECT_EQ(c.selectedCue[0], 4);
  EXPECT_EQ(c.selectedCue[1], 1);
}

// The half scale follows the tablet rule, not the window's size: 1024x768 gives 0.5 on a handheld
// and 1 on a desktop. Depth stays at 1 in each case.
TEST(Startup, OnAFourByThreeTabletThePowerPanelIsDrawnAtHalfSizeAndInAWindowWhole) {
  struct Case {
    int width;
    int height;
    DevicePlatform platform;
    float scale;
  };
  for (const Case& c : {Case{1024, 768, DevicePlatform::Android, 0.5f}, Case{1024, 768, DevicePlatform::Desktop, 1.0f},
                        Case{1280, 720, DevicePlatform::Android, 1.0f}}) {
    GameFixture game({c.width, c.height, {}, c.platform});
    const glm::vec3 panel = game.controller().powerMetersParentRectTrans->node().localScale();
    EXPECT_FLOAT_EQ(panel.x, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(panel.y, c.scale) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(panel.z, 1.0f) << c.width << "x" << c.height;
  }
}

TEST(Startup, TheNameScreensShowTheSavedPlayersWithTheirMarkersInPlace) {
  GameFixture game({1280, 720, [](Store& s) {
                      s.setString("playerNames0", "Ada");
                      s.setString("playerNames1", "Grace");
                    }});
  mainScript& c = game.controller();
  EXPECT_EQ(c.enterNamePlayerTexts[0]->text(), "Ada");
  EXPECT_EQ(c.enterNamePlayerTexts[1]->text(), "Grace");
  // The solo screen has no saved name of its own here and takes the first player's.
  EXPECT_EQ(c.enterSoloNamePlayerText->text(), "Ada");
  for (const Node* error :
       {c.enterNamePlayerTextErrors[0], c.enterNamePlayerTextErrors[1], c.enterSoloNamePlayerError}) {
    EXPECT_FALSE(error->activeSelf()) << error->path();
  }
  // The markers stand on the current choices (one rack, medium), each the first child there.
  const Node* rack = game.find("Canvas/AllParent/EnterName/BG/Group/Rack0");
  // Parent and sibling index are checked separately, since a marker could hang under the right
  // button but behind its other children.
  EXPECT_EQ(c.rackSelectedObjTrans->parent(), rack);
  EXPECT_EQ(c.rackSelectedObjTrans->siblingIndex(), 0);
  const Node* level = game.find("Canvas/AllParent/EnterName/BG/Group/ForSinglePlayer/Ai1");
  EXPECT_EQ(c.aiLevelSelectedObjTrans->parent(), level);
  EXPECT_EQ(c.aiLevelSelectedObjTrans->siblingIndex(), 0);
  // The chosen avatars on the name screens and every avatar on its button of the avatar choice.
  EXPECT_NE(c.enterNameAvatars[0]->sprite, nullptr);
  EXPECT_NE(c.enterNameAvatars[1]->sprite, nullptr);
  EXPECT_NE(c.enterSoloNameAvatarImg->sprite, nullptr);
  for (int k = 0; k < 10; ++k) {
    EXPECT_NE(game.find("Canvas/AllParent/SelectAvatar/Avatars/" + std::to_string(k))->getComponent<Image>()->sprite,
              nullptr);
  }
  // These compare node addresses, so the controller must hold the scene's own nodes at these paths
  // and not merely nodes of the same name.
  EXPECT_EQ(c.selControlBtnsTransArr[0], game.find("Canvas/AllParent/SelectControl/BG/Group/ControlBtn0"));
  EXPECT_EQ(c.selControlBtnsTransArr[1], game.find("Canvas/AllParent/SelectControl/BG/Group/ControlBtn1"));
  EXPECT_EQ(c.selControlSelectedTrans, game.find("Canvas/AllParent/SelectControl/BG/Group/ControlBtn0/Selected"));
  EXPECT_NE(c.modeTypeTitleText, nullptr);
  EXPECT_NE(c.selectAvatarTitleText, nullptr);
}

TEST(Startup, TheGameOpensOnTheMainMenuWithTheInGameDisplayHidden) {
  GameFixture game;
  mainScript& c = game.controller();
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_TRUE(game.find("Canvas/AllParent/MainMenu")->activeInHierarchy());
  EXPECT_FALSE(game.find("Canvas/AllParent/EnterName")->activeSelf());
  for (const Node* hidden :
       {c.notificationObj, c.okBtnObj, c.placeCueBtnObj, c.spinBtnObj, c.powerValDisplayObj, c.bottomBlinkingTextObj,
        c.spinControlParentObj, c.guiBallDisplayObj, &c.guiScoreDisplayText->node(), &c.guiRightSideText->node()}) {
    EXPECT_FALSE(hidden->activeSelf()) << hidden->path();
  }
  // The first rules page is the one shown.
  EXPECT_TRUE(c.rulesGroupsArray[0]->activeSelf());
  for (int k = 1; k < 6; ++k) EXPECT_FALSE(c.rulesGroupsArray[k]->activeSelf()) << k;

  // The menu answers a player: the rules open, and the back key returns.
  game.runFor(1.0);
  game.tap("Canvas/AllParent/MainMenu/Entries/RulesBtn");
  game.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Rules");
  game.pressBack();
  game.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");

  // Into a match's name screen, where a name can be typed.
  for (const char* button : {"Canvas/AllParent/MainMenu/Games/PlayBtn", "Canvas/AllParent/MainMenu1/Games/EightBallBtn",
                             "Canvas/AllParent/ModeTypeSelect/ButtonsParent/VsCpuBtn"}) {
    // The order of the taps matters, as each button is on the screen opened by the one before:
    // game type, then rules, then opponent.
    game.tap(button);
    game.runFor(1.0);
  }
  EXPECT_EQ(mainScript::curScreen, "EnterName");
  game.typeText("Canvas/AllParent/EnterName/BG/Group/Player1/NameField", "Ada");
  EXPECT_EQ(c.enterNamePlayerTexts[0]->text(), "Ada");
}

// Counts the buttons in a subtree, the node itself included. It ignores whether nodes are active,
// so buttons on hidden screens count too, as the finder's full listing must have them.
int countButtons(const Node& node) {
  int n = node.getComponent<Button>() ? 1 : 0;
  for (const auto& child : node.children()) n += countButtons(*child);
  return n;
}

TEST(Startup, TheButtonFinderLogsEachButtonCallingAnOperationWithItsPath) {
  GameFixture game;
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous sink is put back before the first ASSERT.
  // An early return would otherwise leave the log pointing at a vector that is gone.
  const log::Sink previous = log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
  game.controller().findMethodReferenceInScene("switchRulesGroup");
  // Both searches append to the same vector, so the first result is copied out before it is
  // cleared for the second.
  const std::vector<std::string> named = lines;
  lines.clear();
  game.controller().findMethodReferenceInScene("");
  log::setSink(previous);

  // The rules screen's six tabs, each with its path and handler.
  ASSERT_EQ(named.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    // A button is found by one handler, but its line lists its handlers in order, so the click
    // sound appears although it was not asked for.
    EXPECT_EQ(named[k], "button Canvas/AllParent/Rules/BG/TabGroup/TabBtn" + std::to_string(k) +
                            ": cueBall.playButtonClickSound, cueBall.switchRulesGroup");
  }
  // An empty name lists every button of the scene.
  EXPECT_EQ(static_cast<int>(lines.size()), countButtons(game.scene().root()));
  EXPECT_GT(lines.size(), named.size());
}

TEST(Startup, TheAvatarPicturesGoWithTheGameThatLoadedThem) {
  {
    GameFixture game;
    // Without this the check after the block would prove nothing, as an array never filled is
    // empty too. The block's end destroys the game, and the static array must let go of its
    // pictures then.
    ASSERT_NE(mainScript::avatarTexArray[0], nullptr);
  }
  for (const auto& picture : mainScript::avatarTexArray) EXPECT_EQ(picture, nullptr);
}

}  // namespace
}  // namespace baize::testing
