// The aiming guide: where it says the cue ball meets the ball or cushion in line and which way
// both go, how long its markers are for each guide setting, and when it turns red.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>

#include "core/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/rotation.h"
#include "support/game_fixture.h"
#include "support/headless_app.h"
#include "support/physics_demo.h"

namespace baize {
namespace {

using namespace demo_table;
using testing::HeadlessApp;

// A unit vector along heading `degrees` on the cloth.
glm::vec3 alongHeading(float degrees) {
  // Heading 0 points along +z and 90 along +x, so a positive heading turns to the right. The
  // height part stays 0, which keeps every direction built here flat on the cloth.
  const float r = glm::radians(degrees);
  return {std::sin(r), 0, std::cos(r)};
}

// The signed heading of a direction on the cloth, degrees in (−180, 180].
float headingOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// A cue ball at the origin of the cloth with its cue pivot, the guide's pieces on shared materials,
// and room for object balls and a cushion.
struct GuideTable : ::testing::Test {
  // Members are built in the order they are declared: the app comes first, because the scene, and
  // every node and component reference below it, is taken from it.
  HeadlessApp app;
  Scene& scene = app.scene();
  Node& cueBall = addDemoBall(scene, "cueBall", {0, kBallHeight, 0});
  mainScript& game = cueBall.addComponent<mainScript>();
  Node& pivot = scene.createNode("cueParent");
  // Each material is held by a shared pointer, so a test can read the colour the guide wrote
  // through a renderer by looking at the material itself.
  std::shared_ptr<Material> lineMaterial = std::make_shared<Material>();
  std::shared_ptr<Material> ringMaterial = std::make_shared<Material>();
  std::shared_ptr<Material> targetMaterial = std::make_shared<Material>();
  std::shared_ptr<Material> cueBallMarkerMaterial = std::make_shared<Material>();
  Node& line = scene.createNode("guideLine");
  Node& ring = scene.createNode("guideRing");
  Node& cueMarker = scene.createNode("guideDirCueBall");
  Node& cueScaler = cueMarker.createChild("scaler");
  Node& targetMarker = scene.createNode("guideDirTarget");
  Node& targetScaler = targetMarker.createChild("scaler");
  Node& targetMesh = targetScaler.createChild("mesh");

  // Wires the script's fields by hand to the pieces above, then puts the guide in a known state:
  // white, with all its pieces showing.
  GuideTable() {
    pivot.setPosition(cueBall.position());
    // The line starts away from the cue ball and with a width of 0.1, so a test can tell what an
    // update changes (x, z and length) from what it must leave alone (height and width).
    line.setPosition({5, 13.5f, 5});
    line.setLocalScale({0.1f, 1, 1});
    game.thisTransform = &cueBall;
    game.cueParentObjTransform = &pivot;
    // One bit for each layer the guide may meet. Both the object balls and the cushion need
    // theirs, since the tests put either one in line.
    game.ballLineLayerMask = (1 << kBallLayer) | (1 << kCushionLayer);
    game.guideMainLineTransform = &line;
    game.guideMainLineRenderer = &line.addComponent<MeshRenderer>(nullptr, lineMaterial);
    game.guideColRingTransform = &ring;
    game.guideColRingRenderer = &ring.addComponent<MeshRenderer>(nullptr, ringMaterial);
    game.guideDirCueBallTrans = &cueMarker;
    game.guideDirCueBallScalerTrans = &cueScaler;
    // The cue ball's marker is drawn by the scaler node itself and is checked through its
    // renderer, while the target's marker has a mesh node of its own that is checked through its
    // active state.
    game.guideDirCueBallRenderer = &cueScaler.addComponent<MeshRenderer>(nullptr, cueBallMarkerMaterial);
    game.guideDirTargetTrans = &targetMarker;
    game.guideDirTargetScalerTrans = &targetScaler;
    game.guideDirTargetMesh = &targetMesh;
    game.guideDirTargetRenderer = &targetMesh.addComponent<MeshRenderer>(nullptr, targetMaterial);
    game.bTossDone = true;
    game.setGuideColorWhite();
    game.showGuideWithType(GUIDE_TYPE::FULL);
  }

  // Only the pivot turns, not the cue ball, and the guide's results are read after a following
  // updateGuide.
  void aim(float heading) { pivot.setEulerAngles({0, heading, 0}); }

