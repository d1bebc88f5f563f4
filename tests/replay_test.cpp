// The replay of the last shot in the game's own scene: a break played, then played back from the
// REPLAY button; what is drawn in each frame of the replay is what was recorded, and afterwards
// every ball stands where the break left it with the match and its statistics as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "support/ball_placement.h"
#include "support/practice_rack.h"

namespace baize {
namespace {

using testing::GameFixture;

// An eight-ball match between two people opened from the menus, the breaker's cue ball confirmed
// where it starts.
bool openMatch(GameFixture& f) {
  mainScript& g = f.controller();
  f.runFor(1);
  for (const char* path :
       {"MainMenu/Games/PlayBtn", "MainMenu1/Games/EightBallBtn", "ModeTypeSelect/ButtonsParent/TwoPlayerBtn"}) {
    f.tap(std::string("Canvas/AllParent/") + path);
    f.runFor(1);
  }
  g.enterNamePlayerTexts[0]->setText("Ann");
  g.enterNamePlayerTexts[1]->setText("Bob");
  f.tap("Canvas/AllParent/EnterName/BG/Group/StartBtn");
  f.runFor(1);
  f.app.tap({640, 360});  // leaving the help screen
  f.runFor(8);
  if (!g.bBallInHand) return false;
  f.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");
  f.runFor(1);
  return !g.bBallInHand && g.ballIsStanding;
}

// Plays the shot the player has lined up with the set-power control and waits for it to be
// judged and recorded.
void strikeAndWait(GameFixture& f) {
  mainScript& g = f.controller();
  f.tap("Canvas/AllParent/InGame/PowerMeters/SetPower/StrikeBtn");
  for (int frame = 0; frame < 60 * 60 && !g.ballIsStanding; ++frame) f.step();
  ASSERT_TRUE(g.ballIsStanding);
  f.step(2);
}

// Where every ball stands and how its mesh is turned, and what the match has counted.
struct Table : testing::BallPlacement {
  int strikeCount = 0;
  int ballsPotted = 0;
  int totalPocketed = 0;
  std::array<int, 2> groupsPotted{};
  TURN turn = TURN::PLAYER_1;
  bool foul = false;
  bool inHand = false;
  int railHits = 0;
  bool operator==(const Table&) const = default;
};

// The meshes turned alike: a mesh put back onto its ball reads its world turn anew from its own.
void expectMeshesAsBefore(const Table& now, const Table& before) {
  for (int i = 0; i < 22; ++i) {
    EXPECT_GT(std::abs(glm::dot(now.meshes[i], before.meshes[i])), 1 - 1e-6f) << "ball " << i;
  }
}

// The same table, the meshes' turns within rounding.
void expectTableAsBefore(Table now, const Table& before) {
  expectMeshesAsBefore(now, before);
  now.meshes = before.meshes;
  EXPECT_EQ(now, before);
}

Table tableOf(const mainScript& g) {
  Table t;
  static_cast<testing::BallPlacement&>(t) = testing::ballPlacementOf(g);
  t.strikeCount = g.strikeCount;
  t.ballsPotted = g.ballsPottedCount;
  t.totalPocketed = mainScript::totalBallsPocketed;
  t.groupsPotted = {g.ballsPottedArray[0], g.ballsPottedArray[1]};
  t.turn = mainScript::currentTurn;
  t.foul = g.foulInThisTurn;
  t.inHand = g.bBallInHand;
  t.railHits = mainScript::railHitCountInThisShot;
  return t;
}

void PrintTo(const Table& t, std::ostream* os) {
  for (int i = 0; i < 22; ++i) {
    *os << "\n ball " << i << (t.onTable[i] ? " on " : " off ") << t.positions[i].x << "," << t.positions[i].y << ","
        << t.positions[i].z << " mesh " << t.meshes[i].w << "," << t.meshes[i].x << "," << t.meshes[i].y << ","
        << t.meshes[i].z;
  }
  *os << "\n strikes " << t.strikeCount << " potted " << t.ballsPotted << " total " << t.totalPocketed << " groups "
      << t.groupsPotted[0] << "," << t.groupsPotted[1] << " turn " << toInt(t.turn) << " foul " << t.foul << " in hand "
      << t.inHand << " rails " << t.railHits;
}

bool shown(GameFixture& f, const std::string& button) {
  const Node* n = f.find("Canvas/AllParent/InGame/LeftSideBtns/" + button);
  return n && n->activeInHierarchy();
}

TEST(ShotReplay, ABreakPlaysBackAsRecordedAndLeavesTheTableAndTheMatchAsTheyWere) {
  GameFixture f(testing::practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(openMatch(f));
  EXPECT_FALSE(shown(f, "ReplayBtn"));  // nothing played yet
  strikeAndWait(f);
  ASSERT_GT(g.shotRecording.size(), 100u);
  EXPECT_LT(g.shotRecording[0].time, 0.0);  // the cue's stroke comes first
  const Table after = tableOf(g);
  ASSERT_TRUE(shown(f, "ReplayBtn"));
  EXPECT_FALSE(shown(f, "UndoBtn"));  // undo is practice's alone
  // The side column's shown buttons stand one slot apart, REPLAY in the first free one.
  std::vector<float> tops;
  for (const auto& button : f.find("Canvas/AllParent/InGame/LeftSideBtns")->children()) {
    if (button->activeSelf()) tops.push_back(frameOf(*button).canvasBounds().yMax());
  }
  for (std::size_t k = 1; k < tops.size(); ++k) EXPECT_NEAR(tops[k - 1] - tops[k], 100, 0.5f) << "button " << k;

  f.tap("Canvas/AllParent/InGame/LeftSideBtns/ReplayBtn");
  ASSERT_TRUE(g.replayPlaying);
  EXPECT_FALSE(shown(f, "ReplayBtn"));
  std::vector<bool> seen(g.shotRecording.size(), false);
  std::set<std::string> heard;
  int frames = 0;
  while (g.replayPlaying && frames < 60 * 60) {
    for (const SoundingVoice& voice : f.engine().audio.sounding()) heard.insert(voice.clip);
    // Each frame draws the recorded frame it has reached: every ball's mesh and the cue.
    const ShotFrame& recorded = g.shotRecording[g.replayFrame];
    seen[g.replayFrame] = true;
    for (std::size_t i = 0; i < ShotFrame::kBalls; ++i) {
      const Node* mesh = g.replayBorrowed[i].node;
      ASSERT_NE(mesh, nullptr);
      ASSERT_EQ(mesh->activeSelf(), recorded.balls[i].shown) << "ball " << i << " frame " << g.replayFrame;
      if (!recorded.balls[i].shown) continue;
      ASSERT_EQ(mesh->position(), recorded.balls[i].position) << "ball " << i << " frame " << g.replayFrame;
      ASSERT_EQ(mesh->rotation(), recorded.balls[i].rotation) << "ball " << i << " frame " << g.replayFrame;
    }
    // The balls themselves never move, and nothing is counted again.
    Table during = tableOf(g);
    during.meshes = after.meshes;
    ASSERT_EQ(during, after) << "frame " << g.replayFrame;
    f.step();
    ++frames;
  }
  EXPECT_FALSE(g.replayPlaying);
  // At normal speed: as many frames as the shot took, and each recorded frame drawn.
  EXPECT_GE(frames, static_cast<int>(g.shotRecording.size()));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
  // The shot is heard again: the strike and the balls' knocks.
  const auto heardOne = [&](const std::string& name) {
    return std::any_of(heard.begin(), heard.end(),
                       [&](const std::string& c) { return c.find(name) != std::string::npos; });
  };
  EXPECT_TRUE(heardOne("cueballHit")) << heard.size();
  EXPECT_TRUE(heardOne("ballHit"));

  expectTableAsBefore(tableOf(g), after);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(g.ballsArray[i]->find("ballMesh")->parent(), g.ballsArray[i]) << i;
  EXPECT_EQ(g.cueBallMashParentTrans->parent(), g.cueBallParentTrans);
  EXPECT_EQ(g.cameraObjTransform->parent(), g.camParentObjInGameTransform);
  // The table is the player's again, and the same shot can be watched once more.
  EXPECT_TRUE(g.powerMeterActive);
  EXPECT_TRUE(g.guideMainLineRenderer->enabled());
  EXPECT_TRUE(g.shotReplayAvailable());
}

TEST(ShotReplay, PausingHoldsItTheBackKeyPausesAndRAndANewRackEndIt) {
  GameFixture f(testing::practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(openMatch(f));
  strikeAndWait(f);
  const Table after = tableOf(g);

  f.app.input().key(Key::R, true);
  f.step();
  f.app.input().key(Key::R, false);
  ASSERT_TRUE(g.replayPlaying);
  f.step(30);
  f.pressBack();
  f.step();
  ASSERT_TRUE(g.bGamePaused);
  const std::size_t reached = g.replayFrame;
  f.runFor(1);
  EXPECT_EQ(g.replayFrame, reached);  // game time stands still, and the replay with it
  f.tap("Canvas/AllParent/Pause/BG/ResumeBtn");
  f.runFor(0.5);
  ASSERT_FALSE(g.bGamePaused);
  EXPECT_TRUE(g.replayPlaying);
  EXPECT_GT(g.replayFrame, reached);
  EXPECT_FALSE(g.powerMeterActive);  // resuming leaves the controls to the replay's end

  // R again ends it where it is.
  f.app.input().key(Key::R, true);
  f.step();
  f.app.input().key(Key::R, false);
  f.step();
  EXPECT_FALSE(g.replayPlaying);
  expectTableAsBefore(tableOf(g), after);
  EXPECT_TRUE(g.powerMeterActive);

  // A new rack in the middle of a replay takes the meshes back onto the newly laid balls.
  g.onClickReplayBtn();
  f.step(10);
  ASSERT_TRUE(g.replayPlaying);
  g.startGame();
  EXPECT_FALSE(g.replayPlaying);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(g.ballsArray[i]->find("ballMesh")->parent(), g.ballsArray[i]) << i;
  EXPECT_FALSE(g.shotReplayAvailable());
}

TEST(ShotReplay, PressedWhenNoReplayCanPlayItDoesNothing) {
  GameFixture f(testing::practiceOptions());
  mainScript& g = f.controller();
  ASSERT_TRUE(openMatch(f));
  const auto pressR = [&] {
    f.app.input().key(Key::R, true);
    f.step();
    f.app.input().key(Key::R, false);
    f.step();
  };
  pressR();  // before any shot
  EXPECT_FALSE(g.replayPlaying);

  // Mid-shot: the recording goes on and the shot is judged once, as without the presses.
  f.tap("Canvas/AllParent/InGame/PowerMeters/SetPower/StrikeBtn");
  f.step(10);
  ASSERT_FALSE(g.ballIsStanding);
  g.onClickReplayBtn();
  pressR();
  EXPECT_FALSE(g.replayPlaying);
  EXPECT_TRUE(g.shotRecordingOpen);
  for (int frame = 0; frame < 60 * 60 && !g.ballIsStanding; ++frame) f.step();
  f.step(2);
  ASSERT_TRUE(g.shotReplayAvailable());
  const Table after = tableOf(g);

  // On the pause screen.
  f.pressBack();
  f.runFor(1);
  ASSERT_TRUE(g.bGamePaused);
  g.onClickReplayBtn();
  EXPECT_FALSE(g.replayPlaying);
  f.tap("Canvas/AllParent/Pause/BG/ResumeBtn");
  f.runFor(0.5);

  // On the computer's turn.
  g.modeType = MODE_TYPE::SINGLE_PLAYER;
  mainScript::currentTurn = TURN::PLAYER_2;
  g.onClickReplayBtn();
  EXPECT_FALSE(g.replayPlaying);
  g.modeType = MODE_TYPE::TWO_PLAYER;
  mainScript::currentTurn = after.turn;

  // The rack ending while a replay plays ends the replay first; once over, none starts.
  g.onClickReplayBtn();
  f.step(20);
  ASSERT_TRUE(g.replayPlaying);
  g.scheduleGameOverWithNotif("8 Ball Pocketed");
  EXPECT_FALSE(g.replayPlaying);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(g.ballsArray[i]->find("ballMesh")->parent(), g.ballsArray[i]) << i;
  expectTableAsBefore(tableOf(g), after);
  g.onClickReplayBtn();
  EXPECT_FALSE(g.replayPlaying);
}

}  // namespace
}  // namespace baize
