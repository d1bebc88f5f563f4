// The frame and physics-step callbacks as a player meets them: the end of a shot waiting for the
// last rolling ball, drags and flicks turning the aim, the fine-aim strip, ball in hand, the spin
// thumb, the time-trial clock and the cue ball's slowing.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/match_table.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::MatchTable;

struct FrameLoopTest : ::testing::Test {
  MatchTable table;
  mainScript& game = *table.game;
  testing::HeadlessApp& app = table.app;

  void SetUp() override {
    game.gameMode = GAME_MODE::EIGHT_BALL;
    app.step();  // start-up
    table.openPlay();
  }

  float aimTarget() const { return game.inputToRotTarget.x; }
};

TEST_F(FrameLoopTest, TheShotEndsOnlyOnceTheLastRollingBallStops) {
  game.ballIsStanding = false;  // a shot is rolling
  Node& five = *table.balls[4];
  five.setPosition({8, 13.95f, -5});
  game.ballsRigidbodyArray[4]->setVelocity({0, 0, 0.5f});
  // A potted ball's speed counts for nothing.
  table.balls[5]->setActive(false);
  game.ballsRigidbodyArray[5]->setVelocity({0, 0, 3});

  app.step(30);
  EXPECT_LT(table.cueBallSpeed(), mainScript::BALL_STANDING_VEL);
  EXPECT_FALSE(game.ballIsStanding);

  game.ballsRigidbodyArray[4]->setVelocity(glm::vec3(0.0f));
  app.step();
  EXPECT_TRUE(game.ballIsStanding);
}

TEST_F(FrameLoopTest, AFastContactsSideSpinHoldsTheEndOfTheShotUntilItDiesAway) {
  game.ballIsStanding = false;
  game.spinRotationY = 10;
  app.runFor(1.9);  // 95 physics steps
  EXPECT_GT(game.spinRotationY, 0.0f);
  EXPECT_FALSE(game.ballIsStanding);
  app.runFor(0.2);
  EXPECT_EQ(game.spinRotationY, 0.0f);
  EXPECT_TRUE(game.ballIsStanding);
}

TEST_F(FrameLoopTest, ASlowDragTurnsTheAimAndStopsWithTheFinger) {
  app.drag({640, 300}, {740, 300}, 10);
  const float turned = aimTarget();
  EXPECT_GT(turned, 2.0f);
  EXPECT_FALSE(game.camEasingActive);
  app.step(30);
  EXPECT_EQ(aimTarget(), turned);
  // The shown heading catches up with the asked one.
  EXPECT_NEAR(game.inputToRotValue.x, turned, 0.01f);

  // A drag the other way turns it back.
  app.drag({740, 300}, {640, 300}, 10);
  EXPECT_NEAR(aimTarget(), 0.0f, 0.5f);
}

TEST_F(FrameLoopTest, AFingerHeldStillStopsTheAimAtOnce) {
  app.touchDown({640, 300});
  app.step();
  app.touchMove({700, 300});
  app.step();
  const float afterMove = aimTarget();
  EXPECT_GT(afterMove, 0.0f);
  app.step(10);  // the finger stays where it is
  EXPECT_EQ(aimTarget(), afterMove);
  app.touchUp({700, 300});
  app.step(10);
  EXPECT_EQ(aimTarget(), afterMove);
}

TEST_F(FrameLoopTest, AQuickFlickKeepsTurningTheAimAndSlowsDown) {
  app.drag({400, 300}, {700, 300}, 5);
  ASSERT_TRUE(game.camEasingActive);
  float before = aimTarget();
  app.step();
  const float firstStep = aimTarget() - before;
  before = aimTarget();
  app.step();
  EXPECT_NEAR((aimTarget() - before) / firstStep, 0.951f, 1e-4f);

  app.step(300);
  EXPECT_FALSE(game.camEasingActive);
  EXPECT_EQ(game.inputValues.x, 0.0f);
  const float settled = aimTarget();
  app.step(10);
  EXPECT_EQ(aimTarget(), settled);
}

TEST_F(FrameLoopTest, TheTopStripOfTheScreenAimsFinely) {
  app.drag({640, 300}, {740, 300}, 10);
  const float normal = aimTarget();
  game.inputToRotTarget.x = 0;
  app.drag({640, 650}, {740, 650}, 10);  // above 84.4 % of the 720-pixel height
  EXPECT_NEAR(aimTarget() / normal, 0.15f, 1e-3f);
}

