// Every shot on the game's table ends: breaks of every pool game at several angles and powers play
// out to rest with each ball on the cloth or in a pocket, the rails and the table's edge are solid,
// and a ball that leaves the table anyway is caught and taken out of play like a potted ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/main_script.h"
#include "core/rack_layout.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "scene/table_geometry.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

struct Break {
  GAME_MODE mode;
  float yawDegrees;  // the cue's turn from straight up the table
  float power;       // 0..1 of the strike's full power
};

std::string describe(const Break& b) {
  return "game " + std::to_string(toInt(b.mode)) + ", yaw " + std::to_string(b.yawDegrees) + ", power " +
         std::to_string(b.power);
}

// A ball is in play on the cloth when its centre rests at ball height over the bed, which reaches
// the cushions' noses (a ball may lie in a pocket's jaws, past where it could touch a cushion).
bool onTheCloth(const Node& ball) {
  const TableGeometry& t = tableGeometry();
  const glm::vec3 p = ball.position();
  constexpr float kTolerance = 0.05f;
  return std::abs(p.y - t.ballCentreHeight) < kTolerance && std::abs(p.x) <= t.cushionNoseHalfExtents.x &&
         std::abs(p.z) <= t.cushionNoseHalfExtents.y;
}

// Racks the game, breaks from the cue ball's start and plays until the game sees every ball stand.
// Returns the frames that took, or -1 when the balls were still moving after `maxFrames`.
int playBreak(testing::GameFixture& fixture, const Break& b, int maxFrames) {
  mainScript& game = fixture.controller();
  game.gameMode = b.mode;
  game.modeType = MODE_TYPE::TWO_PLAYER;
  game.activateBalls(true);
  game.resetCueBallToStart();
  game.curScreen = "InGame";
  game.bTossDone = true;
  game.ballIsStanding = true;
  game.cueParentObjTransform->setEulerAngles({0, b.yawDegrees, 0});
  game.updateGuide();
  game.hitTheBall(b.power);
  for (int frame = 1; frame <= maxFrames; ++frame) {
    fixture.step();
    if (game.ballIsStanding) return frame;
  }
  return -1;
}

// The balls still moving, with where they are, for a failure message.
std::string stillMoving(mainScript& game) {
  std::string out;
  for (int i = 0; i < 21; ++i) {
    const Node* ball = game.ballsArray[i];
    if (!ball || !ball->activeSelf() || glm::length(game.ballsRigidbodyArray[i]->velocity()) < 0.1f) continue;
    const glm::vec3 p = ball->position();
    out += " ball " + ball->name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
           std::to_string(p.z) + ")";
  }
  return out;
}

TEST(EveryShotEnds, BreaksOfEveryPoolGameComeToRestWithEachBallOnTheClothOrPotted) {
  const Break breaks[] = {
      {GAME_MODE::EIGHT_BALL, 0, 1.0f},        {GAME_MODE::EIGHT_BALL, 2.5f, 0.8f},
      {GAME_MODE::EIGHT_BALL, -1.5f, 1.0f},    {GAME_MODE::NINE_BALL, 0, 1.0f},
      {GAME_MODE::NINE_BALL, -2.5f, 0.8f},     {GAME_MODE::NINE_BALL, 1.5f, 1.0f},
      {GAME_MODE::UK_EIGHT_BALL, 0, 1.0f},     {GAME_MODE::UK_EIGHT_BALL, 2.5f, 1.0f},
      {GAME_MODE::UK_EIGHT_BALL, -1.5f, 0.6f},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(describe(b));
    testing::GameFixture fixture;
    mainScript& game = fixture.controller();
    const int frames = playBreak(fixture, b, 3000);
    ASSERT_GT(frames, 0) << "the balls never stood still:" << stillMoving(game);

    int dropped = 0;
    for (int i = 0; i < 21; ++i) {
      Node* ball = game.ballsArray[i];
      if (!ball || rack::spotOfBall(b.mode, i) < 0) continue;
      SCOPED_TRACE("ball " + ball->name());
      if (!ball->activeSelf()) {
        ++dropped;
        continue;
      }
      const glm::vec3 p = ball->position();
      EXPECT_TRUE(onTheCloth(*ball)) << "at " << p.x << ", " << p.y << ", " << p.z;
    }
    EXPECT_EQ(dropped, game.ballsPottedCount);
    if (!game.cueBallPotted) {
      EXPECT_TRUE(onTheCloth(*fixture.find("cueBall")));
    }
  }
}

