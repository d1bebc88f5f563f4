// Turning the cue straight onto a ball: the opening aim of a rack, auto aim at the ball each
// game wants next, and tap to aim with its time limit and the screen's side strips.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/store/store.h"
#include "platform/ui/input_field.h"
#include "support/game_fixture.h"
#include "support/match_table.h"

namespace baize {
namespace {

using testing::MatchTable;

// The layer of the balls' touch spheres, which only answer the tap's ray.
constexpr int kTouchLayer = 13;

// A rack with the camera rig hung up and the balls' touch spheres, the cue ball on its start.
struct Aim {
  explicit Aim(GAME_MODE mode) {
    table.app.step();  // start-up
    game.gameMode = mode;
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.activateBalls(true);
    game.resetCueBallToStart();
    game.ballLineLayerMask = 1;
    game.ballsTouchLayerMask = 1 << kTouchLayer;
    for (int layer = 0; layer < 32; ++layer) table.app.engine().physics.setLayerCollision(kTouchLayer, layer, false);
    for (Node* ball : table.balls) {
      Node& touch = table.make(ball->path() + "/touch");
      touch.setLayer(kTouchLayer);
      touch.addComponent<SphereCollider>(0.6f);
    }
    // Seen from straight above, the table's +z up the screen.
    camera = &table.make("Camera");
    camera->setPosition({0, 60, 0});
    camera->setEulerAngles({90, 0, 0});
    game.cameraObjTransform = camera;
    game.cameraObjCamera = &camera->addComponent<Camera>();
    game.camParentObjInGameTransform = &table.make("cameraAnchors/inGame");
    game.cameraTopParentObjTransform = &table.make("cameraAnchors/top");
    mainScript::curScreen = "InGame";
    game.bTossDone = true;
    game.ballIsStanding = true;
  }

  // Only the balls numbered in `numbers` stay on the table, each at its given place.
  void layOut(const std::vector<std::pair<int, glm::vec3>>& balls) {
    for (Node* ball : table.balls) ball->setActive(false);
    for (const auto& [number, at] : balls) {
      table.balls[number - 1]->setActive(true);
      table.balls[number - 1]->setPosition({at.x, 13.95f, at.z});
    }
  }

  // The heading from the cue ball to ball `number`, degrees in [0, 360).
  float headingTo(int number) const {
    const glm::vec3 d = table.balls[number - 1]->position() - table.cueBall->position();
    return std::fmod(glm::degrees(std::atan2(d.x, d.z)) + 360.0f, 360.0f);
  }

  // The aim's heading, degrees in [0, 360).
  float aim() const { return std::fmod(game.inputToRotTarget.x + 360.0f, 360.0f); }

  // Ball number the aim points at, 0 for none.
  int aimedBall() const {
    for (int n = 1; n <= 21; ++n) {
      if (table.balls[n - 1]->activeSelf() && std::abs(headingTo(n) - aim()) < 0.01f) return n;
    }
    return 0;
  }

  // One frame with tap to aim looking at the pointer.
  void frame() {
    table.app.step();
    game.detectTapToAim();
  }

  // Where ball `number` shows on the screen, pixels.
  glm::vec2 onScreen(int number) const {
    const glm::vec3 p = game.cameraObjCamera->worldToScreenPoint(table.balls[number - 1]->position());
    return {p.x, p.y};
  }

  // Presses at `from`, holds for `frames` frames, and lets go at `to`.
  void tap(glm::vec2 from, glm::vec2 to, int frames = 1) {
    table.app.touchDown(from);
    frame();
    for (int i = 1; i < frames; ++i) frame();
    table.app.touchUp(to);
    frame();
  }