  // An object ball placed so that a cue ball sent along heading 0 meets it at a cut of `cut`
  // degrees (positive: the ball lies to the right), with the cue ball's centre at contact at
  // (0, 13.95, `distance`) as the guide's 0.49 cast meets it.
  Node& ballAtCut(float cut, float distance = 10, const std::string& name = "1") {
    // Works backwards from the contact: the object ball's centre lies one ball radius plus the
    // 0.49 cast radius from it, along the cut. With a radius of 0.5 and a cut of 30, the offset is
    // 0.99 long, about 0.495 to the right and 0.857 further up the table.
    const glm::vec3 contact{0, kBallHeight, distance};
    return addDemoBall(scene, name, contact + (kBallRadius + 0.49f) * alongHeading(cut));
  }

  // The box is 2 deep and centred 1 beyond `z`, so the face toward the cue ball lies exactly at
  // `z`.
  void addCushionAt(float z) {
    Node& cushion = scene.createNode("cushion");
    cushion.setTag("colSideTag");
    cushion.setLayer(kCushionLayer);
    cushion.setPosition({0, kBallHeight, z + 1});
    cushion.addComponent<BoxCollider>(glm::vec3(40, 2, 2));
  }

  // The guide shows the cue ball's path by turning its marker, so the path is read back from the
  // marker's forward direction.
  glm::vec3 cueBallPath() const { return cueMarker.forward(); }
};

// The two signs are opposite: a ball cut to the right sends the cue ball off to the left of the
// line of centres.
struct CutCase {
  float cut;          // degrees, positive to the right of the aim
  float cueBallTurn;  // expected: the cue ball's path off the line of centres, degrees
};

TEST_F(GuideTable, TheCueBallLeavesTowardTheTangentLineByTheCut) {
  // The expected turn grows evenly from nothing to 90 degrees at a cut of 5, so 2.5 gives half of
  // that, 45, and larger cuts stay at 90. For a cut of 30 the path then heads at 30 − 90 = −60.
  const CutCase cases[] = {{0, 0}, {2.5f, -45}, {-2.5f, 45}, {5, -90}, {30, -90}, {-60, 90}};
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.cut);
    Node& ball = ballAtCut(c.cut);
    aim(0);
    game.updateGuide();

    const glm::vec3 lineOfCentres = alongHeading(c.cut);
    // The recorded angle has no sign, so cuts of 2.5 and −2.5 both give 2.5. The side shows only
    // in the directions.
    EXPECT_NEAR(game.guideTempAngle, std::abs(c.cut), 0.1f);
    // The ring sits where the cue ball's centre is when it touches: one ball diameter short.
    const glm::vec3 ballCentre = ball.position();
    EXPECT_NEAR(glm::length(game.guideColRingPosVec - (ballCentre - lineOfCentres)), 0, 0.01f);
    EXPECT_EQ(ring.position(), game.guideColRingPosVec);
    // The object ball leaves along the line of centres, the cue ball turned off it by the cut.
    EXPECT_NEAR(angleBetween(game.lastTargetVector, lineOfCentres), 0, 0.1f);
    // Taking the cut away turns the path's heading on the cloth into its angle off the line of
    // centres, which is how the cases state it.
    EXPECT_NEAR(headingOf(cueBallPath()) - c.cut, c.cueBallTurn, 1.0f);
    EXPECT_NEAR(glm::length(targetMarker.position() - ballCentre), 0, 1e-3f);
    EXPECT_TRUE(targetMesh.activeSelf());
    EXPECT_TRUE(game.guideDirCueBallRenderer->enabled());
    // The ball has to go before the next case places its own, or the cast could meet the old ball
    // first.
    scene.destroyImmediate(ball);
  }
}

