// The cue as a player sees it: it flies off to the table's edge at a strike and vanishes there,
// flies back in from the edge behind the next shot with the new player's model, lifts over a ball
// or cushion behind the cue ball, draws back with the power and shifts its tip with the spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "scene/cue_designs.h"
#include "support/match_table.h"

namespace baize {
namespace {

using testing::MatchTable;

constexpr int kBallLayer = 8;
constexpr int kCushionLayer = 9;
constexpr int kBoundingBoxLayer = 10;

// The small table with the cue's chain of nodes on the cue pivot, its six models, the parking
// spot, and an invisible box around the table 26 wide and 52 long.
struct CueTest : ::testing::Test {
  MatchTable table;
  mainScript& game = *table.game;
  testing::HeadlessApp& app = table.app;
  Node& pivot = *game.cueParentObjTransform;
  Node& tilt = pivot.createChild("cueObject");
  Node& group = tilt.createChild("cueGroup");
  Node& holder = group.createChild("cueSetPos");
  Node& parking = table.make("cueSetPosHoldingParent");
  Node& rotator = parking.createChild("cueSetPosHoldingRotator");
  Node& boundingBox = table.make("boundingBox");

  CueTest() {
    for (Node* ball : table.balls) ball->setLayer(kBallLayer);
    table.cueBall->setLayer(kBallLayer);
    boundingBox.setLayer(kBoundingBoxLayer);
    boundingBox.setPosition({0, 13.95f, 0});
    boundingBox.addComponent<BoxCollider>(glm::vec3(26, 6, 52));
    game.ballLineLayerMask = (1 << kBallLayer) | (1 << kCushionLayer);
    game.boundingBoxLayerMask = 1 << kBoundingBoxLayer;

    pivot.setPosition(table.cueBall->position());
    game.cueObjectTransform = &tilt;
    game.cueGroupTransform = &group;
    game.cueSetPosTransform = &holder;
    game.cueSetPosHoldingParentTrans = &parking;
    game.cueSetPosHoldingRotatorTrans = &rotator;
    for (int i = 0; i < 6; ++i) {
      game.cuesObjArray[i] = &holder.createChild("cue" + std::to_string(i));
      game.cuesObjArray[i]->setActive(false);
    }
    // As start-up leaves it: no model shown, the cue put away.
    game.toggleSelectedCue(false);
    table.openPlay();
  }

