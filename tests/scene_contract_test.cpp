// The game's scene files against what the game addresses in them: every path, tag, layer and
// reference the controller and the small behaviours use, the balls as the rules expect them, and
// the cast layers finding what each cast looks for.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/rack_layout.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "rules/each_holes_force.h"
#include "rules/holes_trigger.h"
#include "rules/rotate_ball.h"
#include "scene/table_geometry.h"
#include "support/game_fixture.h"

namespace baize::testing {
namespace {

std::string number(int n) { return std::to_string(n); }

// The scene paths the game finds by name.
std::vector<std::string> gamePaths() {
  // Only balls 1 to 15 are asked for here, each with three mesh variants, type0 to type2, which
  // makes 45 paths. The controller's array runs on to ball 21; those extra balls are checked as
  // live nodes in the ball test below, not by path.
  std::vector<std::string> paths = {"cueBall", "Canvas", "Canvas/AllParent"};
  for (int n = 1; n <= 15; ++n) {
    for (int k = 0; k < 3; ++k) paths.push_back("ballsParent/pool/" + number(n) + "/ballMesh/type" + number(k));
  }
  // One index ties a pocket's four nodes together: for k = 2 they are holePos2, pocket2/Capsule2
  // and the two triggers under pocket2. The capsule repeats the number in its own name, so
  // renumbering a pocket means renaming its capsule too.
  for (int k = 0; k < 6; ++k) {
    paths.push_back("holePoses/holePos" + number(k));
    // Each pocket's pull trigger, named "Capsule" and its number, and its drop and sound triggers.
    const std::string pocket = "table/pockets/pocket" + number(k) + "/";
    paths.push_back(pocket + "Capsule" + number(k));
    paths.push_back(pocket + "holesTrigger");
    paths.push_back(pocket + "holesSoundTrigger");
  }
  paths.push_back("cueParent/cueObject/cueGroup/cueObj");
  // The interface elements start-up finds by path.
  const std::string all = "Canvas/AllParent/";
  for (int k = 0; k < 10; ++k) paths.push_back(all + "SelectAvatar/Avatars/" + number(k));
  for (int k = 0; k < 2; ++k) paths.push_back(all + "SelectControl/BG/Group/ControlBtn" + number(k));
  paths.push_back(all + "SelectControl/BG/Group/ControlBtn0/Selected");
  paths.push_back(all + "Rules/BG/TabGroup/TabBtn0/SelectedArrow");
  paths.push_back(all + "ModeTypeSelect/ButtonsParent/Title");
  paths.push_back(all + "SelectAvatar/Title");
  for (int k = 0; k < 3; ++k) {
    paths.push_back(all + "EnterName/BG/Group/Rack" + number(k));
    paths.push_back(all + "EnterName/BG/Group/ForSinglePlayer/Ai" + number(k));
  }
  return paths;
}

// The references of the controller the scene sets.
const char* const kControllerReferences[] = {
    "ballsArray", "cueBallParentObj", "cueBallParentTrans", "cueBallMashParentTrans", "cueBallTypesArray",
    "ballsLayerMask", "ballLineLayerMask", "ballsTouchLayerMask", "ballReSpotLayerMask", "tableSideLayerMask",
    "boundingBoxLayerMask", "cueLayerMask", "guideMainLineTransform", "guideMainLineRenderer", "guideColRingTransform",
    "guideColRingRenderer", "guideDirCueBallTrans", "guideDirCueBallScalerTrans", "guideDirCueBallRenderer",
    "guideDirTargetTrans", "guideDirTargetScalerTrans", "guideDirTargetMesh", "guideDirTargetRenderer",
    "cameraObjTransform", "cameraObjCamera", "camParentObjMainMenuTransform", "camParentObjInGameTransform",
    "cameraTopParentObjTransform", "cameraAiParentObjTransform", "cameraFreeViewParentObjTransform",
    "cueParentObjTransform", "cueObjectTransform", "cueGroupTransform", "cueSetPosTransform",
    "cueSetPosHoldingParentTrans", "cueSetPosHoldingRotatorTrans", "cueHelpHandAnimTrans", "cuesObjArray",
    "ballInHandIndicatorObj", "ballInHandIndicatorTrans", "ballInHandIndicatorMeshTrans", "ukBallLimit",
    "tableTopBoardRenderer", "tableDiamondsObj", "musicAudioSource", "railHitAudioTransform", "railHitAudioComponent",
    // The in-game display, the power and spin controls and the menus, on the screens.
    "notificationObj", "notifScriptComp", "okBtnObj", "okBtnParentRectTrans", "leftSideBtnsParentRectTrans",
    "placeCueBtnObj", "spinBtnObj", "matrixBallNumBtnObj", "powerValDisplayObj", "powerValDisplayText",
    "bottomBlinkingTextObj", "bottomBlinkingTextText", "guiBallDisplayObj", "guiBallDisplayImg", "guiScoreDisplayText",
    "guiScoreMultiplierText", "guiRightSideText", "guiRightSideTitleText", "matrixBallNumsParent", "ttBallsDisplayImgs",
    "matrixBallsDisplayImgs", "matrixBallsDisplayTexts", "matrixBallNumsRects", "igSnookerTextsParent",
    "igSnookerBallDisplayImg", "igSnookerTurnIndicator", "snookerScoresText", "snookerScoresNameText",
    "powerMetersParentRectTrans", "powerMeterSetPowerObj", "setPowerSliderObj", "setPowerFillImgComp",
    "powerMeterPowerFlickObj", "powerFlickSliderObj", "powerFlickFillImgComp", "helpHandPowerFlickRectTrans",
    "helpHandDragCueRectTrans", "spinControlParentObj", "spinControlGroupRectTrans", "spinControlGroupAnimScript",
    "spinSetThumbRectTrans", "spinOkBtnRectTrans", "spinThumbInsideBtnRectTrans", "enterNamePlayerTexts",
    "enterNamePlayerTextErrors", "enterNameAvatars", "rackSelectedObjTrans", "aiLevelSelectedObjTrans",
    "indivisualControlBtnObj", "enterNameSkillGroup", "enterSoloNameAvatarImg", "enterSoloNamePlayerText",
    "enterSoloNamePlayerError", "enterSoloNameTitle", "selectCueTitleText", "selectCueBtnObjsTrans",
    "selectCueSelectedObjTrans", "rulesGroupsArray", "rulesTabBtnsTransArray"};

// Gathers everything the scene must supply into one value for checkSceneContract. Most of it is
// listed by hand, so a new path, tag, layer or reference the game relies on has to be added here
// before the test can notice its absence; the screens are the exception.
SceneContract gameContract(const mainScript& controller) {
  SceneContract contract;
  contract.paths = gamePaths();
  // The screen names come from the live controller, so a name added to its array is demanded as a
  // node under AllParent without any edit here.
  for (const std::string& screen : controller.screensNameStringsArray)
    contract.paths.push_back("Canvas/AllParent/" + screen);
  contract.tags = {"ballTag", "colSideTag", "colSideEndTag", "colHoleTag"};
  contract.layers = {"balls", "tableSides", "pocketTriggers", "boundingBox", "ballTouch", "cue"};
  // Each entry is a node path, a component type on that node and a field of that component. These
  // fields all belong to the mainScript on the cue ball; a reference held by another component
  // needs its own entry, as the toggles and tab pages below have.
  for (const char* field : kControllerReferences) contract.references.push_back({"cueBall", "mainScript", field});
  // The settings switches read their settings, and the tab pages and the rules tab marker enter.
  const std::string settings = "Canvas/AllParent/Settings/BG/";
  // Each switch asks for two things: a Background child under its node, and a targetVariable set
  // on its toggleOnEnabled. For the first, the path becomes
  // Settings/BG/Group1/DiamondsToggle/Background, while the reference is looked up on the toggle
  // node itself.
  for (const char* toggle :
       {"Group1/DiamondsToggle", "Group2/SoundToggle", "Group3/RedGuideToggle", "Group3/PinchZoomToggle",
        "Group3/TopViewToggle", "Group3/TapToAimToggle", "Group3/AutoAimToggle"}) {
    contract.paths.push_back(settings + toggle + "/Background");
    contract.references.push_back({settings + toggle, "toggleOnEnabled", "targetVariable"});
  }
  for (int page = 0; page < 4; ++page) {
    contract.references.push_back({settings + "Group" + number(page), "uiTabAnimate", "forGroup"});
  }
  contract.references.push_back(
      {"Canvas/AllParent/Rules/BG/TabGroup/TabBtn0/SelectedArrow", "uiTabAnimate", "forGroup"});
  // Operations only the interface reaches.
  contract.operations = {"askResetGame", "askResetStats", "playButtonClickSound"};
  return contract;
}

// The test framework builds a new fixture object for each test, so balls moved, nodes activated or
// components added in one test do not reach the next. The controller reference is bound from the
// game member, so it must stay declared after it.
class SceneContractTest : public ::testing::Test {
 protected:
  GameFixture game;
  mainScript& c = game.controller();