TEST_F(GuideTable, TheObjectBallLeavesAlongTheGuidesDirectionWhenStruck) {
  // Up to moderate cuts; thinner ones drift past a degree by the 0.49 cast and the balls' friction.
  for (float cut : {0.0f, 10.0f, -20.0f, 35.0f}) {
    SCOPED_TRACE(cut);
    // The previous shot moved the cue ball, and each prediction starts from the origin, so it is
    // put back before the next ball is placed.
    cueBall.setPosition({0, kBallHeight, 0});
    Node& ball = ballAtCut(cut, 6);
    aim(0);
    game.updateGuide();
    // A copy taken before the shot, so that nothing the guide does while the balls are moving can
    // alter what the real hit is compared with.
    const glm::vec3 predicted = game.lastTargetVector;
    RigidBody& struck = *ball.getComponent<RigidBody>();
    cueBall.getComponent<RigidBody>()->setVelocity({0, 0, 20});
    // Stops at the first frame in which the object ball moves at 0.5 or more, while its direction
    // still comes from the hit. The limit of 60 frames ends the loop if the balls never meet, and
    // the check below then fails.
    for (int frame = 0; frame < 60 && glm::length(struck.velocity()) < 0.5f; ++frame) app.step();
    ASSERT_GT(glm::length(struck.velocity()), 0.5f);
    EXPECT_LT(angleBetween(struck.velocity(), predicted), 1.0f);
    // Stops the cue ball too, since setting its position for the next cut would not take away its
    // speed.
    cueBall.getComponent<RigidBody>()->setVelocity(glm::vec3(0.0f));
    scene.destroyImmediate(ball);
  }
}

TEST_F(GuideTable, TheLineRunsFromTheCueBallToTheRingAlongTheCuesHeading) {
  ballAtCut(0, 10);
  pivot.setEulerAngles({3, 0, 0});  // a slightly tilted cue still lays a flat line
  game.updateGuide();
  // The line takes x and z from the cue ball but keeps its own height of 13.5, below the ball's
  // centre at 13.95.
  EXPECT_EQ(line.position(), glm::vec3(0, 13.5f, 0));
  EXPECT_NEAR(angleBetween(line.forward(), {0, 0, 1}), 0, 1e-3f);
  // The length is carried by the z scale and ends 0.43 short of the cast's distance: a distance of
  // 10 gives a line of 9.57.
  EXPECT_NEAR(line.localScale().z, game.lineHit.distance - 0.43f, 1e-5f);
  EXPECT_GT(game.lineHit.distance, 9.5f);
  EXPECT_EQ(line.localScale().x, 0.1f);
}

TEST_F(GuideTable, FullSideSpinThrowsTheObjectBallSixDegrees) {
  // With a straight ball the line of centres has heading 0, so any heading measured below is the
  // throw alone.
  ballAtCut(0);
  aim(0);
  game.spinValues.x = 1;
  game.updateGuide();
  EXPECT_NEAR(headingOf(game.lastTargetVector), 6, 0.1f);
  // Half spin to the other side gives half the throw with the sign reversed. The result is −3 and
  // not 6 − 3 = 3, because each update starts again from the line of centres instead of adding to
  // the last throw.
  game.spinValues.x = -0.5f;
  game.updateGuide();
  EXPECT_NEAR(headingOf(game.lastTargetVector), -3, 0.1f);
  EXPECT_NEAR(headingOf(targetMarker.forward()), -3, 0.1f);
}

TEST_F(GuideTable, ACushionInLineShowsTheRebound) {
  addCushionAt(12);
  // Starting red shows that a cushion in line actively turns the guide white, rather than leaving
  // its colour as it was.
  game.setGuideColorRed();
  aim(30);
  game.updateGuide();
  // No ball is struck, so there is no target direction to show, but the cue ball's marker stays on
  // for the rebound.
  EXPECT_FALSE(targetMesh.activeSelf());
  EXPECT_TRUE(game.guideDirCueBallRenderer->enabled());
  EXPECT_FALSE(game.guideLineIsRed);
  EXPECT_EQ(lineMaterial->color, game.guideWhiteColor);
  // The rebound keeps the sideways part of the aim and reverses the part into the cushion, so a
  // heading of 30 leaves at 150.
  EXPECT_NEAR(angleBetween(cueBallPath(), {std::sin(glm::radians(30.0f)), 0, -std::cos(glm::radians(30.0f))}), 0, 0.1f);
  EXPECT_NEAR(angleBetween(game.guideReflectDirVec, cueBallPath()), 0, 0.1f);
  // The cushion's face is at 12 and the ring marks the cue ball's centre at contact, half a ball
  // diameter before it: 12 − 0.5 = 11.5.
  EXPECT_NEAR(game.guideColRingPosVec.z, 11.5f, 0.02f);
}