TEST(EveryShotEnds, TheRailsAndTheTablesEdgeAreSolid) {
  testing::GameFixture fixture;
  PhysicsWorld& physics = fixture.engine().physics;
  const TableGeometry& t = tableGeometry();
  const std::uint32_t wood = 1u << layers::kTableBed;
  struct Spot {
    const char* where;
    glm::vec2 xz;
  };
  const Spot railTops[] = {
      {"a long rail", {14.1f, 10.0f}},
      {"an end rail", {-5.0f, -26.9f}},
      {"behind a corner pocket", {14.0f, 26.8f}},
      {"behind a middle pocket", {-14.7f, 0.0f}},
  };
  for (const Spot& spot : railTops) {
    SCOPED_TRACE(spot.where);
    CastHit hit;
    ASSERT_TRUE(physics.raycast({spot.xz.x, t.railTopHeight + 2.0f, spot.xz.y}, {0, -1, 0}, hit, 4.0f, wood));
    EXPECT_NEAR(hit.point.y, t.railTopHeight, 1e-3f);
  }
  // From the room toward the table's side, at the apron's height.
  CastHit hit;
  ASSERT_TRUE(
      physics.raycast({t.railOuterHalfExtents.x + 5.0f, t.apronBottom + 1.0f, 5.0f}, {-1, 0, 0}, hit, 10.0f, wood));
  EXPECT_NEAR(hit.point.x, t.railOuterHalfExtents.x + 0.3f, 0.05f);
}

// The rail tops' colliders are pieces of the ground plan meeting along their triangles' edges: a
// ball sliding along the rail behind a middle pocket, over the pieces that meet there, keeps to the
// level and its speed, neither caught on an edge nor thrown up by one. (It drifts a hundredth or
// two toward the pocket, pushed by the edges of the rim's narrow triangles, as it did over the
// rail as one mesh.)
TEST(EveryShotEnds, ABallSlidesAlongARailTopAcrossItsPieces) {
  const TableGeometry& t = tableGeometry();
  testing::GameFixture fixture;
  mainScript& game = fixture.controller();
  game.gameMode = GAME_MODE::EIGHT_BALL;
  game.modeType = MODE_TYPE::TWO_PLAYER;
  game.activateBalls(true);
  // Without the catches, which take a ball on a rail out of play at once.
  fixture.find("table/catch")->setActive(false);
  constexpr int kBall = 10;
  Node& ball = *game.ballsArray[kBall];
  RigidBody& body = *game.ballsRigidbodyArray[kBall];
  body.setConstraints(body.constraints() & ~constraint::kFreezePositionY);
  const float onTop = t.railTopHeight + t.ballRadius;
  const glm::vec3 start{-14.7f, onTop, -6.0f};
  ball.setPosition(start);
  body.setVelocity({0.0f, 0.0f, 12.0f});
  float lowest = onTop, highest = onTop, widest = 0.0f;
  for (int frame = 0; frame < 120 && ball.position().z < 6.0f; ++frame) {
    fixture.step();
    lowest = std::min(lowest, ball.position().y);
    highest = std::max(highest, ball.position().y);
    widest = std::max(widest, std::abs(ball.position().x - start.x));
  }
  EXPECT_GE(ball.position().z, 6.0f);
  // Sliding friction alone takes it from 12 to about 6 over those 12 units.
  EXPECT_GT(glm::length(body.velocity()), 5.5f);
  EXPECT_NEAR(lowest, onTop, 0.01f);
  EXPECT_NEAR(highest, onTop, 0.01f);
  EXPECT_LT(widest, 0.05f);
}

