// The camera rig as a player sees it: each view's anchor and projection blend, a pause holding
// everything still, the orbit following the cue ball, tilting with drags and zooming with two
// fingers or the wheel, the camera button during the player's and the CPU's turns, and the menu sway.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/game_fixture.h"
#include "support/match_table.h"

namespace baize {
namespace {

using testing::MatchTable;

// The tests compare these colours with exact equality, so each channel has to be the very float
// the game sets. The top view is expected to be the darker of the two, 150 against 167.
constexpr glm::vec4 kNormalAmbient{167.0f / 255.0f, 167.0f / 255.0f, 167.0f / 255.0f, 1.0f};
constexpr glm::vec4 kTopAmbient{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};

// Takes the largest gap over the 16 entries instead of a sum, so a bound such as 0.02 holds for
// each entry on its own. Both matrices are indexed alike, so the column-first order does not
// affect the result.
float largestDifference(const glm::mat4& a, const glm::mat4& b) {
  float d = 0;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) d = std::max(d, std::abs(a[c][r] - b[c][r]));
  }
  return d;
}

// The camera with its five anchors on the small table, started as the game starts: the menu
// anchor at rest, the camera at its first position, the projections built and the menu view on.
struct CameraRigTest : ::testing::Test {
  // Has to stay the first member: the references below bind to what it owns, and members are
  // initialised in the order they are declared.
  MatchTable table;
  mainScript& game = *table.game;
  testing::HeadlessApp& app = table.app;
  Node& camera = table.make("Main Camera");
  Camera& lens = camera.addComponent<Camera>();
  Node& menuAnchor = table.make("camParentObjMainMenu");
  Node& orbitPivot = table.make("camParentObjInGame");
  Node& topAnchor = table.make("cameraTopParentObj");
  Node& aiAnchor = table.make("cameraAiParentObj");
  Node& freeAnchor = table.make("cameraFreeViewParentObj");

  CameraRigTest() {
    // ambient() reads the colour through this renderer, and the view switch at the end of the
    // constructor already changes the ambient colour, so the renderer is made first.
    app.engine().renderer = std::make_unique<Renderer>(app.engine());
    topAnchor.setPosition({0, 60, 0});
    topAnchor.setEulerAngles({90, 0, 0});
    aiAnchor.setPosition({-25, 35, -30});
    // Follows setPosition because the direction to the target is worked out from where the node
    // stands.
    aiAnchor.lookAt({0, 14, 0});
    freeAnchor.setPosition({0, 20, 0});
    game.cameraObjTransform = &camera;
    game.cameraObjCamera = &lens;
    game.camParentObjMainMenuTransform = &menuAnchor;
    game.camParentObjInGameTransform = &orbitPivot;
    game.cameraTopParentObjTransform = &topAnchor;
    game.cameraAiParentObjTransform = &aiAnchor;
    game.cameraFreeViewParentObjTransform = &freeAnchor;

    // The small table has run start-up before its camera was bound: the camera's part as start-up does it.
    menuAnchor.setPosition(game.CAM_MENU_PARENT_DEFAULT_POS);
    menuAnchor.setEulerAngles(game.CAM_MENU_PARENT_DEFAULT_ROT);
    camera.setPosition(game.CAM_FIRST_START_POS);
    // The switch on the next line starts a blend towards one of the two projections, so both have
    // to be built by then.
    game.cameraMatrixInit();
    game.cameraSwitchMode(CAMERA_MODE::MAIN_MENU);
  }

  glm::vec4 ambient() const { return app.engine().renderer->ambientHorizonColor; }
  // Runs frames for `seconds` of game time.
  void play(double seconds) { app.runFor(seconds); }
};

// One view and what is expected of it. `blendTime` is in seconds, and `topView` picks both the
// projection the blend ends on and the ambient colour.
struct ModeCase {
  const char* what;
  CAMERA_MODE mode;
  float blendTime;
  bool topView;
  // Where the camera settles under its anchor.
  glm::vec3 restingPlace;
};

