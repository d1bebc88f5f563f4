// Ball in hand as the breaker sees it: the cue ball picked up after the toss, confirmed with the OK
// button, and picked up again with the place-cue button.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "core/main_script.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

using testing::GameFixture;

// An eight-ball match between two players, run to the breaker's ball in hand.
struct BreakInHand : ::testing::Test {
  BreakInHand() {
    g.userSelControlDone = true;
    g.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
    g.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
    f.runFor(1.0);
    g.startNewGame();
    f.runFor(1.0);
    f.pressBack();  // the help screen of the first match
    f.runFor(1.6);
    f.app.tap({640, 360});  // the toss notice
    f.runFor(1.0);
  }

  bool shown(const char* path) { return f.find(path)->activeInHierarchy(); }

  GameFixture f;
  mainScript& g = f.controller();
};

constexpr const char* kOk = "Canvas/AllParent/InGame/OkBtnParent/OkBtn";
constexpr const char* kPlaceCue = "Canvas/AllParent/InGame/LeftSideBtns/PlaceCueBtn";

TEST_F(BreakInHand, OkConfirmsThePlacementAndOpensTheShot) {
  ASSERT_TRUE(g.bBallInHand);
  ASSERT_TRUE(shown(kOk));
  EXPECT_TRUE(g.ballsRigidbodyArray[0]->isKinematic());

  f.tap(kOk);
  f.runFor(1.0);

  EXPECT_FALSE(g.bBallInHand);
  EXPECT_TRUE(g.canRePlaceCueBall);
  EXPECT_FALSE(shown(kOk));
  EXPECT_TRUE(shown(kPlaceCue));
  EXPECT_FALSE(g.ballInHandIndicatorObj->activeSelf());
  EXPECT_FALSE(g.bottomBlinkingTextObj->activeSelf());
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(g.ballsRigidbodyArray[i]->isKinematic()) << "ball " << i + 1;
  EXPECT_EQ(g.cameraMode, g.cameraPrevMode);
}

TEST_F(BreakInHand, ThePlaceCueButtonPicksTheBallUpAgainBehindTheHeadString) {
  f.tap(kOk);
  f.runFor(1.0);
  f.tap(kPlaceCue);
  f.runFor(0.5);
  ASSERT_TRUE(g.bBallInHand);
  EXPECT_TRUE(shown(kOk));

  // Dragged up the table, the ball stops on the head string: the break has not been played.
  g.thisTransform->setPosition({0, 13.95f, 5});
  g.limitBallInHand();
  EXPECT_FLOAT_EQ(g.thisTransform->position().z, g.CUEBALL_START_POS.z);
}

// A cue ball dropped onto an object ball is moved clear of it, so releasing the balls never sets
// the object ball rolling; it stays inside the area the game allows.
TEST_F(BreakInHand, APlacedCueBallIsKeptClearOfTheBallItWouldOverlap) {
  struct Case {
    const char* what;
    int strokes;        // 0: before the break, the head string holds the cue ball back
    glm::vec3 ball;     // where ball 1 lies
    glm::vec3 dropped;  // where the player leaves the cue ball
  };
  const Case cases[] = {
      {"open bed, straight out", 1, {2, 13.95f, 5}, {2.3f, 13.95f, 5.2f}},
      {"centres on one spot", 1, {-3, 13.95f, 0}, {-3, 13.95f, 0}},
      {"against the head string", 0, {0, 13.95f, -13.6f}, {0.1f, 13.95f, -13.4f}},
      {"in the corner", 1, {11.2f, 13.95f, 24.0f}, {11.5f, 13.95f, 24.3f}},
  };
  Node& one = *g.ballsArray[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.strikeCount = c.strokes;
    one.setPosition(c.ball);
    g.thisTransform->setPosition(c.dropped);
    g.limitBallInHand();
    glm::vec3 placed = g.thisTransform->position();
    glm::vec3 apart = placed - one.position();
    apart.y = 0;
    EXPECT_NEAR(glm::length(apart), 1.0f, 1e-3f);
    EXPECT_LE(std::abs(placed.x), g.MAX_PLAY_AREA_LIMIT.x + 1e-4f);
    EXPECT_LE(placed.z, (c.strokes == 0 ? g.CUEBALL_START_POS.z : g.MAX_PLAY_AREA_LIMIT.z) + 1e-4f);
    EXPECT_FLOAT_EQ(placed.y, 13.95f);
  }
}

TEST_F(BreakInHand, OkDoesNothingOnceTheGameIsOver) {
  g.bGameOver = true;
  g.onClickPlaceCueOkBtn();
  EXPECT_TRUE(g.bBallInHand);
}

}  // namespace
}  // namespace baize