// With a mouse the aim goes with the share of the window the pointer crosses: a brisk drag across
// half the 1280-pixel window turns it more than a quarter turn at the default sensitivity, and it
// stops where the mouse is let go; the top strip still turns it in fine steps.
TEST_F(FrameLoopTest, AMouseDragTurnsTheAimByTheShareOfTheWindowItCrosses) {
  ASSERT_FLOAT_EQ(game.sensitivityValue, 0.35f);
  app.mouseDrag({320, 300}, {960, 300}, 15);  // a quarter of a second
  const float brisk = aimTarget();
  EXPECT_GE(brisk, 90.0f);
  EXPECT_LE(brisk, 150.0f);
  app.step(30);
  EXPECT_EQ(aimTarget(), brisk) << "no coasting after a mouse is let go";

  // Slower over the same distance turns less, but still a good part of a turn.
  game.inputToRotTarget.x = 0;
  app.mouseDrag({960, 300}, {320, 300}, 120);  // two seconds
  EXPECT_LT(aimTarget(), -40.0f);
  EXPECT_GT(aimTarget(), -brisk);

  // Ten pixels along the top strip, slowly: a fine step.
  game.inputToRotTarget.x = 0;
  app.mouseDrag({640, 650}, {650, 650}, 30);
  EXPECT_GT(aimTarget(), 0.0f);
  EXPECT_LT(aimTarget(), 0.15f);
}

TEST_F(FrameLoopTest, ATouchWithoutATimeStepMovesNothingAndAHugeOneIsCapped) {
  app.backend().setFrameTime(0);
  app.drag({640, 300}, {740, 300}, 10);
  EXPECT_EQ(aimTarget(), 0.0f);

  app.backend().setFrameTime(1.0 / 60.0);
  app.step();
  app.touchDown({100, 300});
  app.step();
  app.touchMove({1200, 300});
  app.step();
  // 1100 pixels in one frame: the speed caps at 1000 / 120 and the turn at 11 degrees, before
  // the sensitivity.
  EXPECT_NEAR(game.inputValues.x, 11 * game.sensitivityValue, 1e-5f);
}

TEST_F(FrameLoopTest, InTheTopViewADragTurnsTheAimTheWayItGoesRoundTheCueBall) {
  Node& cameraNode = table.make("camera");
  cameraNode.setPosition({0, 60, 0});
  cameraNode.lookAt({0, 0, 0}, {0, 0, 1});
  game.cameraObjCamera = &cameraNode.addComponent<Camera>();
  game.cameraMode = CAMERA_MODE::TOP;
  const glm::vec3 ball = game.cameraObjCamera->worldToScreenPoint(table.cueBall->position());

  app.drag({ball.x - 50, ball.y + 100}, {ball.x + 50, ball.y + 100}, 10);
  const float above = aimTarget();
  game.inputToRotTarget.x = 0;
  app.drag({ball.x - 50, ball.y - 100}, {ball.x + 50, ball.y - 100}, 10);
  const float below = aimTarget();
  EXPECT_GT(std::abs(above), 1.0f);
  EXPECT_NEAR(below, -above, 1e-4f);
}

TEST_F(FrameLoopTest, TheCueBallInHandFollowsTheDragInsideItsAreaWithTheMarkerUnderIt) {
  game.callOperation("goToBallInHand");
  app.drag({640, 300}, {900, 300}, 10);
  const glm::vec3 moved = table.cueBall->position();
  EXPECT_GT(moved.x, 1.0f);
  EXPECT_FLOAT_EQ(moved.z, -13.25f);
  EXPECT_EQ(aimTarget(), 0.0f);  // the drag moved the ball, not the aim

  // Pushing it up the table stops it on the head string before the break.
  app.drag({640, 200}, {640, 700}, 10);
  EXPECT_FLOAT_EQ(table.cueBall->position().z, -13.25f);
  const glm::vec3 marker = game.ballInHandIndicatorTrans->position();
  EXPECT_FLOAT_EQ(marker.x, table.cueBall->position().x);
  EXPECT_FLOAT_EQ(marker.z, table.cueBall->position().z);

  // The ball's mesh lifts from the cloth while in hand.
  app.runFor(1);
  EXPECT_NEAR(game.cueBallMashParentTrans->localPosition().y, 1.0f, 0.01f);
}

TEST_F(FrameLoopTest, TheSpinThumbStaysOnItsCircleAndSetsTheSpin) {
  game.spinSetOn = true;
  app.drag({400, 300}, {1200, 300}, 10);
  const glm::vec2 thumb = game.spinSetThumbRectTrans->anchoredPosition;
  EXPECT_NEAR(thumb.x, 100.0f, 1e-3f);
  EXPECT_NEAR(thumb.y, 0.0f, 1e-3f);
  EXPECT_NEAR(game.spinThumbInsideBtnRectTrans->anchoredPosition.x, 100.0f / 6, 1e-3f);
  EXPECT_NEAR(game.spinValues.x, -1.0f, 1e-5f);
  EXPECT_NEAR(game.spinCuePos.x, 1.0f / 3, 1e-5f);
  EXPECT_EQ(aimTarget(), 0.0f);  // the aim keeps still while the spin is set

  game.spinSetThumbRectTrans->anchoredPosition = {0, 0};
  app.drag({640, 100}, {640, 120}, 2);
  EXPECT_GT(game.spinValues.y, 0.0f);  // thumb above the centre: follow
}