class CameraModeSwitch : public CameraRigTest, public ::testing::WithParamInterface<ModeCase> {};

// Samples one blend at 50 %, at 90 % and just past its end, then waits for the camera's own glide,
// which is checked apart from the projection.
TEST_P(CameraModeSwitch, TheCameraGlidesOntoItsAnchorAndTheProjectionBlendsOverTheViewsTime) {
  const ModeCase& c = GetParam();
  table.openPlay();
  // The menu blend lasts 5 s. Cut short, it would still be changing the projection when the test
  // sets its own starting matrix.
  play(6);  // the menu view's blend ends
  // Each view blends from the other kind of projection.
  const glm::mat4 start = c.topView ? game.perspective : game.ortho;
  const glm::mat4 target = c.topView ? game.ortho : game.perspective;
  // Set by hand because the menu view has left the lens on the perspective. Four of the five cases
  // blend to that same perspective, and without a different start their checks at half time and 90
  // % would show nothing.
  lens.setProjectionMatrix(start);
  Node& anchor = c.mode == CAMERA_MODE::MAIN_MENU ? menuAnchor
                 : c.mode == CAMERA_MODE::NORMAL  ? orbitPivot
                 : c.mode == CAMERA_MODE::TOP     ? topAnchor
                 : c.mode == CAMERA_MODE::AI      ? aiAnchor
                                                  : freeAnchor;
  // A world position: the switch hangs the camera under another anchor, which must change its
  // local place but not where it stands in the world.
  const glm::vec3 before = camera.position();

  game.cameraSwitchMode(c.mode);
  EXPECT_EQ(camera.parent(), &anchor);
  EXPECT_LT(glm::distance(camera.position(), before), 1e-3f) << "the camera never jumps";
  EXPECT_EQ(ambient(), c.topView ? kTopAmbient : kNormalAmbient) << "the ambient colour changes at once";

  // Half of 5 s is 2.5 s, and half of the top view's 0.5 s is 0.25 s. The tolerance of 0.02 leaves
  // room for the blend being a frame off the exact middle.
  play(c.blendTime / 2);
  EXPECT_LT(largestDifference(lens.projectionMatrix(), mainScript::MatrixLerp(start, target, 0.5f)), 0.02f);
  play(c.blendTime * 0.4);
  EXPECT_GT(largestDifference(lens.projectionMatrix(), target), 1e-4f) << "still blending at 90 %";
  // The last tenth plus 0.05 s, three frames of 1/60 s, to be surely past the end. The comparison
  // that follows is exact, so the blend has to finish on the target matrix itself and not merely
  // close to it.
  play(c.blendTime * 0.1 + 0.05);
  EXPECT_EQ(lens.projectionMatrix(), target);

  // The glide may outlast the projection blend, above all in the top view, whose blend takes only
  // 0.5 s. The resting place is relative to the anchor, hence the local position and rotation
  // below.
  play(3);
  EXPECT_LT(glm::distance(camera.localPosition(), c.restingPlace), 0.01f);
  EXPECT_LT(glm::angle(camera.localRotation()), glm::radians(0.5f));
}

// The last argument turns `what` into the test's name, so each label must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachView, CameraModeSwitch,
                         ::testing::Values(ModeCase{"menu", CAMERA_MODE::MAIN_MENU, 5.0f, false, {0, 0, 0}},
                                           // Pitch 30 pulls the camera 30 / 2.4 = 12.5 back beyond the distance of 10.
                                           ModeCase{"normal", CAMERA_MODE::NORMAL, 5.0f, false, {0, 2, -22.5f}},
                                           ModeCase{"top", CAMERA_MODE::TOP, 0.5f, true, {0, 0, 0}},
                                           ModeCase{"cpu", CAMERA_MODE::AI, 5.0f, false, {0, 0, 0}},
                                           ModeCase{"free", CAMERA_MODE::FREE, 5.0f, false, {0, 2, -10}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraRigTest, TheTopViewIsAnOrthographicViewOfFortyUnitsHigh) {
  const float aspect = 1280.0f / 720.0f;
  EXPECT_FLOAT_EQ(game.orthoAspect, aspect);
  // A point 20 units above the view's centre lies on the top edge; 20 × aspect to the side on the right edge.
  const glm::vec4 top = game.ortho * glm::vec4(0, 20, -10, 1);
  // With a 1280 by 720 window this is 20 × 1.778, about 35.6 units to the side. After dividing by
  // w, 1 marks the edge of the view; the depth of -10 has no influence in an orthographic
  // projection.
  const glm::vec4 right = game.ortho * glm::vec4(20 * aspect, 0, -10, 1);
  EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5f);
  EXPECT_NEAR(right.x / right.w, 1.0f, 1e-5f);
  EXPECT_EQ(game.perspective, lens.projectionMatrix()) << "the scene's own perspective";
}