TEST(EveryShotEnds, ABallSentIntoAnyPocketDropsAndStaysDown) {
  const TableGeometry& t = tableGeometry();
  for (std::size_t k = 0; k < t.pockets.size(); ++k) {
    for (const float speed : {4.0f, 8.0f, 20.0f, 35.0f}) {
      SCOPED_TRACE("pocket " + std::to_string(k) + ", speed " + std::to_string(speed));
      testing::GameFixture fixture;
      mainScript& game = fixture.controller();
      game.gameMode = GAME_MODE::EIGHT_BALL;
      game.modeType = MODE_TYPE::TWO_PLAYER;
      game.activateBalls(true);
      const Pocket& pocket = t.pockets[k];
      const glm::vec3 toPocket = glm::normalize(glm::vec3(pocket.outward.x, 0.0f, pocket.outward.y));
      constexpr int kBall = 10;
      game.ballsArray[kBall]->setPosition(pocket.aimPoint - toPocket * 2.5f);
      game.ballsRigidbodyArray[kBall]->setVelocity(toPocket * speed);
      fixture.runFor(3.0);
      EXPECT_FALSE(game.ballsArray[kBall]->activeSelf());
      EXPECT_EQ(game.ballsPottedCount, 1);
    }
  }
}

// A ball that left the table, as the rules should see it after a second of play.
struct Escape {
  const char* where;
  glm::vec3 position;
  glm::vec3 velocity;
};

std::vector<Escape> escapes() {
  const TableGeometry& t = tableGeometry();
  const float onTop = t.railTopHeight + t.ballRadius;
  return {
      {"lying on a long rail", {t.railOuterHalfExtents.x - 1.0f, onTop, 5.0f}, {0, 0, 0}},
      {"rolling along an end cushion's top", {3.0f, onTop, t.cushionNoseHalfExtents.y + 0.5f}, {4, 0, 0}},
      {"hopping over a corner pocket", {12.2f, t.ballCentreHeight + 0.4f, 24.9f}, {2, 6, 2}},
      {"falling past the rail's edge", {t.railOuterHalfExtents.x + 0.6f, t.bedHeight, -8.0f}, {1, 0, 0}},
  };
}

// Frees ball `index` from the cloth at a place off the table and plays a second.
void escape(testing::GameFixture& fixture, int index, const Escape& e) {
  mainScript& game = fixture.controller();
  RigidBody& body = *(index < 0 ? game.thisRigidbody : game.ballsRigidbodyArray[index]);
  Node& ball = index < 0 ? *fixture.find("cueBall") : *game.ballsArray[index];
  body.setConstraints(body.constraints() & ~constraint::kFreezePositionY);
  ball.setPosition(e.position);
  body.setVelocity(e.velocity);
  fixture.runFor(1.0);
}

TEST(EveryShotEnds, AnObjectBallThatLeavesTheTableIsTakenOutAsPotted) {
  for (const Escape& e : escapes()) {
    SCOPED_TRACE(e.where);
    testing::GameFixture fixture;
    mainScript& game = fixture.controller();
    game.gameMode = GAME_MODE::EIGHT_BALL;
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.activateBalls(true);
    constexpr int kBall = 10;  // ball 11, a stripe, at the back of the rack
    escape(fixture, kBall, e);
    EXPECT_FALSE(game.ballsArray[kBall]->activeSelf());
    EXPECT_EQ(game.ballsPottedCount, 1);
    EXPECT_EQ(game.ballsPottedArray[toInt(BALLS::STRIPES)], 1);
  }
}

TEST(EveryShotEnds, ACueBallThatLeavesTheTableIsAScratch) {
  for (const Escape& e : escapes()) {
    SCOPED_TRACE(e.where);
    testing::GameFixture fixture;
    mainScript& game = fixture.controller();
    game.gameMode = GAME_MODE::NINE_BALL;
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.activateBalls(true);
    escape(fixture, -1, e);
    EXPECT_TRUE(game.cueBallPotted);
    EXPECT_TRUE(game.foulInThisTurn);
    EXPECT_LT(glm::length(game.thisRigidbody->velocity()), mainScript::BALL_STANDING_VEL);
  }
}

}  // namespace
}  // namespace baize