  // The models shown, by index.
  std::vector<int> shownModels() const {
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
      if (game.cuesObjArray[i]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }
  // Aims along `heading` degrees at once.
  void aim(float heading) {
    game.inputToRotTarget.x = game.inputToRotValue.x = heading;
    app.step();
  }
  // Moves object ball `number` to `position`.
  void placeBall(int number, const glm::vec3& position) { table.balls[number - 1]->setPosition(position); }
};

TEST_F(CueTest, AtTheStrikeTheCueFliesToTheTableEdgeBehindTheCueBallAndVanishesThere) {
  game.toggleSelectedCue(true);
  app.runFor(2);
  ASSERT_EQ(shownModels(), std::vector<int>{game.selectedCue[0]});

  game.toggleSelectedCue(false);
  // Aiming along +z, the line of aim leaves the box at its near end, z = -26; the spot is 4 to the right.
  EXPECT_LT(glm::distance(parking.position(), glm::vec3(4, 13.95f, -26)), 1e-3f);
  EXPECT_EQ(holder.parent(), &rotator);
  EXPECT_LT(glm::distance(holder.position(), group.position()), 1e-3f) << "the cue leaves from where it was";
  app.step(3);
  EXPECT_EQ(shownModels().size(), 1u) << "still visible on its way";

  app.runFor(3);
  EXPECT_LT(glm::distance(holder.localPosition(), glm::vec3(0, 0, 6)), 0.01f);
  EXPECT_TRUE(shownModels().empty());
}

TEST_F(CueTest, WithTheNextShotTheNewPlayersCueFliesInFromTheNewEdge) {
  game.toggleSelectedCue(false);
  app.runFor(3);

  // The turn passes and the cue ball now lies elsewhere, aimed across the table.
  mainScript::currentTurn = TURN::PLAYER_2;
  const glm::vec3 ball{3, 13.95f, 5};
  table.cueBall->setPosition(ball);
  pivot.setPosition(ball);
  aim(90);
  game.toggleSelectedCue(true);
  EXPECT_EQ(shownModels(), std::vector<int>{game.selectedCue[1]});
  // Aiming along +x the line of aim leaves the box at x = -13; one unit to the right is −z.
  EXPECT_LT(glm::distance(parking.position(), glm::vec3(-13, 13.95f, 4)), 1e-3f);
  EXPECT_EQ(holder.parent(), &group);
  EXPECT_LT(glm::distance(holder.position(), rotator.transformPoint({0, 0, 6})), 1e-3f)
      << "it sets off from its parking place by the new edge";

  app.runFor(2);
  EXPECT_LT(glm::length(holder.localPosition()), 0.01f);
  EXPECT_LT(glm::angle(holder.localRotation()), glm::radians(0.5f));
  EXPECT_NEAR(group.forward().x, 1.0f, 1e-3f) << "the cue points along the aim";
}

TEST_F(CueTest, WhenTheParkingRayMissesTheBoxTheSpotStaysWithinThirtyTwoOfTheTablesCentre) {
  game.boundingBoxLayerMask = 0;
  game.toggleSelectedCue(false);
  const glm::vec3 centre{0, mainScript::CUEBALL_START_POS.y, 0};
  EXPECT_NEAR(glm::distance(parking.position(), centre), 32.0f, 1e-3f);
  EXPECT_LT(parking.position().z, 0.0f) << "still behind the cue ball";
}

TEST_F(CueTest, WithTheCueBallInHandSeenFromAboveTheCueVanishesAtOnce) {
  for (CAMERA_MODE view : {CAMERA_MODE::NORMAL, CAMERA_MODE::TOP}) {
    game.toggleSelectedCue(true);
    app.runFor(2);
    ASSERT_EQ(shownModels(), (std::vector<int>{1}));
    game.bBallInHand = true;
    game.cameraMode = view;
    game.toggleSelectedCue(false);
    app.step();
    // From above it is gone at once; in the normal view it still flies off to the table's edge.
    EXPECT_EQ(shownModels().empty(), view == CAMERA_MODE::TOP);
    game.bBallInHand = false;
    app.runFor(2);
  }
}

struct TiltCase {
  const char* what;
  // What lies behind the cue ball (aiming along +z) and how far from its centre.
  bool cushion;
  float distance;
  // The least tilt: the cue passes 0.44 above the point where the sweep meets the ball or
  // cushion; for a ball whose centre is d behind, that point is d - 0.5 away.
  float leastDegrees;
};

class CueTilt : public CueTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(CueTilt, TheCueLiftsClearOfWhatLiesBehindTheCueBallAndNeverMoreThanTwentyDegrees) {
  const TiltCase& c = GetParam();
  const glm::vec3 ball = table.cueBall->position();
  // The top of the obstacle under a point, or nothing (far below) where there is none.
  std::function<float(glm::vec2)> topAt = [](glm::vec2) { return -1e9f; };
  if (c.cushion) {
    Node& cushion = table.make("cushion");
    cushion.setLayer(kCushionLayer);
    cushion.setPosition(ball - glm::vec3(0, 0, c.distance + 1));
    cushion.addComponent<BoxCollider>(glm::vec3(26, 1, 2));
    const float nearEdge = ball.z - c.distance;
    topAt = [=](glm::vec2 p) { return p.y <= nearEdge && p.y >= nearEdge - 2 ? ball.y + 0.5f : -1e9f; };
  } else if (c.distance > 0) {
    const glm::vec3 other = ball - glm::vec3(0, 0, c.distance);
    placeBall(3, other);
    topAt = [=](glm::vec2 p) {
      const float off = glm::distance(p, glm::vec2(other.x, other.z));
      return off < 0.5f ? other.y + std::sqrt(0.25f - off * off) : -1e9f;
    };
  }
  aim(0);
  app.runFor(1);
  EXPECT_GE(game.cueRotValueY, std::min(c.leastDegrees, 20.0f) - 0.1f);
  EXPECT_LE(game.cueRotValueY, 20.0f + 0.01f);
  EXPECT_NEAR(tilt.localEulerAngles().x, game.cueRotValueY, 0.1f);
  // Tilted, the cue's butt rises behind the ball.
  if (c.leastDegrees > 0) {
    EXPECT_LT(group.forward().y, 0.0f);
  }
  // Below the steepest tilt, no part of the cue (tip at the group's origin, butt along -z) dips
  // into the obstacle.
  if (game.cueRotValueY < 19.9f) {
    const float slant = std::cos(glm::radians(game.cueRotValueY));
    for (float u = 0; u <= cue_designs::kLength; u += 0.05f) {
      const glm::vec3 p = group.transformPoint({0, 0, -u});
      const float underside = p.y - cue_designs::radiusAt(-u) / slant;
      EXPECT_GE(underside, topAt({p.x, p.z})) << u << " along the cue";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Behind, CueTilt,
                         ::testing::Values(TiltCase{"nothing", false, 0, 0}, TiltCase{"touchingBall", false, 1.05f, 20},
                                           TiltCase{"nearBall", false, 2, glm::degrees(std::atan(0.44f / 1.5f))},
                                           TiltCase{"farBall", false, 6, glm::degrees(std::atan(0.44f / 5.5f))},
                                           TiltCase{"cushion", true, 3, glm::degrees(std::atan(0.44f / 3.0f))},
                                           TiltCase{"nearCushion", true, 1.2f, glm::degrees(std::atan(0.44f / 1.2f))}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CueTest, WhileBallsRollTheTiltKeepsItsLastTarget) {
  placeBall(3, table.cueBall->position() - glm::vec3(0, 0, 2));
  aim(0);
  app.runFor(1);
  const float tilted = game.cueRotValueY;
  game.ballIsStanding = false;
  game.thisRigidbody->setVelocity({0, 0, 0.5f});  // still rolling, so the shot has not ended
  placeBall(3, {10, 13.95f, 10});
  app.runFor(0.5);
  EXPECT_NEAR(game.cueRotValueY, tilted, 0.01f);
}

struct PullCase {
  float cueDistance;
  glm::vec2 spinCuePos;
  glm::vec3 expectedGroup;
};

class CuePull : public CueTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(CuePull, ThePowerDrawsTheCueBackAndTheSpinShiftsItsTip) {
  game.cueDistance = GetParam().cueDistance;
  game.spinCuePos = GetParam().spinCuePos;
  app.step();
  EXPECT_LT(glm::distance(group.localPosition(), GetParam().expectedGroup), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(PowerAndSpin, CuePull,
                         ::testing::Values(PullCase{0, {0, 0}, {0, 0, -0.6f}}, PullCase{0.5f, {0, 0}, {0, 0, -2.35f}},
                                           // Full power pulls the cue 3.5 beyond its rest distance of 0.6.
                                           PullCase{1, {0, 0}, {0, 0, -4.1f}},
                                           PullCase{0.2f, {1.0f / 3, -0.25f}, {1.0f / 3, -0.25f, -1.3f}}));

TEST_F(CueTest, TheCueTurnsWithThePlayersAimButNotWhileTheCpuSetsIt) {
  aim(30);
  EXPECT_NEAR(glm::degrees(glm::yaw(pivot.rotation())), 30, 1e-3f);
  EXPECT_FLOAT_EQ(game.cueRotValueX, 30);

  game.aiPlaying = true;
  game.cueRotValueX = 75;
  pivot.setRotation(glm::angleAxis(glm::radians(75.0f), glm::vec3(0, 1, 0)));
  aim(120);
  EXPECT_FLOAT_EQ(game.cueRotValueX, 75);
  EXPECT_NEAR(glm::degrees(glm::yaw(pivot.rotation())), 75, 1e-3f);
}

}  // namespace
}  // namespace baize