TEST_F(CameraRigTest, ASwitchInTheMiddleOfABlendStartsFromTheHalfBlendedProjection) {
  table.openPlay();
  play(6);
  game.cameraSwitchMode(CAMERA_MODE::TOP);
  // Half of the top view's 0.5 s blend.
  play(0.25);
  const glm::mat4 half = lens.projectionMatrix();
  EXPECT_LT(largestDifference(half, mainScript::MatrixLerp(game.perspective, game.ortho, 0.5f)), 0.02f);

  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  // No frame has run since the switch, so exact equality shows that the switch itself leaves the
  // projection alone and only later frames move it.
  EXPECT_EQ(lens.projectionMatrix(), half);
  // Half of the normal view's 5 s. The new blend takes its full time even though it starts from a
  // half-blended matrix, and 2.5 + 2.6 s then carries it past the end.
  play(2.5);
  EXPECT_LT(largestDifference(lens.projectionMatrix(), mainScript::MatrixLerp(half, game.perspective, 0.5f)), 0.02f);
  play(2.6);
  EXPECT_EQ(lens.projectionMatrix(), game.perspective);
}

// There is no wait for the menu blend here, since the checks only compare with a snapshot and with
// the final orthographic matrix. Where the blend began makes no difference.
TEST_F(CameraRigTest, APauseHoldsTheBlendAndTheCameraStillUntilThePlayerResumes) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::TOP);
  play(0.2);
  const glm::mat4 projection = lens.projectionMatrix();
  const glm::vec3 place = camera.position();

  game.bGamePaused = true;
  app.time().timeScale = 0;
  // The blend had 0.3 s left, so one that kept running through the pause would have ended long
  // before these two seconds were up.
  play(2);
  EXPECT_EQ(lens.projectionMatrix(), projection);
  EXPECT_EQ(camera.position(), place);

  game.bGamePaused = false;
  app.time().timeScale = 1;
  // 0.2 s before the pause and 0.2 s after it make 0.4 s of the 0.5 s blend, so it must be
  // unfinished. The next 0.15 s brings it to 0.55 s, past the end. Time counted during the pause
  // would fail the first of these checks.
  play(0.2);
  EXPECT_NE(lens.projectionMatrix(), game.ortho) << "the blend resumes where it stood";
  play(0.15);
  EXPECT_EQ(lens.projectionMatrix(), game.ortho);
}

struct FollowCase {
  const char* what;
  bool cueBallPotted;
};