  MatchTable table;
  mainScript& game = *table.game;
  Node* camera = nullptr;
};

TEST(AimReset, TheOpeningAimPointsAtTheFirstBallAndTheCameraGlidesThere) {
  Aim aim(GAME_MODE::EIGHT_BALL);
  aim.layOut({{1, {3, 0, 12}}});
  const glm::vec3 cameraBefore = aim.camera->position();

  aim.game.resetCueAndCamDirection(-1);

  EXPECT_EQ(aim.aimedBall(), 1);
  EXPECT_FLOAT_EQ(aim.game.inputToRotValue.x, aim.game.inputToRotTarget.x);
  EXPECT_FLOAT_EQ(aim.game.cueRotValueX, aim.game.inputToRotTarget.x);
  EXPECT_NEAR(glm::dot(aim.game.cueParentObjTransform->forward(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  // The camera hangs under the view it returns to but starts from where it was.
  EXPECT_EQ(aim.camera->parent(), aim.game.camParentObjInGameTransform);
  EXPECT_NEAR(glm::distance(aim.camera->position(), cameraBefore), 0.0f, 1e-4f);
  EXPECT_NEAR(aim.game.camParentObjInGameTransform->eulerAngles().y, aim.aim(), 1e-3f);
}

TEST(AimReset, SnookerOpensOnARedOnTheCueBallsSide) {
  for (float side : {3.7f, -3.7f}) {
    Aim aim(GAME_MODE::SNOOKER);
    aim.game.snookerRedsSelected = 15;
    aim.game.activateBalls(true);
    aim.table.cueBall->setPosition({side, 13.95f, -12.78f});
    aim.game.resetCueAndCamDirection(-1);
    EXPECT_EQ(aim.aimedBall(), side > 0 ? 14 : 12);
  }
}

// The ball auto aim turns to, by game and table.
struct TargetCase {
  const char* name;
  GAME_MODE mode;
  std::vector<std::pair<int, glm::vec3>> balls;
  int expected;
};

TEST(AutoAim, EachGameAimsAtTheBallItsRulesWant) {
  // Ball 9 (or 2) stands a little off the line from the cue ball to ball 1, close enough to block it.
  const glm::vec3 inLine{0.4f, 0, 0};
  const glm::vec3 blocked{0, 0, 10};
  const std::vector<TargetCase> cases = {
      {"solids: the first one with a clear path",
       GAME_MODE::EIGHT_BALL,
       {{9, inLine}, {1, blocked}, {2, {-8, 0, 5}}, {3, {8, 0, 5}}},
       2},
      {"solids: every one blocked, the first on the table",
       GAME_MODE::EIGHT_BALL,
       {{9, inLine}, {1, blocked}, {5, {-0.3f, 0, 20}}},
       1},
      {"UK eight-ball follows the same rule", GAME_MODE::UK_EIGHT_BALL, {{9, inLine}, {1, blocked}, {4, {6, 0, 0}}}, 4},
      {"nine-ball: the lowest ball, blocked or not",
       GAME_MODE::NINE_BALL,
       {{2, inLine}, {1, blocked}, {3, {6, 0, 0}}},
       1},
      {"practice: ball 1", GAME_MODE::PRACTICE, {{1, {5, 0, 5}}, {2, {-5, 0, 5}}}, 1},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Aim aim(c.mode);
    aim.game.ballsAssigned = c.mode != GAME_MODE::NINE_BALL;
    aim.layOut(c.balls);
    aim.game.nineBallNextTarget = 0;
    aim.game.doAutoTarget();
    EXPECT_EQ(aim.aimedBall(), c.expected);
  }
}

TEST(AutoAim, AClearedGroupAimsAtTheEight) {
  Aim aim(GAME_MODE::EIGHT_BALL);
  aim.game.ballsAssigned = true;
  aim.game.ballsAssignment = {BALLS::STRIPES, BALLS::SOLID};
  aim.game.ballsPottedArray = {2, 7};
  aim.layOut({{8, {4, 0, 10}}, {1, {-4, 0, 6}}});
  aim.game.doAutoTarget();
  EXPECT_EQ(aim.aimedBall(), 8);
}

TEST(AutoAim, AnOpenTablePicksEitherGroupEachTime) {
  Aim aim(GAME_MODE::EIGHT_BALL);
  aim.layOut({{3, {-5, 0, 5}}, {12, {5, 0, 5}}});
  std::set<int> chosen;
  for (int i = 0; i < 20; ++i) {
    aim.game.doAutoTarget();
    chosen.insert(aim.aimedBall());
  }
  EXPECT_EQ(chosen, (std::set<int>{3, 12}));
}

TEST(AutoAim, SnookerAimsAtTheBallOn) {
  struct Case {
    const char* name;
    int ballOn;
    std::vector<std::pair<int, glm::vec3>> balls;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a red: the first reachable", 1, {{16, {0.4f, 0, -5}}, {1, {0, 0, 5}}, {2, {6, 0, 5}}}, 2},
      {"a red, every red blocked: the first red", 1, {{16, {0.4f, 0, -5}}, {2, {0, 0, 5}}, {3, {-0.3f, 0, 8}}}, 2},
      {"any colour: the highest reachable", 99, {{21, {0, 0, 8}}, {19, {0.4f, 0, 5}}, {18, {6, 0, 0}}}, 19},
      {"a chosen colour: that colour", 4, {{18, {6, 0, 0}}, {21, {0, 0, 5}}}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Aim aim(GAME_MODE::SNOOKER);
    aim.table.cueBall->setPosition({0, 13.95f, -12.78f});
    aim.game.snookerRedsSelected = 6;
    aim.game.snookerTargetBall = c.ballOn;
    aim.layOut(c.balls);
    aim.game.doAutoTarget();
    EXPECT_EQ(aim.aimedBall(), c.expected);
  }
}

TEST(TapToAim, AQuickTapOnABallAimsAtIt) {
  Aim aim(GAME_MODE::EIGHT_BALL);
  aim.layOut({{5, {6, 0, 8}}, {9, {-6, 0, 4}}});
  aim.tap(aim.onScreen(5), aim.onScreen(5));
  EXPECT_EQ(aim.aimedBall(), 5);
  EXPECT_EQ(aim.game.tapToAimBallNum, -1);
}

TEST(TapToAim, OnlyAShortTapOnOneBallAwayFromTheSidesCounts) {
  struct Case {
    const char* name;
    bool held;
    bool releasedElsewhere;
    bool startedOffBalls;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"held 0.2 s or longer", true, false, false, true},
      {"released over another ball", false, true, false, true},
      {"started off any ball", false, false, true, true},
      {"tap to aim switched off", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Aim aim(GAME_MODE::EIGHT_BALL);
    aim.layOut({{5, {6, 0, 8}}, {9, {-6, 0, 4}}});
    mainScript::tapToAimEnabled = c.enabled;
    const float before = aim.game.inputToRotTarget.x;
    const glm::vec2 from = c.startedOffBalls ? glm::vec2(640, 100) : aim.onScreen(5);
    const glm::vec2 to = c.releasedElsewhere ? aim.onScreen(9) : from;
    aim.tap(from, to, c.held ? 13 : 1);  // 13 frames of 1/60 s: past 0.2 s
    EXPECT_FLOAT_EQ(aim.game.inputToRotTarget.x, before);
  }
}

TEST(TapToAim, TheSideStripsOfTheScreenAreNotForTapping) {
  Aim aim(GAME_MODE::EIGHT_BALL);
  const float margin = 70 * aim.game.screenMul;
  // Ball 5 shows inside the left strip, ball 6 just beside it.
  aim.layOut({{5, {-26, 0, 5}}, {6, {-20, 0, 5}}});
  ASSERT_LT(aim.onScreen(5).x, margin);
  ASSERT_GT(aim.onScreen(6).x, margin);

  aim.tap(aim.onScreen(5), aim.onScreen(5));
  EXPECT_NE(aim.aimedBall(), 5);
  aim.tap(aim.onScreen(6), aim.onScreen(6));
  EXPECT_EQ(aim.aimedBall(), 6);
}

TEST(TapToAim, InTheGamesOwnSceneATapOnTheApexBallTurnsTheCueBackToIt) {
  testing::GameFixture::Options options;
  options.beforeStart = [](Store& store) { store.setInt("userSelControlDone", 1); };
  testing::GameFixture fixture(options);
  mainScript& game = fixture.controller();
  fixture.runFor(1);
  for (const char* path :
       {"MainMenu/Games/PlayBtn", "MainMenu1/Games/EightBallBtn", "ModeTypeSelect/ButtonsParent/TwoPlayerBtn"}) {
    fixture.tap(std::string("Canvas/AllParent/") + path);
    fixture.runFor(1);
  }
  game.enterNamePlayerTexts[0]->setText("Ann");
  game.enterNamePlayerTexts[1]->setText("Bob");
  fixture.tap("Canvas/AllParent/EnterName/BG/Group/StartBtn");
  fixture.runFor(1);
  fixture.app.tap({640, 360});  // past the help screen
  fixture.runFor(8);            // the toss notice closes and the breaker has the cue ball in hand
  ASSERT_TRUE(game.bTossDone);
  game.bBallInHand = false;  // placed where it lies
  const float toApex = game.inputToRotTarget.x;

  // The player turns the aim a little off the rack, then taps the apex ball.
  game.inputToRotTarget.x += 6;
  fixture.runFor(2);
  const glm::vec3 apex = game.cameraObjCamera->worldToScreenPoint(game.ballsArray[0]->position());
  ASSERT_GT(apex.z, 0);
  fixture.app.tap({apex.x, apex.y});
  fixture.step(2);

  EXPECT_NEAR(std::remainder(game.inputToRotTarget.x - toApex, 360.0f), 0.0f, 0.05f);
  EXPECT_EQ(game.tapToAimBallNum, -1);
}

}  // namespace
}  // namespace baize