  // The pool rack on the table, as a game lays it (the menus show none).
  void layPoolRack() {
    // Switches on indexes 0 to 14, which are balls 1 to 15, and leaves the higher balls as they
    // are. A test that casts at the rack or needs neighbouring balls to overlap has to call this
    // first, because the game under test starts in the menus.
    for (int i = 0; i < 15; ++i) c.ballsArray[i]->setActive(true);
  }
};

TEST_F(SceneContractTest, TheSceneHasEveryPathTagLayerReferenceAndOperationTheGameUses) {
  // Every bound operation must also be one the controller has.
  const std::vector<std::string> missing =
      checkSceneContract(game.scene(), game.game->record, gameContract(c), game.game->operations.get());
  // Every line returned becomes a separate failure that does not stop the test, so one run lists
  // all the gaps in the scene.
  for (const std::string& line : missing) ADD_FAILURE() << line;
}

TEST_F(SceneContractTest, TheLayerNamesAreTheNumbersTheTableIsBuiltWith) {
  const auto& named = game.game->record.layers;
  EXPECT_EQ(named.at("balls"), layers::kBalls);
  EXPECT_EQ(named.at("tableSides"), layers::kTableSides);
  EXPECT_EQ(named.at("tableBed"), layers::kTableBed);
  EXPECT_EQ(named.at("pocketTriggers"), layers::kPocketTriggers);
  EXPECT_EQ(named.at("boundingBox"), layers::kBoundingBox);
  // The names and the constants could agree while the built table carries other numbers, so the
  // layers of two live nodes are compared with the record as well.
  EXPECT_EQ(game.find("table/boundingBox")->layer(), named.at("boundingBox"));
  EXPECT_EQ(game.find("table/pockets/pocket0/holesTrigger")->layer(), named.at("pocketTriggers"));
}

TEST_F(SceneContractTest, EachBallIsNamedByItsNumberTaggedAndHeldOnTheCloth) {
  // The array is zero-based and the names are one-based: index 0 holds the ball named "1" and
  // index 20 the ball named "21". Code that goes from a ball's number to its node depends on this
  // offset.
  for (int i = 0; i < 21; ++i) {
    const Node* ball = c.ballsArray[i];
    ASSERT_NE(ball, nullptr) << i;
    EXPECT_EQ(ball->name(), number(i + 1));
    EXPECT_EQ(ball->tag(), "ballTag");
    // A mask holds one bit per layer, so a ball on layer 8, say, would need bit 256 set. Without
    // that bit, casts using this mask would pass straight through the ball.
    EXPECT_NE(c.ballsLayerMask & (1 << ball->layer()), 0) << ball->name();
    const RigidBody* body = ball->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr) << ball->name();
    // Constraints are a set of bits, so the test asks only for the vertical lock and accepts
    // others beside it. The lock keeps the physics from lifting the ball off its plane.
    EXPECT_NE(body->constraints() & constraint::kFreezePositionY, 0) << ball->name() << " has no plane lock";
    const SphereCollider* sphere = ball->getComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr) << ball->name();
    // The strike's sweep test below counts on this radius: its expected distance is short by 0.49
    // for the sweep plus this 0.5.
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    EXPECT_NE(ball->find("ballMesh"), nullptr) << ball->name();
    // Tap to aim reads the ball's number from the parent of its touch collider.
    const Node* touch = ball->find("touch");
    ASSERT_NE(touch, nullptr) << ball->name();
    EXPECT_NE(c.ballsTouchLayerMask & (1 << touch->layer()), 0) << ball->name();
    // The touch sphere reaches into neighbouring balls in the rack, so it has to be a trigger; as
    // a solid collider it would push them apart.
    EXPECT_TRUE(touch->getComponent<SphereCollider>()->isTrigger());
  }
  const Node* cueBall = game.find("cueBall");
  // The cue ball is not part of the array walked above, so its tag, place and vertical lock are
  // checked separately. Its tag must differ from the one the numbered balls share, or code going
  // by the tag could not tell them apart.
  EXPECT_NE(cueBall->tag(), "ballTag");
  EXPECT_LT(glm::distance(cueBall->position(), rack::kCueBallStartPool), 1e-4f);
  EXPECT_NE(cueBall->getComponent<RigidBody>()->constraints() & constraint::kFreezePositionY, 0);
}