class CameraFollow : public CameraRigTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollow, WhileBallsRollTheViewHoldsOnTheStrikeSpotThenFollowsTheCueBallUnlessItWasPotted) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  // Gives the orbit pivot time to glide onto the cue ball, so that the strike spot is a settled
  // starting point for the checks below.
  play(2);
  const glm::vec3 strikeSpot = table.cueBall->position();
  EXPECT_LT(glm::distance(orbitPivot.position(), strikeSpot), 0.01f);

  // A shot sideways, away from the rack, as the strike leaves it.
  game.cueBallPosOnHit = strikeSpot;
  // No stroke is played: the state of a shot under way is set by hand, and the physics then rolls
  // the ball from the velocity given next.
  game.ballIsStanding = false;
  game.thisRigidbody->setVelocity({20, 0, 0});
  // Only the flag differs between the two cases. The ball rolls and comes to rest on the table in
  // both, so any difference in the pivot comes from the flag alone.
  game.cueBallPotted = GetParam().cueBallPotted;
  play(1);
  // Proves the ball has really left; otherwise a pivot that follows the ball would pass the next
  // check as well.
  EXPECT_GT(glm::distance(table.cueBall->position(), strikeSpot), 5.0f);
  EXPECT_LT(glm::distance(orbitPivot.position(), strikeSpot), 0.01f);

  // At 1/60 s a frame this allows 20 s for the balls to stop. The assertion after it ends the test
  // if they are still rolling, as the checks below need a ball at rest.
  for (int i = 0; i < 1200 && !game.ballIsStanding; ++i) app.step();
  ASSERT_TRUE(game.ballIsStanding);
  play(0.1);
  const glm::vec3 restingBall = table.cueBall->position();
  // Taken 0.1 s after the ball stopped, when a gliding pivot is still well short of it. A pivot
  // that jumped would already show a gap near 0.
  const float gapSoon = glm::distance(orbitPivot.position(), restingBall);
  play(2);
  if (GetParam().cueBallPotted) {
    EXPECT_LT(glm::distance(orbitPivot.position(), strikeSpot), 0.01f);
  } else {
    EXPECT_GT(gapSoon, 1.0f) << "the pivot glides rather than jumps";
    EXPECT_LT(glm::distance(orbitPivot.position(), restingBall), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, CameraFollow,
                         ::testing::Values(FollowCase{"cueBallStays", false}, FollowCase{"cueBallPotted", true}),
                         [](const auto& info) { return std::string(info.param.what); });

struct DragCase {
  const char* what;
  glm::vec2 perFrame;  // pixels
  bool tilts;
};

class PitchDrag : public CameraRigTest, public ::testing::WithParamInterface<DragCase> {};

// The cases sit close to both sides of the limit: 10 across and 45 down tilts, as 45 is over 4 ×
// 10, while 10 across and 35 down does not.
TEST_P(PitchDrag, OnlyDragsFarMoreVerticalThanHorizontalTiltTheOrbit) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  const DragCase& c = GetParam();
  const glm::vec2 from{640, 500};
  // Screen y grows upwards, so a negative step moves the finger down. The longest case ends at
  // (740, 50), still on the screen.
  app.drag(from, from + c.perFrame * 10.0f, 10);
  if (c.tilts) {
    EXPECT_GT(game.inputToRotValue.y, game.camParentRotTargetY + 2.0f)
        << "a finger moving down looks down more steeply";
  } else {
    // A rejected drag must leave the pitch exactly as it was, not just tilt it less.
    EXPECT_FLOAT_EQ(game.inputToRotValue.y, game.camParentRotTargetY);
  }
}