TEST_F(GuideTable, AHiddenGuideStillRecordsItsPrediction) {
  // The hidings run one after the other on the same game object, each with a fresh ball, and must
  // end in the same result.
  const std::function<void()> hidings[] = {
      [&] {
        game.guideType = GUIDE_TYPE::NO;
        game.showGuideWithType(GUIDE_TYPE::NO);
      },
      [&] {
        game.showGuideWithType(GUIDE_TYPE::NO);
        game.aiPlaying = true;
      },
  };
  for (const auto& hide : hidings) {
    Node& ball = ballAtCut(20);
    hide();
    aim(0);
    game.updateGuide();
    EXPECT_FALSE(game.guideMainLineRenderer->enabled());
    EXPECT_FALSE(game.guideDirCueBallRenderer->enabled());
    EXPECT_FALSE(targetMesh.activeSelf());
    // From here on the results are those of a visible guide: the collider met, the direction of
    // the object ball, the cue ball's path and the ring's place are all worked out although
    // nothing is drawn.
    EXPECT_EQ(game.lineHit.collider, ball.getComponent<Collider>());
    EXPECT_NEAR(angleBetween(game.lastTargetVector, alongHeading(20)), 0, 0.1f);
    // A cut of 20 is past the range where the turn still grows, so the path heads at 20 − 90 =
    // −70.
    EXPECT_NEAR(headingOf(cueBallPath()), -70, 1.0f);
    EXPECT_NEAR(glm::length(game.guideColRingPosVec - (ball.position() - alongHeading(20))), 0, 0.01f);
    scene.destroyImmediate(ball);
  }
}

TEST_F(GuideTable, NothingInLineChangesNothing) {
  // The first update, with a ball in line, gives the ring a real place, so that the second one has
  // something to leave unchanged.
  ballAtCut(0);
  aim(0);
  game.updateGuide();
  const glm::vec3 ringBefore = game.guideColRingPosVec;
  aim(180);
  game.updateGuide();
  EXPECT_EQ(game.guideColRingPosVec, ringBefore);
  // The ring keeps its old place but the hit does not: its collider is null after a miss, so code
  // that reads it must check for that.
  EXPECT_EQ(game.lineHit.collider, nullptr);
  // The line still follows the cue. The absolute value is needed because rounding can make a half
  // turn read as either 180 or −180.
  EXPECT_NEAR(std::abs(headingOf(line.forward())), 180, 1e-3f);
}

// `line` stands for both the main line and the ring, `markers` for both direction markers. The two
// numbers are the z scales expected on the marker scalers.
struct LengthCase {
  GUIDE_TYPE type;
  bool line, markers;
  float cueBallMarker, targetMarker;
};

TEST_F(GuideTable, EachGuideSettingShowsItsPiecesAtItsLengths) {
  // The 7s are the scale the test itself sets before each case, so the settings without markers
  // are expected to leave the lengths untouched.
  const LengthCase cases[] = {
      {GUIDE_TYPE::NO, false, false, 7, 7},
      {GUIDE_TYPE::MED, true, false, 7, 7},
      {GUIDE_TYPE::FULL, true, true, 1.6f, 4},
      {GUIDE_TYPE::LONG, true, true, 4, 10},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(toInt(c.type));
    // Set anew for each case, or a length from the case before could pass for this one's. The
    // distinct 2 and 3 show that only z changes.
    cueScaler.setLocalScale({2, 3, 7});
    targetScaler.setLocalScale({2, 3, 7});
    game.showGuideWithType(c.type);
    EXPECT_EQ(game.guideMainLineRenderer->enabled(), c.line);
    EXPECT_EQ(game.guideColRingRenderer->enabled(), c.line);
    EXPECT_EQ(game.guideDirCueBallRenderer->enabled(), c.markers);
    EXPECT_EQ(targetMesh.activeSelf(), c.markers);
    EXPECT_EQ(cueScaler.localScale(), glm::vec3(2, 3, c.cueBallMarker));
    EXPECT_EQ(targetScaler.localScale(), glm::vec3(2, 3, c.targetMarker));
  }
}