TEST_F(SceneContractTest, EachPoolBallShowsItsPoolMeshAndHidesTheOtherVariants) {
  for (int n = 1; n <= 15; ++n) {
    // The first index is the ball's number less one and the second the variant, where 0 is the
    // pool mesh. Exactly one of the three may be active, otherwise two meshes would be drawn in
    // the same place or none at all.
    EXPECT_TRUE(c.ballsTypesArray[n - 1][0]->activeSelf()) << n;
    EXPECT_FALSE(c.ballsTypesArray[n - 1][1]->activeSelf()) << n;
    EXPECT_FALSE(c.ballsTypesArray[n - 1][2]->activeSelf()) << n;
  }
  EXPECT_TRUE(c.cueBallTypesArray[0]->activeSelf());
  EXPECT_FALSE(c.cueBallTypesArray[1]->activeSelf());
}

TEST_F(SceneContractTest, TheCueAssemblyHangsFromThePivotOutward) {
  // Each link must be a direct child of the one before, since a turn or shift of the pivot carries
  // the whole cue only through this chain.
  EXPECT_EQ(c.cueObjectTransform->parent(), c.cueParentObjTransform);
  EXPECT_EQ(c.cueGroupTransform->parent(), c.cueObjectTransform);
  // The holder belongs under the tilt's group (start-up has since put the cue away).
  EXPECT_TRUE(game.game->record.objects.count("cueParent/cueObject/cueGroup/cueSetPos"));
  EXPECT_EQ(c.cueSetPosHoldingRotatorTrans->parent(), c.cueSetPosHoldingParentTrans);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(c.cuesObjArray[k]->parent(), c.cueSetPosTransform);
    EXPECT_FALSE(c.cuesObjArray[k]->children().empty()) << "cue " << k << " has no parts";
  }
  const Node* cueObj = game.find("cueParent/cueObject/cueGroup/cueObj");
  EXPECT_NE(c.cueLayerMask & (1 << cueObj->layer()), 0);
}