// The drag input keeps the finger's proportions, so the rule reads in pixels: tilt when |y| > 4 |x|.
INSTANTIATE_TEST_SUITE_P(Drags, PitchDrag,
                         ::testing::Values(DragCase{"straightDown", {0, -20}, true},
                                           DragCase{"steepDown", {10, -45}, true},
                                           DragCase{"notSteepEnough", {10, -35}, false},
                                           DragCase{"diagonal", {20, -20}, false},
                                           DragCase{"sideways", {20, 0}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraRigTest, ThePitchStaysBetweenTenAndSeventyDegrees) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  // A finger moving down the screen steepens the view, moving up flattens it.
  app.drag({640, 580}, {640, 100}, 30);
  // The second drag keeps pushing in the same direction, so the pitch is pressed against its limit
  // and does not merely end up near it.
  app.drag({640, 580}, {640, 100}, 30);
  // The input value stops at the limit at once, but the pitch shown follows it gradually. That is
  // why the first check below is strict and the second allows 0.01.
  play(2);
  EXPECT_FLOAT_EQ(game.inputToRotValue.y, mainScript::CAMERA_Y_MAX);
  EXPECT_NEAR(game.camParentRotValueY, mainScript::CAMERA_Y_MAX, 0.01f);
  app.drag({640, 100}, {640, 580}, 30);
  app.drag({640, 100}, {640, 580}, 30);
  play(2);
  EXPECT_FLOAT_EQ(game.inputToRotValue.y, mainScript::CAMERA_Y_MIN);
  EXPECT_NEAR(game.camParentRotValueY, mainScript::CAMERA_Y_MIN, 0.01f);
  // The orbit pivot looks down the aim at the pitch shown.
  EXPECT_NEAR(orbitPivot.forward().y, -std::sin(glm::radians(game.camParentRotValueY)), 1e-4f);
}

TEST_F(CameraRigTest, TheFreeViewTurnsWithTheOrbitAndSlidesAlongTheTableWithTheHeading) {
  table.openPlay();
  // The heading folded to 0..180 and back slides the anchor from z = -20 to 20 and back.
  for (const auto& [heading, z] : {std::pair{0.0f, -20.0f}, {90.0f, 0.0f}, {180.0f, 20.0f}, {270.0f, 0.0f}}) {
    // Target and shown heading are set together so there is nothing left to glide, and a single
    // frame is enough. For example, 270 folds back to 90, the middle of 0..180, which puts the
    // anchor at z = 0.
    game.inputToRotTarget.x = game.inputToRotValue.x = heading;
    app.step();
    EXPECT_NEAR(freeAnchor.position().z, z, 1e-3f) << heading;
    EXPECT_EQ(freeAnchor.position().y, 20) << "height kept";
    // One rotation times the inverse of the other is no rotation at all when they match, so the
    // angle left over measures how far they differ.
    EXPECT_LT(glm::angle(freeAnchor.rotation() * glm::inverse(orbitPivot.rotation())), 1e-3f);
  }
}

// Two fingers down at `gap` pixels apart, then each moving `spread` pixels apart per frame.
void pinch(MatchTable& table, float gap, float spread, int frames) {
  glm::vec2 a{640 - gap / 2, 300};
  glm::vec2 b{640 + gap / 2, 300};
  table.app.touchDown(a, 0);
  table.app.touchDown(b, 1);
  // A frame with both fingers resting gives the zoom a gap to measure the first spread from.
  table.app.step();
  for (int i = 0; i < frames; ++i) {
    // Each finger takes half, so the gap changes by the whole `spread` in a frame. A negative
    // value closes it.
    a.x -= spread / 2;
    b.x += spread / 2;
    table.app.touchMove(a, 0);
    table.app.touchMove(b, 1);
    table.app.step();
  }
  table.app.touchUp(a, 0);
  table.app.touchUp(b, 1);
  // Lets the game see both fingers lifted, so the next pinch starts afresh and is not measured
  // against this one's last gap.
  table.app.step();
}

TEST_F(CameraRigTest, SpreadingTwoFingersBringsTheCameraCloserWithinItsLimits) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  // A known start between the two limits, so that the first step of 5 units is not cut off.
  game.camDistance = 20;
  // 40 pixels wider on a 1280-pixel screen: 40 / (1280 / 480) / 15 × 5 = 5 units closer.
  pinch(table, 200, 40, 1);
  EXPECT_NEAR(game.camDistance, 15, 1e-4f);
  // Ten steps of 5 units would go far below the minimum, so the distance must stop on the limit
  // itself, hence the exact comparison.
  pinch(table, 200, 40, 10);
  EXPECT_EQ(game.camDistance, mainScript::CAMERA_DISTANCE_MIN);
  // The gap shrinks from 900 to 100 pixels over the 20 frames, so the fingers never cross. The 100
  // units this would add run well into the maximum.
  pinch(table, 900, -40, 20);
  EXPECT_EQ(game.camDistance, mainScript::CAMERA_DISTANCE_MAX);
}

TEST_F(CameraRigTest, TheMouseWheelZoomsLikeAPinch) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  game.camDistance = 20;
  app.input().wheel(2);
  app.step();
  EXPECT_LT(game.camDistance, 20.0f) << "rolling away from the player brings the camera closer";
  // Far more than the range allows, to show that the wheel obeys the same maximum as the pinch.
  app.input().wheel(-100);
  app.step();
  EXPECT_EQ(game.camDistance, mainScript::CAMERA_DISTANCE_MAX);
}

