// The game view as a player sees it at the common window shapes. The matrix game played
// left-handed: nothing of the game view lies on anything else (the lives clear of the side
// buttons, the ball-number button clear of the power panel and its HIT button), the potting-order
// tracker stays above the far rail, and the ball numbers held up over a tight rack stay apart, each
// readable. The spin pad, open in a match or in the matrix game, leaves every other part clear.
#include <gtest/gtest.h>

#include <string>

#include "core/main_script.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"
#include "support/practice_rack.h"

namespace baize {
namespace {

using testing::GameFixture;

Rect onCanvas(GameFixture& f, const std::string& path) {
  return frameOf(*f.find("Canvas/AllParent/InGame/" + path)).canvasBounds();
}

// The window shapes the view is checked at.
struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1024, 768}};

GameFixture::Options practiceAt(Size size) {
  GameFixture::Options options = testing::practiceOptions();
  options.width = size.width;
  options.height = size.height;
  return options;
}

bool apart(const Rect& a, const Rect& b) {
  const Rect overlap = a.intersect(b);
  return overlap.width <= 0.5f || overlap.height <= 0.5f;
}

TEST(MatrixLayout, LeftHandedNothingLiesOnAnythingElse) {
  for (const Size size : kSizes) {
    for (const HAND_MODE hand : {HAND_MODE::Left, HAND_MODE::Right}) {
      SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height
                                        << (hand == HAND_MODE::Left ? ", left hand" : ", right hand"));
      GameFixture f(practiceAt(size));
      mainScript& g = f.controller();
      g.handMode = {hand, hand};
      ASSERT_TRUE(testing::openSoloChallenge(f, "MatrixBtn", CONTROLS::SET_POWER));
      g.matrixBallNumBtnPointerDown();
      f.runFor(1.0);

      // The corners: lives against the side buttons, the ball-number button against the power panel.
      const Rect lives = onCanvas(f, "RightSide");
      const Rect numbers = onCanvas(f, "MatrixBallNumBtn");
      for (const char* button :
           {"LeftSideBtns/PauseBtn", "LeftSideBtns/CameraBtn", "LeftSideBtns/SpinBtn", "LeftSideBtns/PlaceCueBtn"}) {
        EXPECT_TRUE(apart(lives, onCanvas(f, button))) << "lives and " << button;
        EXPECT_TRUE(apart(numbers, onCanvas(f, button))) << "# and " << button;
      }
      for (const char* control : {"PowerMeters/SetPower/Slider", "PowerMeters/SetPower/StrikeBtn"}) {
        EXPECT_TRUE(apart(numbers, onCanvas(f, control))) << "# and " << control;
        EXPECT_TRUE(apart(lives, onCanvas(f, control))) << "lives and " << control;
      }
      const Rect tracker = onCanvas(f, "MatrixBalls");
      EXPECT_TRUE(apart(tracker, lives));
      EXPECT_TRUE(apart(tracker, onCanvas(f, "ScoreDisplay")));

      // The far rail, seen from where the player aims, lies below the tracker.
      const Canvas& canvas = *canvasOf(*f.find("Canvas"));
      const glm::vec3 farRail = g.cameraObjCamera->worldToScreenPoint({0, 14.3f, 25.5f});
      EXPECT_LT(farRail.y / canvas.scale(), tracker.y) << "the tracker covers the far rail";

      // The numbers held over the rack: none lies on another.
      for (int a = 0; a < 15; ++a) {
        for (int b = a + 1; b < 15; ++b) {
          const Rect ra = frameOf(g.matrixBallNumsRects[a]->node()).canvasBounds();
          const Rect rb = frameOf(g.matrixBallNumsRects[b]->node()).canvasBounds();
          // Each number's own glyphs fill about half its box.
          const glm::vec2 gap = glm::abs(ra.center() - rb.center());
          EXPECT_TRUE(gap.x >= 30 || gap.y >= 26) << "numbers " << a + 1 << " and " << b + 1;
        }
      }
    }
  }
}

// The spin pad, open, leaves the rest of the game view clear in a match (the side buttons, the
// scoreboard, a notice) and in the matrix game (its lives, ball-number button and tracker), so the
// pause, camera and spin buttons still take their clicks.
TEST(GameViewLayout, TheOpenSpinPadLeavesTheButtonsAndTheBoardsClear) {
  for (const Size size : kSizes) {
    for (const HAND_MODE hand : {HAND_MODE::Right, HAND_MODE::Left}) {
      for (const GAME_MODE game : {GAME_MODE::EIGHT_BALL, GAME_MODE::MATRIX}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height
                                          << (hand == HAND_MODE::Left ? ", left hand, " : ", right hand, ")
                                          << (game == GAME_MODE::MATRIX ? "matrix" : "eight-ball"));
        GameFixture f(practiceAt(size));
        mainScript& g = f.controller();
        g.handMode = {hand, hand};
        if (game == GAME_MODE::MATRIX) {
          ASSERT_TRUE(testing::openSoloChallenge(f, "MatrixBtn", CONTROLS::SET_POWER));
        } else {
          testing::openMatchAtTheToss(f, game, MODE_TYPE::TWO_PLAYER);
          f.app.tap({size.width / 2.0f, size.height / 2.0f});  // the toss notice
          f.runFor(1.0);
          ASSERT_TRUE(g.bBallInHand);
          f.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");
          f.runFor(1.0);
        }
        f.tap("Canvas/AllParent/InGame/LeftSideBtns/SpinBtn");
        f.runFor(1.0);
        ASSERT_TRUE(g.spinSetOn);
        g.showNotification(g.playerNames[0] + " to Play", 3);
        f.runFor(0.5);

        const Rect pad = onCanvas(f, "SpinControl/Group");
        const Rect canvas = frameOf(*f.find("Canvas")).canvasBounds();
        EXPECT_GE(pad.x, canvas.x);
        EXPECT_LE(pad.xMax(), canvas.xMax());
        EXPECT_GE(pad.y, canvas.y);
        // Not checked: the power display, the ball-in-hand OK and the bottom line, which never show
        // with the pad (a ball in hand or the computer's turn hides the spin button, and the power
        // controls wait for the pad to close).
        for (const char* other :
             {"LeftSideBtns/PauseBtn", "LeftSideBtns/CameraBtn", "LeftSideBtns/SpinBtn", "LeftSideBtns/PlaceCueBtn",
              "LeftSideBtns/ReplayBtn", "LeftSideBtns/UndoBtn", "MatrixBallNumBtn", "RightSide", "PoolScoreboard",
              "BallDisplay", "ScoreDisplay", "MatrixBalls", "TtBalls", "SnookerTexts", "Notification"}) {
          EXPECT_TRUE(apart(pad, onCanvas(f, other))) << "the pad and " << other;
        }

        // The buttons beside it still work: the camera switches, the spin button closes the pad.
        const CAMERA_MODE camera = g.cameraMode;
        f.tap("Canvas/AllParent/InGame/LeftSideBtns/CameraBtn");
        EXPECT_NE(g.cameraMode, camera);
        f.tap("Canvas/AllParent/InGame/LeftSideBtns/SpinBtn");
        EXPECT_FALSE(g.spinSetOn);
      }
    }
  }
}

}  // namespace
}  // namespace baize
