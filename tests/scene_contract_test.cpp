// The game's scene files against what the game addresses in them: every path, tag, layer and
// reference the controller and the small behaviours use, the balls as the rules expect them, and
// the cast layers finding what each cast looks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rack_layout.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "scene/table_geometry.h"
#include "support/game_fixture.h"

namespace baize::testing {
namespace {

std::string number(int n) { return std::to_string(n); }

// The scene paths the game finds by name.
std::vector<std::string> worldPaths() {
  std::vector<std::string> paths = {"cueBall", "Canvas", "Canvas/AllParent"};
  for (int n = 1; n <= 15; ++n) {
    for (int k = 0; k < 3; ++k) paths.push_back("ballsParent/pool/" + number(n) + "/ballMesh/type" + number(k));
  }
  for (int k = 0; k < 6; ++k) {
    paths.push_back("holePoses/holePos" + number(k));
    // Each pocket's pull trigger, named "Capsule" and its number, and its drop and sound triggers.
    const std::string pocket = "table/pockets/pocket" + number(k) + "/";
    paths.push_back(pocket + "Capsule" + number(k));
    paths.push_back(pocket + "holesTrigger");
    paths.push_back(pocket + "holesSoundTrigger");
  }
  paths.push_back("cueParent/cueObject/cueGroup/cueObj");
  return paths;
}

// The references of the controller the world file sets.
const char* const kWorldReferences[] = {"ballsArray",
                                        "cueBallParentObj",
                                        "cueBallParentTrans",
                                        "cueBallMashParentTrans",
                                        "cueBallTypesArray",
                                        "ballsLayerMask",
                                        "ballLineLayerMask",
                                        "ballsTouchLayerMask",
                                        "ballReSpotLayerMask",
                                        "tableSideLayerMask",
                                        "boundingBoxLayerMask",
                                        "cueLayerMask",
                                        "guideMainLineTransform",
                                        "guideMainLineRenderer",
                                        "guideColRingTransform",
                                        "guideColRingRenderer",
                                        "guideDirCueBallTrans",
                                        "guideDirCueBallScalerTrans",
                                        "guideDirCueBallRenderer",
                                        "guideDirTargetTrans",
                                        "guideDirTargetScalerTrans",
                                        "guideDirTargetMesh",
                                        "guideDirTargetRenderer",
                                        "cameraObjTransform",
                                        "cameraObjCamera",
                                        "camParentObjMainMenuTransform",
                                        "camParentObjInGameTransform",
                                        "cameraTopParentObjTransform",
                                        "cameraAiParentObjTransform",
                                        "cameraFreeViewParentObjTransform",
                                        "cueParentObjTransform",
                                        "cueObjectTransform",
                                        "cueGroupTransform",
                                        "cueSetPosTransform",
                                        "cueSetPosHoldingParentTrans",
                                        "cueSetPosHoldingRotatorTrans",
                                        "cueHelpHandAnimTrans",
                                        "cuesObjArray",
                                        "ballInHandIndicatorObj",
                                        "ballInHandIndicatorTrans",
                                        "ballInHandIndicatorMeshTrans",
                                        "ukBallLimit",
                                        "tableTopBoardRenderer",
                                        "tableDiamondsObj",
                                        "musicAudioSource",
                                        "railHitAudioTransform",
                                        "railHitAudioComponent"};

SceneContract worldContract() {
  SceneContract contract;
  contract.paths = worldPaths();
  contract.tags = {"ballTag", "colSideTag", "colSideEndTag", "colHoleTag"};
  contract.layers = {"balls", "tableSides", "pocketTriggers", "boundingBox", "ballTouch", "cue"};
  for (const char* field : kWorldReferences) contract.references.push_back({"cueBall", "mainScript", field});
  return contract;
}

class SceneContractTest : public ::testing::Test {
 protected:
  GameFixture game;
  mainScript& c = game.controller();
};

TEST_F(SceneContractTest, TheWorldHasEveryPathTagLayerAndReferenceTheGameUses) {
  const std::vector<std::string> missing =
      checkSceneContract(game.scene(), game.game->record, worldContract(), game.game->operations.get());
  for (const std::string& line : missing) ADD_FAILURE() << line;
}

TEST_F(SceneContractTest, TheLayerNamesAreTheNumbersTheTableIsBuiltWith) {
  const auto& named = game.game->record.layers;
  EXPECT_EQ(named.at("balls"), layers::kBalls);
  EXPECT_EQ(named.at("tableSides"), layers::kTableSides);
  EXPECT_EQ(named.at("tableBed"), layers::kTableBed);
  EXPECT_EQ(named.at("pocketTriggers"), layers::kPocketTriggers);
  EXPECT_EQ(named.at("boundingBox"), layers::kBoundingBox);
  EXPECT_EQ(game.find("table/boundingBox")->layer(), named.at("boundingBox"));
  EXPECT_EQ(game.find("table/pockets/pocket0/holesTrigger")->layer(), named.at("pocketTriggers"));
}

TEST_F(SceneContractTest, EachBallIsNamedByItsNumberTaggedAndHeldOnTheCloth) {
  for (int i = 0; i < 21; ++i) {
    const Node* ball = c.ballsArray[i];
    ASSERT_NE(ball, nullptr) << i;
    EXPECT_EQ(ball->name(), number(i + 1));
    EXPECT_EQ(ball->tag(), "ballTag");
    EXPECT_NE(c.ballsLayerMask & (1 << ball->layer()), 0) << ball->name();
    const RigidBody* body = ball->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr) << ball->name();
    EXPECT_NE(body->constraints() & constraint::kFreezePositionY, 0) << ball->name() << " has no plane lock";
    const SphereCollider* sphere = ball->getComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr) << ball->name();
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    EXPECT_NE(ball->find("ballMesh"), nullptr) << ball->name();
    // Tap to aim reads the ball's number from the parent of its touch collider.
    const Node* touch = ball->find("touch");
    ASSERT_NE(touch, nullptr) << ball->name();
    EXPECT_NE(c.ballsTouchLayerMask & (1 << touch->layer()), 0) << ball->name();
    EXPECT_TRUE(touch->getComponent<SphereCollider>()->isTrigger());
    // Before the first rack the pool balls stand on the triangle, the colours are off the table.
    EXPECT_EQ(ball->activeSelf(), i < 15) << ball->name();
  }
  const Node* cueBall = game.find("cueBall");
  EXPECT_NE(cueBall->tag(), "ballTag");
  EXPECT_LT(glm::distance(cueBall->position(), rack::kCueBallStartPool), 1e-4f);
  EXPECT_NE(cueBall->getComponent<RigidBody>()->constraints() & constraint::kFreezePositionY, 0);
}