TEST_F(CameraRigTest, ARightDragZoomsLikeAPinchUpBringingTheCameraCloser) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  game.camDistance = 20;
  // The pointer is put in place before the button goes down, so the press itself carries no
  // movement.
  app.input().pointerMove({640, 300});
  app.input().secondaryButton(1, true);
  app.step();
  EXPECT_EQ(game.camDistance, 20) << "pressing the button moves nothing";
  app.input().pointerMove({640, 340});
  app.step();
  EXPECT_NEAR(game.camDistance, 15, 1e-4f) << "40 pixels up, as far as a 40-pixel spread";
  app.input().secondaryButton(1, false);
  app.step();
  // A move of 240 pixels would be worth 30 units if the drag were still active, so a missed
  // release could not go unnoticed.
  app.input().pointerMove({640, 100});
  app.step();
  EXPECT_NEAR(game.camDistance, 15, 1e-4f) << "the pointer alone zooms nothing";
}

// One condition that must switch zooming off. `apply` is a plain function pointer, so the lambdas
// given for it cannot capture anything.
struct ZoomBlocker {
  const char* what;
  void (*apply)(mainScript&);
};

class ZoomIgnored : public CameraRigTest, public ::testing::WithParamInterface<ZoomBlocker> {};

TEST_P(ZoomIgnored, NeitherPinchNorWheelMovesTheCamera) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  game.camDistance = 20;
  // Applied after the set-up, so that neither opening play nor the view switch can overwrite it.
  // The top view case changes only the mode field and leaves the camera under the orbit pivot.
  GetParam().apply(game);
  pinch(table, 200, 40, 3);
  app.input().wheel(3);
  app.step();
  // The right drag is tried as well, so all three ways of zooming are covered for each blocker.
  app.input().secondaryButton(1, true);
  app.step();
  app.input().pointerMove({640, 400});
  app.step();
  EXPECT_EQ(game.camDistance, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, ZoomIgnored,
    ::testing::Values(ZoomBlocker{"topView", [](mainScript& g) { g.cameraMode = CAMERA_MODE::TOP; }},
                      ZoomBlocker{"ballInHand", [](mainScript& g) { g.bBallInHand = true; }},
                      ZoomBlocker{"spinControlOpen", [](mainScript& g) { g.spinSetOn = true; }},
                      ZoomBlocker{"settingOff", [](mainScript&) { mainScript::pinchZoomEnabled = false; }},
                      ZoomBlocker{"beforeTheToss", [](mainScript& g) { g.bTossDone = false; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CameraRigTest, OnThePlayersTurnTheCameraButtonTogglesNormalAndTop) {
  table.openPlay();
  game.cameraSwitchMode(CAMERA_MODE::NORMAL);
  // The handler is reached by its name as text, so renaming the method means changing this string
  // too.
  game.callOperation("onClickCameraBtn");
  EXPECT_EQ(camera.parent(), &topAnchor);
  EXPECT_EQ(game.cameraMode, CAMERA_MODE::TOP);
  EXPECT_EQ(game.cameraPrevMode, CAMERA_MODE::TOP);
  EXPECT_EQ(ambient(), kTopAmbient);
  game.callOperation("onClickCameraBtn");
  EXPECT_EQ(camera.parent(), &orbitPivot);
  EXPECT_EQ(game.cameraMode, CAMERA_MODE::NORMAL);
  EXPECT_EQ(game.cameraPrevMode, CAMERA_MODE::NORMAL);
  EXPECT_EQ(ambient(), kNormalAmbient);
}

TEST_F(CameraRigTest, DuringTheCpusTurnTheButtonCyclesItsViewNormalAndTopAndLeavingItKeepsThePlayersView) {
  table.openPlay();
  game.aiPlaying = true;
  game.cameraSwitchMode(CAMERA_MODE::AI);  // the CPU's turn began

  // Three presses run the full cycle from the CPU's view: normal, top, then back to the CPU's
  // view.
  game.onClickCameraBtn();
  EXPECT_EQ(camera.parent(), &orbitPivot);
  EXPECT_FALSE(game.camShouldGoToAiCamOnAiTurn) << "later CPU turns stay in the player's view";
  game.onClickCameraBtn();
  EXPECT_EQ(camera.parent(), &topAnchor);
  EXPECT_EQ(game.cameraMode, CAMERA_MODE::TOP);
  game.onClickCameraBtn();
  EXPECT_EQ(camera.parent(), &aiAnchor);
  EXPECT_TRUE(game.camShouldGoToAiCamOnAiTurn);
  // The mode was TOP before this last press, so the press has to write NORMAL; merely leaving the
  // mode untouched would fail here.
  EXPECT_EQ(game.cameraMode, CAMERA_MODE::NORMAL) << "the CPU's view is a view, not a remembered mode";
  EXPECT_EQ(game.cameraPrevMode, CAMERA_MODE::NORMAL);
}

TEST_F(CameraRigTest, TheMenuViewRestsAMomentThenSwaysGentlyAboutItsRestingPose) {
  EXPECT_EQ(camera.parent(), &menuAnchor);
  EXPECT_LT(glm::distance(camera.position(), game.CAM_FIRST_START_POS), 1e-3f);
  EXPECT_EQ(ambient(), kNormalAmbient);
  // Still within the rest before the sway. The 8 s that follow are long enough for the anchor to
  // have visibly left its pose, and the two bounds keep the sway noticeable but small.
  play(1.4);
  EXPECT_LT(glm::distance(menuAnchor.position(), game.CAM_MENU_PARENT_DEFAULT_POS), 1e-4f);
  play(8);
  const float swayed = glm::distance(menuAnchor.position(), game.CAM_MENU_PARENT_DEFAULT_POS);
  EXPECT_GT(swayed, 0.5f);
  EXPECT_LT(swayed, 4.0f);
  EXPECT_LT(glm::distance(camera.position(), menuAnchor.position()), 0.01f) << "the camera rides the anchor";
}

TEST(CameraRigInTheGame, TheGameOpensOnTheMenuViewAndTheCameraButtonTogglesTheTableViews) {
  testing::GameFixture game;
  mainScript& g = game.controller();
  EXPECT_EQ(g.cameraObjTransform->parent(), g.camParentObjMainMenuTransform);

  g.switchScreen("InGame");
  game.runFor(1);
  // The test goes straight to the game screen without playing through a toss, so the state of a
  // match waiting for a shot is set by hand.
  g.bTossDone = true;
  g.ballIsStanding = true;
  g.cameraSwitchMode(CAMERA_MODE::NORMAL);
  game.tap("Canvas/AllParent/InGame/LeftSideBtns/CameraBtn");
  EXPECT_EQ(g.cameraObjTransform->parent(), g.cameraTopParentObjTransform);
  EXPECT_EQ(g.cameraMode, CAMERA_MODE::TOP);
  game.tap("Canvas/AllParent/InGame/LeftSideBtns/CameraBtn");
  EXPECT_EQ(g.cameraObjTransform->parent(), g.camParentObjInGameTransform);
  EXPECT_EQ(g.cameraMode, CAMERA_MODE::NORMAL);
}

// However the window is reshaped after start-up, the views keep the table's proportions: a ball
// is as wide on the screen as it is high, in the top view, in the perspective of the menu and
// half way between them, and the top view still shows the whole table.
TEST(CameraAspect, AResizedWindowKeepsTheTableInProportionInEveryView) {
  testing::GameFixture f;
  mainScript& g = f.controller();
  Screen& screen = f.engine().screen;
  const Camera& lens = *g.cameraObjCamera;
  // `settle` is how many seconds to run after the switch before measuring. Less than the view's
  // blend time means measuring in the middle of the blend.
  struct View {
    const char* what;
    CAMERA_MODE mode;
    double settle;
  };
  // The order matters: "blending" comes after "menu" so that it starts from the perspective.
  // Straight after "top" it would blend the orthographic projection into itself. Its 0.25 s is
  // half of the top view's blend.
  const View views[] = {
      {"top", CAMERA_MODE::TOP, 1.0}, {"menu", CAMERA_MODE::MAIN_MENU, 6.0}, {"blending", CAMERA_MODE::TOP, 0.25}};
  const glm::ivec2 sizes[] = {{720, 720}, {1920, 1080}, {720, 1280}, {1024, 768}, {1280, 720}};
  for (const View& view : views) {
    g.cameraSwitchMode(view.mode);
    f.runFor(view.settle);
    for (const glm::ivec2 size : sizes) {
      SCOPED_TRACE(::testing::Message() << view.what << " at " << size.x << "x" << size.y);
      // No frame runs between the resize and the measurements, so the camera has to take the new
      // shape into account whenever it is asked, not on its next update.
      screen.width = size.x;
      screen.height = size.y;
      // A ball in the middle of the view, measured along the camera's own right and up.
      const Node& eye = *g.cameraObjTransform;
      const glm::vec3 ball = eye.position() + eye.forward() * 40.0f;
      // Spans one unit, a ball's width, across the view; `high` does the same upwards. Equal pixel
      // lengths mean that a ball is drawn round.
      const float wide = glm::distance(lens.worldToScreenPoint(ball - eye.right() * 0.5f),
                                       lens.worldToScreenPoint(ball + eye.right() * 0.5f));
      const float high = glm::distance(lens.worldToScreenPoint(ball - eye.up() * 0.5f),
                                       lens.worldToScreenPoint(ball + eye.up() * 0.5f));
      EXPECT_NEAR(wide / high, 1.0f, 0.01f);
      // Leaves out the "blending" entry, which has the same mode but has not yet reached the full
      // top view.
      if (view.mode == CAMERA_MODE::TOP && view.settle >= 1.0) {
        // Two opposite corners are enough: between them they hold the smallest and largest x and z
        // of the table.
        for (const glm::vec3 corner : {glm::vec3(-12, 13.95f, -24.8f), glm::vec3(12, 13.95f, 24.8f)}) {
          const glm::vec3 at = lens.worldToViewportPoint(corner);
          EXPECT_TRUE(at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1) << "a corner pocket out of view";
        }
      }
    }
    // The next view is then entered in the first shape, so this test covers only resizing after a
    // switch.
    screen.width = 1280;
    screen.height = 720;
  }
}

// A view taken while the window has another shape (the top view entered again after a shot in a
// 800x600 window) shows the table as before once the window has its first shape again.
TEST(CameraAspect, AViewTakenInAReshapedWindowFitsTheWindowOnceItsShapeComesBack) {
  testing::GameFixture f;
  mainScript& g = f.controller();
  Screen& screen = f.engine().screen;
  const Camera& lens = *g.cameraObjCamera;
  for (const CAMERA_MODE mode : {CAMERA_MODE::TOP, CAMERA_MODE::MAIN_MENU}) {
    SCOPED_TRACE(mode == CAMERA_MODE::TOP ? "top" : "menu");
    g.cameraSwitchMode(mode);
    // Longer than either view's blend, 0.5 s and 5 s, so the matrix kept next is a finished one.
    f.runFor(6);
    const glm::mat4 asMade = lens.projectionMatrix();
    screen.width = 800;
    screen.height = 600;
    // Entering the same view again makes the game set up its projection while the window is 4:3
    // instead of 16:9. Any trace of that shape left in the projection would show in the final
    // comparison.
    g.cameraSwitchMode(mode);
    f.runFor(6);
    screen.width = 1280;
    screen.height = 720;
    // Read right after the shape is restored, without running a frame. The small tolerance allows
    // for rounding when the projection is fitted to the window.
    EXPECT_LT(largestDifference(lens.projectionMatrix(), asMade), 1e-5f);
  }
}

}  // namespace
}  // namespace baize