TEST_F(SceneContractTest, TheGuideSharesItsMaterialsWithNoOneElse) {
  // Colour changes go through the shared materials of the line, the ring and the target marker;
  // the cue-ball marker keeps its own colour.
  ASSERT_NE(c.guideMainLineRenderer->material, nullptr);
  // This compares which material object is used, not how it looks. Two separate materials of the
  // same colour pass; one shared object fails, because recolouring the line would recolour the
  // cue-ball marker too. The line, ring and target marker are not compared with one another.
  EXPECT_NE(c.guideMainLineRenderer->material, c.guideDirCueBallRenderer->material);
  EXPECT_NE(c.guideColRingRenderer->material, c.guideDirCueBallRenderer->material);
  EXPECT_NE(c.guideDirTargetRenderer->material, c.guideDirCueBallRenderer->material);
  EXPECT_EQ(c.guideDirTargetMesh, &c.guideDirTargetRenderer->node());
  EXPECT_EQ(c.guideDirTargetScalerTrans->parent(), c.guideDirTargetTrans);
  EXPECT_EQ(c.guideDirCueBallScalerTrans->parent(), c.guideDirCueBallTrans);
}

TEST_F(SceneContractTest, TheStrikesSweepFindsTheRackAndNotTheCueBallItself) {
  layPoolRack();
  CastHit hit;
  const glm::vec3 from = game.find("cueBall")->position();
  // The sweep starts at the cue ball's own centre and runs up the table, so the name check that
  // follows also shows that it was not stopped by the cue ball.
  ASSERT_TRUE(game.engine().physics.sphereCast(from, 0.49f, {0, 0, 1}, hit, 100.0f, c.ballsLayerMask));
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->node().name(), "1");
  // A 0.49 sphere meets a 0.5 ball when their centres are 0.99 apart, so the sweep travels that
  // much less than the gap between the centres. With the centres 20 apart, for example, it would
  // report 19.01.
  EXPECT_NEAR(hit.distance, rack::kFootSpot.z - from.z - 0.99f, 0.01f);
}

