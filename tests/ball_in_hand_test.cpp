// Ball in hand as the breaker sees it: the cue ball picked up after the toss, confirmed with the OK
// button, and picked up again with the place-cue button.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "support/game_fixture.h"
#include "support/practice_rack.h"

namespace baize {
namespace {

using testing::GameFixture;

// A match of `mode` between two players, run to the breaker's ball in hand.
void openBreakInHand(GameFixture& f, GAME_MODE mode) {
  testing::openMatchAtTheToss(f, mode, MODE_TYPE::TWO_PLAYER);
  f.app.tap({640, 360});  // the toss notice
  f.runFor(1.0);
}

// An eight-ball match between two players, run to the breaker's ball in hand.
struct BreakInHand : ::testing::Test {
  BreakInHand() { openBreakInHand(f, GAME_MODE::EIGHT_BALL); }

  bool shown(const char* path) { return f.find(path)->activeInHierarchy(); }
  // Where the camera of this moment shows a point of the table, pixels from the bottom-left.
  glm::vec2 onScreen(glm::vec3 world) { return glm::vec2(g.cameraObjCamera->worldToScreenPoint(world)); }
  glm::vec2 cueBallOnScreen() { return onScreen(g.thisTransform->position()); }
  // The camera button until the view is `view`, then a second for the camera to settle there.
  void switchView(CAMERA_MODE view) {
    if (g.cameraMode != view) g.onClickCameraBtn();
    f.runFor(1.0);
    ASSERT_EQ(g.cameraMode, view);
  }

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

// Seen from above, the ball sits under the mouse wherever the player drags it, inside its area.
TEST_F(BreakInHand, InTheTopViewTheBallStaysUnderTheMouse) {
  switchView(CAMERA_MODE::TOP);
  const glm::vec2 start = cueBallOnScreen();
  const glm::vec2 offsets[] = {{-100, 0}, {0, 80}, {-60, -90}};
  for (const glm::vec2 offset : offsets) {
    SCOPED_TRACE(::testing::Message() << "drag by " << offset.x << ", " << offset.y);
    const glm::vec2 from = cueBallOnScreen();
    f.app.mouseDrag(from, from + offset, 10);
    const glm::vec2 at = cueBallOnScreen();
    EXPECT_NEAR(at.x, from.x + offset.x, 1.0f);
    EXPECT_NEAR(at.y, from.y + offset.y, 1.0f);
  }
  // Past the head string the ball stays on it, as close to the pointer as the area allows.
  const glm::vec2 from = cueBallOnScreen();
  const glm::vec2 headString = onScreen({0, 13.95f, g.CUEBALL_START_POS.z + 10});
  f.app.mouseDrag(from, headString, 10);
  EXPECT_FLOAT_EQ(g.thisTransform->position().z, g.CUEBALL_START_POS.z);
  EXPECT_NE(cueBallOnScreen(), start);
}

// A finger or the mouse moves the ball the way it drags on the screen, seen from above or from
// behind the cue.
TEST_F(BreakInHand, TheBallGoesTheWayItIsDraggedInEveryView) {
  struct Drag {
    const char* what;
    glm::vec2 by;
  };
  const Drag drags[] = {{"left", {-120, 0}}, {"right", {120, 0}}, {"up", {0, 120}}, {"down", {0, -120}}};
  for (const CAMERA_MODE view : {CAMERA_MODE::TOP, CAMERA_MODE::NORMAL}) {
    switchView(view);
    for (const bool mouse : {false, true}) {
      for (const Drag& d : drags) {
        SCOPED_TRACE(::testing::Message() << (view == CAMERA_MODE::TOP ? "top view, " : "normal view, ")
                                          << (mouse ? "mouse " : "finger ") << d.what);
        // From the middle of the bed behind the head string, so no edge stops the ball.
        g.thisTransform->setPosition({0, 13.95f, -20});
        f.runFor(1.0);
        const glm::vec3 before = g.thisTransform->position();
        const glm::vec2 pointer = cueBallOnScreen();
        if (mouse) {
          f.app.mouseDrag(pointer, pointer + d.by, 10);
        } else {
          f.drag(pointer, pointer + d.by, 10);
        }
        // The way the ball went on the screen, both ends seen by the camera as it is now.
        const glm::vec2 moved = cueBallOnScreen() - onScreen(before);
        ASSERT_GT(glm::length(moved), 5.0f);
        EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(d.by)), 0.9f);
      }
    }
  }
}

TEST_F(BreakInHand, OkDoesNothingOnceTheGameIsOver) {
  g.bGameOver = true;
  g.onClickPlaceCueOkBtn();
  EXPECT_TRUE(g.bBallInHand);
}

constexpr GAME_MODE kMatchGames[] = {GAME_MODE::EIGHT_BALL, GAME_MODE::NINE_BALL, GAME_MODE::UK_EIGHT_BALL,
                                     GAME_MODE::SNOOKER};

bool areaShown(const mainScript& g) { return g.ballInHandAreaRenderer->node().activeInHierarchy(); }

// Taps OK or the place-cue button and tells whether the outline shows after it.
bool outlineAfterTapping(GameFixture& f, const char* button) {
  f.tap(button);
  f.runFor(0.5);
  return areaShown(f.controller());
}

// The outline of where the ball may go shows for as long as the ball is in hand and held behind a
// line or in the D: through the break's placement, gone once it is confirmed, back when the ball
// is picked up again. After the break the pool games free the whole bed and show nothing; UK
// eight-ball and snooker keep the D.
TEST(BallInHandArea, ShowsWhileTheBallInHandIsHeldBehindALineOrInTheD) {
  for (const GAME_MODE mode : kMatchGames) {
    SCOPED_TRACE(::testing::Message() << "game " << static_cast<int>(mode));
    const bool keepsTheD = mode == GAME_MODE::UK_EIGHT_BALL || mode == GAME_MODE::SNOOKER;
    GameFixture f;
    openBreakInHand(f, mode);
    mainScript& g = f.controller();
    ASSERT_TRUE(g.bBallInHand);
    EXPECT_TRUE(areaShown(g));

    EXPECT_FALSE(outlineAfterTapping(f, kOk));
    EXPECT_TRUE(outlineAfterTapping(f, kPlaceCue));
    EXPECT_TRUE(g.bBallInHand);

    // A ball in hand once the break has been played.
    EXPECT_FALSE(outlineAfterTapping(f, kOk));
    g.strikeCount = 1;
    EXPECT_EQ(outlineAfterTapping(f, kPlaceCue), keepsTheD);
    EXPECT_TRUE(g.bBallInHand);
    EXPECT_FALSE(outlineAfterTapping(f, kOk));
  }
}

// Practice opens behind the head string: the outline is gone once the opening placement is
// confirmed and back when the ball is picked up again before the first stroke.
TEST(BallInHandArea, PracticeShowsItBeforeTheFirstStroke) {
  GameFixture f(testing::practiceOptions());
  ASSERT_TRUE(testing::openPracticeRack(f, CONTROLS::SET_POWER));
  mainScript& g = f.controller();
  EXPECT_FALSE(areaShown(g));
  EXPECT_TRUE(outlineAfterTapping(f, kPlaceCue));
  EXPECT_TRUE(g.bBallInHand);
  EXPECT_FALSE(outlineAfterTapping(f, kOk));
}

// The outline is drawn exactly on the edge of the area the rules hold the ball in: a ball left on
// any point of its centre line stays there, and one left just outside is brought back onto it.
TEST(BallInHandArea, ItsOutlineIsTheEdgeWhereTheBallStops) {
  for (const GAME_MODE mode : kMatchGames) {
    SCOPED_TRACE(::testing::Message() << "game " << static_cast<int>(mode));
    GameFixture f;
    openBreakInHand(f, mode);
    mainScript& g = f.controller();
    ASSERT_TRUE(areaShown(g));
    const Node& outline = g.ballInHandAreaRenderer->node();
    const auto& vertices = g.ballInHandAreaRenderer->mesh->vertices();
    ASSERT_GE(vertices.size(), 8u);
    // Ball centres on the cloth, where the rules would have them.
    auto centreAt = [&](glm::vec3 local) {
      const glm::vec3 p = outline.position() + local;
      return glm::vec3(p.x, g.CUEBALL_START_POS.y, p.z);
    };
    auto placed = [&](glm::vec3 p) {
      g.thisTransform->setPosition(p);
      g.limitBallInHand();
      return g.thisTransform->position();
    };
    auto nearABall = [&](glm::vec3 p) {
      for (const Node* ball : g.ballsArray) {
        glm::vec3 apart = ball->position() - p;
        apart.y = 0;
        if (onTable(ball) && glm::length(apart) < 1.4f) return true;
      }
      return false;
    };
    int checked = 0;
    // The band runs as pairs of vertices, one each side of the edge.
    for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
      const glm::vec3 a = centreAt(vertices[i].position);
      const glm::vec3 b = centreAt(vertices[i + 1].position);
      const glm::vec3 edge = 0.5f * (a + b);
      // Where an object ball stands on the edge (snooker's colours on the baulk line), the ball
      // in hand is kept clear of it instead.
      if (nearABall(edge)) continue;
      ++checked;
      SCOPED_TRACE(::testing::Message() << "edge point " << edge.x << ", " << edge.z);
      EXPECT_LT(glm::distance(placed(edge), edge), 1e-3f);
      const glm::vec3 across = glm::normalize(b - a) * 0.3f;
      const glm::vec3 outside[] = {edge + across, edge - across};
      int broughtBack = 0;
      for (const glm::vec3 p : outside) {
        const glm::vec3 at = placed(p);
        if (glm::distance(at, p) < 1e-3f) continue;  // the inside of the edge
        ++broughtBack;
        EXPECT_LT(glm::distance(at, edge), 0.02f);
      }
      EXPECT_EQ(broughtBack, 1);
    }
    EXPECT_GT(checked, 3);
  }
}

}  // namespace
}  // namespace baize