TEST_F(SceneContractTest, EachPoolBallShowsItsPoolMeshAndHidesTheOtherVariants) {
  for (int n = 1; n <= 15; ++n) {
    EXPECT_TRUE(c.ballsTypesArray[n - 1][0]->activeSelf()) << n;
    EXPECT_FALSE(c.ballsTypesArray[n - 1][1]->activeSelf()) << n;
    EXPECT_FALSE(c.ballsTypesArray[n - 1][2]->activeSelf()) << n;
  }
  EXPECT_TRUE(c.cueBallTypesArray[0]->activeSelf());
  EXPECT_FALSE(c.cueBallTypesArray[1]->activeSelf());
}

TEST_F(SceneContractTest, TheCueAssemblyHangsFromThePivotOutward) {
  EXPECT_EQ(c.cueObjectTransform->parent(), c.cueParentObjTransform);
  EXPECT_EQ(c.cueGroupTransform->parent(), c.cueObjectTransform);
  EXPECT_EQ(c.cueSetPosTransform->parent(), c.cueGroupTransform);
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
  EXPECT_NE(c.guideMainLineRenderer->material, c.guideDirCueBallRenderer->material);
  EXPECT_NE(c.guideColRingRenderer->material, c.guideDirCueBallRenderer->material);
  EXPECT_NE(c.guideDirTargetRenderer->material, c.guideDirCueBallRenderer->material);
  EXPECT_EQ(c.guideDirTargetMesh, &c.guideDirTargetRenderer->node());
  EXPECT_EQ(c.guideDirTargetScalerTrans->parent(), c.guideDirTargetTrans);
  EXPECT_EQ(c.guideDirCueBallScalerTrans->parent(), c.guideDirCueBallTrans);
}

TEST_F(SceneContractTest, TheStrikesSweepFindsTheRackAndNotTheCueBallItself) {
  CastHit hit;
  const glm::vec3 from = game.find("cueBall")->position();
  ASSERT_TRUE(game.engine().physics.sphereCast(from, 0.49f, {0, 0, 1}, hit, 100.0f, c.ballsLayerMask));
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->node().name(), "1");
  EXPECT_NEAR(hit.distance, rack::kFootSpot.z - from.z - 0.99f, 0.01f);
}

TEST_F(SceneContractTest, TheGuidesCastStopsAtACushionWhenNoBallIsInLine) {
  CastHit hit;
  const glm::vec3 from = game.find("cueBall")->position();
  // Straight back towards the baulk cushion, and sideways towards a side cushion.
  for (const glm::vec3 direction : {glm::vec3(0, 0, -1), glm::vec3(1, 0, 0)}) {
    ASSERT_TRUE(game.engine().physics.sphereCast(from, 0.49f, direction, hit, 100.0f, c.ballLineLayerMask));
    EXPECT_EQ(hit.collider->node().tag(), "colSideTag");
    ASSERT_TRUE(game.engine().physics.raycast(from, direction, hit, 100.0f, c.tableSideLayerMask));
    EXPECT_EQ(hit.collider->node().tag(), "colSideTag");
  }
}

TEST_F(SceneContractTest, TheCuesParkingCastFindsTheBoxRoundTheTable) {
  CastHit hit;
  const glm::vec3 behind = game.find("cueBall")->position() + glm::vec3(0, 0, -100);
  ASSERT_TRUE(game.engine().physics.raycast(behind, {0, 0, 1}, hit, 100.0f, c.boundingBoxLayerMask));
  EXPECT_EQ(&hit.collider->node(), game.find("table/boundingBox"));
}

TEST_F(SceneContractTest, TapToAimFindsABallThroughItsTouchCollider) {
  CastHit hit;
  const glm::vec3 above = c.ballsArray[7]->position() + glm::vec3(0, 20, 0);
  ASSERT_TRUE(game.engine().physics.raycast(above, {0, -1, 0}, hit, 100.0f, c.ballsTouchLayerMask));
  EXPECT_EQ(hit.collider->node().parent()->name(), "8");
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
  auto& neighbour = c.ballsArray[1]->addComponent<TriggerLog>();
  auto& touch = c.ballsArray[0]->find("touch")->addComponent<TriggerLog>();
  auto& cueBall = game.find("cueBall")->addComponent<TriggerLog>();
  game.find("cueParent")->setPosition(game.find("cueBall")->position());
  game.step(10);
  EXPECT_EQ(neighbour.entries, 0);
  EXPECT_EQ(touch.entries, 0);
  EXPECT_EQ(cueBall.entries, 0);
}

}  // namespace
}  // namespace baize::testing