TEST_F(SceneContractTest, TheGuidesCastStopsAtACushionWhenNoBallIsInLine) {
  CastHit hit;
  const glm::vec3 from = game.find("cueBall")->position();
  // Straight back towards the baulk cushion, and sideways towards a side cushion.
  for (const glm::vec3 direction : {glm::vec3(0, 0, -1), glm::vec3(1, 0, 0)}) {
    // The rack is left unlaid and both directions lead away from it, so a cushion is the first
    // thing in the way. The wide sweep and the thin ray use different masks, and each must find
    // the side tag on its own.
    ASSERT_TRUE(game.engine().physics.sphereCast(from, 0.49f, direction, hit, 100.0f, c.ballLineLayerMask));
    EXPECT_EQ(hit.collider->node().tag(), "colSideTag");
    ASSERT_TRUE(game.engine().physics.raycast(from, direction, hit, 100.0f, c.tableSideLayerMask));
    EXPECT_EQ(hit.collider->node().tag(), "colSideTag");
  }
}

TEST_F(SceneContractTest, TheCuesParkingCastFindsTheBoxRoundTheTable) {
  CastHit hit;
  const glm::vec3 behind = game.find("cueBall")->position() + glm::vec3(0, 0, -100);
  // The ray starts 100 behind the cue ball and is 100 long, so it ends at the ball's centre. The
  // box must therefore have a face between the two, and the ray meets it from outside.
  ASSERT_TRUE(game.engine().physics.raycast(behind, {0, 0, 1}, hit, 100.0f, c.boundingBoxLayerMask));
  EXPECT_EQ(&hit.collider->node(), game.find("table/boundingBox"));
}

TEST_F(SceneContractTest, TapToAimFindsABallThroughItsTouchCollider) {
  layPoolRack();
  CastHit hit;
  const glm::vec3 above = c.ballsArray[7]->position() + glm::vec3(0, 20, 0);
  ASSERT_TRUE(game.engine().physics.raycast(above, {0, -1, 0}, hit, 100.0f, c.ballsTouchLayerMask));
  // The collider hit belongs to the touch child, so the number is one level up. Index 7 is the
  // ball named "8".
  EXPECT_EQ(hit.collider->node().parent()->name(), "8");
}