TEST_F(FrameLoopTest, TheTimeTrialClockCountsDownInGameTimeOnly) {
  game.gameMode = GAME_MODE::TIME_TRIAL;
  game.ttCurrentTime = 240;
  app.time().time = 100;
  game.ttGameStartTime = 100;
  app.step();
  EXPECT_EQ(game.guiRightSideText->text, "3:59");  // the first second is under way
  app.runFor(175);
  EXPECT_EQ(game.guiRightSideText->text, "1:04");

  // A pause stops the clock.
  app.time().timeScale = 0;
  app.runFor(30);
  EXPECT_EQ(game.guiRightSideText->text, "1:04");

  // Time runs out once: the game is over and says so.
  app.time().timeScale = 1;
  app.runFor(63.5);
  EXPECT_FALSE(game.bGameOver);
  app.runFor(1);
  EXPECT_TRUE(game.bGameOver);
  EXPECT_EQ(game.guiRightSideText->text, "0:00");
  EXPECT_EQ(notificationScript::notifText, "Time's Up!");
}

TEST_F(FrameLoopTest, MatrixLabelsFloatOverTheirBallsOnTheTable) {
  Node& cameraNode = table.make("camera");
  cameraNode.setPosition({0, 60, 0});
  cameraNode.lookAt({0, 0, 0}, {0, 0, 1});
  game.cameraObjCamera = &cameraNode.addComponent<Camera>();
  for (int i = 0; i < 15; ++i) {
    game.matrixBallNumsRects[i] = &table.make("Canvas/Labels/" + std::to_string(i + 1)).addComponent<RectTransform>();
  }
  table.balls[2]->setActive(false);  // ball 3 has been potted
  game.matrixBallNumsRects[2]->anchoredPosition = {-1, -1};
  game.gameMode = GAME_MODE::MATRIX;
  game.bShowMatrixBallUiNums = true;
  app.step();

  const glm::vec3 seen = game.cameraObjCamera->worldToViewportPoint(table.balls[0]->position());
  const glm::vec2 label = game.matrixBallNumsRects[0]->anchoredPosition;
  EXPECT_NEAR(label.x, seen.x * 1280, 1e-2f);
  EXPECT_NEAR(label.y, seen.y * 720 + 35, 1e-2f);
  EXPECT_EQ(game.matrixBallNumsRects[2]->anchoredPosition, glm::vec2(-1, -1));
}

TEST_F(FrameLoopTest, TheCueBallSlowsPerPhysicsStepByItsSpeed) {
  const struct {
    float speed;
    float after;
  } cases[] = {{10, 9.93f}, {3, 2.97f}, {1, 0.96f}, {0.104f, 0}};
  for (const auto& c : cases) {
    game.thisRigidbody->setVelocity({c.speed, 0, 0});
    game.velocityOnHit = c.speed;
    game.fixedUpdate();
    EXPECT_NEAR(table.cueBallSpeed(), c.after, 1e-4f) << c.speed;
    if (c.after > 0) {
      EXPECT_NEAR(game.velocityOnHit, c.after, 1e-4f) << c.speed;
    }
  }
}

TEST_F(FrameLoopTest, ARollingCueBallsMeshTurnsTheWayItRolls) {
  game.ballIsStanding = false;
  game.thisRigidbody->setVelocity({0, 0, 5});
  app.step(3);
  const glm::vec3 forward = game.cueBallMashParentTrans->rotation() * glm::vec3(0, 0, 1);
  EXPECT_LT(forward.y, -0.1f);  // the top of the ball turns toward where it is going
  EXPECT_GT(table.cueBall->position().z, -13.25f);
}

TEST_F(FrameLoopTest, BallInHandWithoutTheCuePivotOrTheCueBallBoundSkipsWhatNeedsThem) {
  game.callOperation("goToBallInHand");
  game.cueParentObjTransform = nullptr;
  app.drag({640, 300}, {900, 300}, 10);
  EXPECT_FLOAT_EQ(table.cueBall->position().x, 0.0f) << "no pivot, no direction to move the ball in";
  game.thisTransform = nullptr;
  app.drag({640, 300}, {900, 300}, 10);
  EXPECT_NEAR(game.cueBallVerticalAnimValue, 1.0f, 0.05f) << "the lift still eases";
}

}  // namespace
}  // namespace baize