TEST_F(GuideTable, TheMediumGuideNeverSwitchesItsMarkersOn) {
  game.guideType = GUIDE_TYPE::MED;
  game.showGuideWithType(GUIDE_TYPE::MED);
  // A ball in line is the situation in which an update would have markers to place, so this checks
  // that it does not switch them back on.
  ballAtCut(10);
  aim(0);
  game.updateGuide();
  EXPECT_FALSE(targetMesh.activeSelf());
  EXPECT_FALSE(game.guideDirCueBallRenderer->enabled());
}

// `startRed` is mostly the opposite of `red`, which proves that the update changes the colour.
// Where the two are equal, the update is expected to leave the colour alone.
struct ColourCase {
  const char* scenario;
  std::function<void(mainScript&)> arrange;
  int ball;
  bool startRed;
  bool red;
};

TEST_F(GuideTable, TheGuideIsRedForABallThatMayNotBeHitFirst) {
  auto eightBall = [](bool assigned, int solidsPotted) {
    // The returned function captures by value, because it runs long after this call's parameters
    // are gone.
    return [=](mainScript& g) {
      g.gameMode = GAME_MODE::EIGHT_BALL;
      g.ballsAssigned = assigned;
      // Player 1 has the solids and player 2 the stripes, so the same ball 12 is refused in one
      // case and allowed in another once the turn has changed.
      g.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
      // The 8 becomes allowed only when the whole group is down: 6 potted leaves one and keeps the
      // guide red, 7 turns it white.
      g.ballsPottedArray = {solidsPotted, 0};
    };
  };
  auto snooker = [](int target, int redsPotted) {
    return [=](mainScript& g) {
      g.gameMode = GAME_MODE::SNOOKER;
      g.snookerRedsSelected = 6;
      g.snookerRedPottedCount = redsPotted;
      // A target of 1 asks for a red and 99 for a colour of any kind. Once all 6 reds are potted
      // the target names one colour: 4 accepts the ball named 18 and refuses 19.
      g.snookerTargetBall = target;
    };
  };
  const ColourCase cases[] = {
      {"open table: any ball but the 8", eightBall(false, 0), 12, true, false},
      {"open table: the 8", eightBall(false, 0), 8, false, true},
      {"own group", eightBall(true, 3), 3, true, false},
      {"opponent's group", eightBall(true, 3), 12, false, true},
      {"the 8 with one of the group left", eightBall(true, 6), 8, false, true},
      {"the 8 with the group cleared", eightBall(true, 7), 8, true, false},
      {"player 2 on stripes",
       [&](mainScript& g) {
         eightBall(true, 0)(g);
         mainScript::currentTurn = TURN::PLAYER_2;
       },
       12, true, false},
      {"UK free shot after a foul",
       [&](mainScript& g) {
         eightBall(true, 0)(g);
         // Set after the shared arrangement, which has just chosen the ordinary eight-ball mode
         // and would otherwise overwrite this one.
         g.gameMode = GAME_MODE::UK_EIGHT_BALL;
         g.UK8BallFirstFreeShot = true;
       },
       8, true, false},
      {"nine-ball: the lowest ball",
       [](mainScript& g) {
         g.gameMode = GAME_MODE::NINE_BALL;
         // The target counts from 0 while the balls' names count from 1, so 2 means the ball named
         // 3.
         g.nineBallNextTarget = 2;
       },
       3, true, false},
      {"nine-ball: another ball",
       [](mainScript& g) {
         g.gameMode = GAME_MODE::NINE_BALL;
         g.nineBallNextTarget = 2;
       },
       9, false, true},
      {"snooker, red on: a red", snooker(1, 0), 4, true, false},
      {"snooker, red on: a colour", snooker(1, 0), 21, false, true},
      {"snooker, colour on: a colour", snooker(99, 1), 17, true, false},
      {"snooker, colour on: a red", snooker(99, 1), 4, false, true},
      {"snooker, reds gone: the colour on", snooker(4, 6), 18, true, false},
      {"snooker, reds gone: another colour", snooker(4, 6), 19, false, true},
      {"solo games never turn it red",
       [&](mainScript& g) {
         eightBall(true, 0)(g);
         g.modeType = MODE_TYPE::SOLO;
       },
       12, false, false},
      {"solo games leave a red guide red", [](mainScript& g) { g.modeType = MODE_TYPE::SOLO; }, 3, true, true},
      {"practice leaves it as it is", [](mainScript& g) { g.gameMode = GAME_MODE::PRACTICE; }, 3, true, true},
      {"the red guide switched off",
       [&](mainScript& g) {
         eightBall(false, 0)(g);
         mainScript::redGuideEnabled = false;
       },
       8, true, false},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    // The turn and the red guide's switch are static and some cases change them, so they would
    // carry over. The reset must come before `arrange`, or it would wipe out what the case has
    // just set. The mode type and the free shot belong to the object and are set back by hand.
    mainScript::resetStatics();
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.UK8BallFirstFreeShot = false;
    c.arrange(game);
    // The ball's number reaches the guide through the node's name, so the name must be the plain
    // number.
    Node& ball = ballAtCut(0, 10, std::to_string(c.ball));
    c.startRed ? game.setGuideColorRed() : game.setGuideColorWhite();
    aim(0);
    game.updateGuide();
    EXPECT_EQ(game.guideLineIsRed, c.red);
    const glm::vec4 shown = c.red ? game.guideRedColor : game.guideWhiteColor;
    // The flag alone is not enough: the line, the ring and the target marker each have a material
    // of their own, and all three must show the colour.
    EXPECT_EQ(lineMaterial->color, shown);
    EXPECT_EQ(ringMaterial->color, shown);
    EXPECT_EQ(targetMaterial->color, shown);
    scene.destroyImmediate(ball);
  }
}