TEST_F(SceneContractTest, TheBallAndPocketBehavioursSitWhereTheRulesExpectThem) {
  for (const Node* ball : c.ballsArray) EXPECT_NE(ball->getComponent<rotateBall>(), nullptr) << ball->name();
  EXPECT_EQ(game.find("cueBall")->getComponent<rotateBall>(), nullptr);
  for (int k = 0; k < 6; ++k) {
    const std::string pocket = "table/pockets/pocket" + number(k) + "/";
    EXPECT_NE(game.find(pocket + "Capsule" + number(k))->getComponent<eachHolesForce>(), nullptr) << k;
    ASSERT_NE(game.find(pocket + "holesTrigger")->getComponent<holesTrigger>(), nullptr) << k;
    // Both triggers of a pocket carry the same component, and this flag alone sets them apart:
    // false on the one that pots the ball, true on the one for sound.
    EXPECT_FALSE(game.find(pocket + "holesTrigger")->getComponent<holesTrigger>()->onlyForSound) << k;
    ASSERT_NE(game.find(pocket + "holesSoundTrigger")->getComponent<holesTrigger>(), nullptr) << k;
    EXPECT_TRUE(game.find(pocket + "holesSoundTrigger")->getComponent<holesTrigger>()->onlyForSound) << k;
  }
}

TEST_F(SceneContractTest, ABallRolledIntoEachPocketDropsThroughItsTriggersAndLeavesPlay) {
  const TableGeometry& table = tableGeometry();
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("pocket " + number(k));
    // Each pocket gets a ball of its own, index k for pocket k, because the ball used before has
    // been potted and is inactive by then.
    Node& ball = *c.ballsArray[k];
    const Pocket& pocket = table.pockets[k];
    // Two ball widths in front of the pocket's aim point, rolling gently straight in.
    const glm::vec3 target(pocket.centre.x, 13.95f, pocket.centre.z);
    const glm::vec3 in = glm::normalize(target - pocket.aimPoint);
    ball.setActive(true);
    ball.setPosition(pocket.aimPoint - in * 2.0f);
    // At speed 4 the 2 units to the aim point take about half a second, which leaves most of the
    // three seconds run below for the drop.
    ball.getComponent<RigidBody>()->setVelocity(in * 4.0f);
    const int potted = c.ballsPottedCount;
    game.runFor(3.0);
    EXPECT_FALSE(ball.activeSelf());
    // The count is compared with the value taken just before this roll, so earlier pockets do not
    // matter. A rise of exactly one also shows that passing several triggers counts as a single
    // pot.
    EXPECT_EQ(c.ballsPottedCount, potted + 1);
  }
}

// Counts the trigger entries its node receives.
class TriggerLog : public Behaviour {
 public:
  std::string_view typeName() const override { return "TriggerLog"; }
  int entries = 0;

 protected:
  void onTriggerEnter(Collider&) override { ++entries; }
};

TEST_F(SceneContractTest, TouchCollidersAndTheCueMeetNothingOnTheTable) {
  // The rack's touch spheres overlap the neighbouring balls and the cue lies over the cue ball:
  // none of it may reach the balls' behaviours as a pocket trigger would.
  layPoolRack();
  // The counters go on before any step is run, so an entry reported in the very first step is not
  // missed. They sit on ball 2, on the touch sphere of ball 1 and on the cue ball, covering both
  // sides of the overlaps.
  auto& neighbour = c.ballsArray[1]->addComponent<TriggerLog>();
  auto& touch = c.ballsArray[0]->find("touch")->addComponent<TriggerLog>();
  auto& cueBall = game.find("cueBall")->addComponent<TriggerLog>();
  // Moving the cue's pivot onto the cue ball brings the two together; the steps that follow give
  // the physics time to report any contact, without which counts of zero would prove nothing.
  game.find("cueParent")->setPosition(game.find("cueBall")->position());
  game.step(10);
  EXPECT_EQ(neighbour.entries, 0);
  EXPECT_EQ(touch.entries, 0);
  EXPECT_EQ(cueBall.entries, 0);
}

}  // namespace
}  // namespace baize::testing
