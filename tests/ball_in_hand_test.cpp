// Ball in hand as the breaker sees it: the cue ball picked up after the toss, confirmed with the OK
// button, and picked up again with the place-cue button.
#include <gtest/gtest.h>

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

TEST_F(BreakInHand, OkDoesNothingOnceTheGameIsOver) {
  g.bGameOver = true;
  g.onClickPlaceCueOkBtn();
  EXPECT_TRUE(g.bBallInHand);
}

}  // namespace
}  // namespace baize