TEST_F(GuideTable, ColoursLandOnTheSharedMaterialsButNeverOnTheCueBallMarker) {
  Node& otherPiece = scene.createNode("ringShadow");
  // A second renderer on the ring's material stands for any other piece that shares it. It changes
  // colour too, since the colour is written to the shared material and not to a copy.
  auto& sharing = otherPiece.addComponent<MeshRenderer>(nullptr, ringMaterial);
  const glm::vec4 markerColour = cueBallMarkerMaterial->color;
  game.setGuideColorRed();
  // Red and white differ in opacity as well: 130 of 255 is about 0.51, 120 of 255 about 0.47.
  EXPECT_EQ(sharing.material->color, glm::vec4(1, 0, 0, 130.0f / 255.0f));
  EXPECT_EQ(cueBallMarkerMaterial->color, markerColour);
  game.setGuideColorWhite();
  EXPECT_EQ(sharing.material->color, glm::vec4(1, 1, 1, 120.0f / 255.0f));
  EXPECT_FALSE(game.guideLineIsRed);
}

// The game's own table as its scene files build it: the guide's mask and the balls' names fit.
TEST(GuideOnTheGameTable, TheGuideFindsTheApexBallOfTheRack) {
  testing::GameFixture fixture;
  mainScript& game = fixture.controller();
  ASSERT_NE(game.thisTransform, nullptr);
  ASSERT_NE(game.cueParentObjTransform, nullptr);
  // An eight-ball rack laid, as a game starts.
  game.activateBalls(true);
  game.bTossDone = true;
  game.showGuideWithType(GUIDE_TYPE::FULL);
  // The pivot is what aims the guide, so it is placed on the cue ball before it is turned.
  game.cueParentObjTransform->setPosition(game.thisTransform->position());

  // Straight up the table at the apex ball of the rack.
  game.cueParentObjTransform->setEulerAngles({0, 0, 0});
  game.updateGuide();
  // Stops the test here on a miss, since the next line reads the collider's name through the
  // pointer.
  ASSERT_NE(game.lineHit.collider, nullptr);
  EXPECT_EQ(game.lineHit.collider->name(), "1");
  const glm::vec3 apex = fixture.find("ballsParent/pool/1")->position();
  // The ring stands one ball diameter, 1, short of the apex ball. The shot is straight up the
  // table, so the whole gap lies along z.
  EXPECT_NEAR(glm::length(game.guideColRingPosVec - (apex - glm::vec3(0, 0, 1))), 0, 0.02f);
  EXPECT_TRUE(game.guideDirTargetMesh->activeSelf());
  EXPECT_NEAR(angleBetween(game.lastTargetVector, {0, 0, 1}), 0, 0.1f);
}

}  // namespace
}  // namespace baize
