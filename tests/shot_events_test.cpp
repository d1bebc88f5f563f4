// What the cue ball meets while the balls roll: the first cushion putting it on the guide's
// rebound, the ball it touches first and whether the game allows it, pockets, and the contacts
// that must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "core/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/rotation.h"
#include "support/strike_table.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using namespace demo_table;
using testing::alongHeading;
using testing::StrikeTable;

struct ShotEvents : ::testing::Test, StrikeTable {
  // A contact of the cue ball with `other` as the physics reports it, the normal pointing from
  // `other` toward the cue ball.
  Collision contactWith(Node& other, const glm::vec3& normal) {
    Collision collision;
    collision.collider = other.getComponent<Collider>();
    collision.rigidBody = other.getComponent<RigidBody>();
    collision.contactCount = 1;
    collision.contacts[0].normal = normal;
    collision.contacts[0].thisCollider = cueBall.getComponent<Collider>();
    collision.contacts[0].otherCollider = collision.collider;
    return collision;
  }
};

TEST_F(ShotEvents, EachGameJudgesTheBallTouchedFirst) {
  // Player 1 to play; `arrange` sets the table's state before the contact.
  struct Case {
    const char* what;
    GAME_MODE game;
    int ball;            // the ball touched first
    const char* notice;  // the foul announced, empty for none
    void (*arrange)(mainScript&);
  };
  const auto open = [](mainScript&) {};
  const auto solids = [](mainScript& g) {
    g.ballsAssigned = true;
    g.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
    g.ballsPottedArray = {6, 2};
  };
  const auto solidsCleared = [](mainScript& g) {
    g.ballsAssigned = true;
    g.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
    g.ballsPottedArray = {7, 2};
  };
  const auto stripes = [](mainScript& g) {
    g.ballsAssigned = true;
    g.ballsAssignment = {BALLS::STRIPES, BALLS::SOLID};
  };
  const auto freeShot = [](mainScript& g) {
    g.ballsAssigned = true;
    g.ballsAssignment = {BALLS::STRIPES, BALLS::SOLID};
    g.UK8BallFirstFreeShot = true;
  };
  const auto fourthOn = [](mainScript& g) { g.nineBallNextTarget = 3; };
  const Case cases[] = {
      {"open table, a solid", GAME_MODE::EIGHT_BALL, 3, "", open},
      {"open table, a stripe", GAME_MODE::EIGHT_BALL, 12, "", open},
      {"open table, the 8", GAME_MODE::EIGHT_BALL, 8, "Foul!\n8 Ball Hit!", open},
      {"on solids, a solid", GAME_MODE::EIGHT_BALL, 5, "", solids},
      {"on solids, a stripe", GAME_MODE::EIGHT_BALL, 12, "Foul!\nIllegal Ball Hit!", solids},
      {"on solids with one left, the 8", GAME_MODE::EIGHT_BALL, 8, "Foul!\n8 Ball Hit!", solids},
      {"solids cleared, the 8", GAME_MODE::EIGHT_BALL, 8, "", solidsCleared},
      {"on stripes, a solid", GAME_MODE::UK_EIGHT_BALL, 3, "Foul!\nIllegal Ball Hit!", stripes},
      {"free shot, a solid", GAME_MODE::UK_EIGHT_BALL, 3, "", freeShot},
      {"free shot, the 8", GAME_MODE::UK_EIGHT_BALL, 8, "", freeShot},
      {"the 1 on, the 1", GAME_MODE::NINE_BALL, 1, "", open},
      {"the 1 on, the 2", GAME_MODE::NINE_BALL, 2, "Foul!\nIllegal Ball Hit!", open},
      {"the 4 on, the 4", GAME_MODE::NINE_BALL, 4, "", fourthOn},
      {"the 4 on, the 9", GAME_MODE::NINE_BALL, 9, "Foul!\nIllegal Ball Hit!", fourthOn},
      {"time trial, the 8", GAME_MODE::TIME_TRIAL, 8, "", open},
      {"matrix, the 8", GAME_MODE::MATRIX, 8, "", open},
      {"practice, the 8", GAME_MODE::PRACTICE, 8, "", open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrikeTable table;
    mainScript& g = table.game;
    g.gameMode = c.game;
    c.arrange(g);
    notificationScript::resetStatics();
    g.checkFirstLegalBallTouch(c.ball);
    EXPECT_EQ(g.foulInThisTurn, *c.notice != 0);
    EXPECT_EQ(notificationScript::notifText, c.notice);
    EXPECT_EQ(notificationScript::timeout, *c.notice ? 3 : 0);
  }
}

// A straight run of positions, step to step, with no jump longer than the speed allows.
float longestStep(const std::vector<glm::vec3>& track) {
  float longest = 0;
  for (std::size_t i = 1; i < track.size(); ++i) longest = std::max(longest, glm::distance(track[i - 1], track[i]));
  return longest;
}

TEST_F(ShotEvents, TheFirstCushionSendsTheCueBallAlongTheGuidesReboundAndTheNextIsLeftToThePhysics) {
  keepOnly({});
  place(0, {0, 0, 0});
  strike(30, 0.3f);  // into the right cushion, then on toward the far end cushion
  const glm::vec3 rebound = game.cueBallReboundVector;
  ASSERT_NEAR(angleBetween(rebound, {-std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))}), 0, 0.1f);

  ASSERT_TRUE(runUntil([&] { return game.cueRailHit; }));
  EXPECT_EQ(cueBall.position(), game.aimColRingPosOnHit);
  EXPECT_LT(angleBetween(cueBody.velocity(), rebound), 0.5f);
  EXPECT_TRUE(game.collidedWithSide);
  EXPECT_FALSE(game.firstBallTouched);

  // The end cushion bounces the ball back where it meets it, with no jump to the prediction.
  std::vector<glm::vec3> track{cueBall.position()};
  ASSERT_TRUE(runUntil([&] {
    track.push_back(cueBall.position());
    return cueBody.velocity().z < 0;
  }));
  EXPECT_LT(longestStep(track), 0.3f * 100 * 0.02f);
  EXPECT_GT(cueBall.position().z, 23);
}

TEST_F(ShotEvents, ACueBallLaidAgainstACushionStaysWhereItIs) {
  // The ball-in-hand area reaches the cushions, so a cue ball can be put down touching one.
  for (const bool inHand : {true, false}) {
    SCOPED_TRACE(inHand);
    StrikeTable table;
    table.game.bBallInHand = inHand;
    table.game.ballIsStanding = !inHand;
    table.game.aimColRingPosOnHit = {3, kBallHeight, 5};  // where the last shot's guide pointed
    table.place(0, {11.5f, 0, 0});
    table.app.step(5);
    EXPECT_EQ(table.cueBall.position(), glm::vec3(11.5f, kBallHeight, 0));
    EXPECT_FALSE(table.game.collidedWithSide);
  }
}

TEST_F(ShotEvents, ABallReachedOffTheCushionIsJudgedTheFirstContact) {
  // The cue ball goes off the right cushion toward a ball it could not reach directly.
  for (const int reached : {1, 2}) {
    SCOPED_TRACE(reached);
    StrikeTable table;
    mainScript& g = table.game;
    g.gameMode = GAME_MODE::NINE_BALL;  // the 1 is on
    table.keepOnly({1, 2});
    table.place(0, {0, 0, 0});
    table.place(3 - reached, {-8, 0, -8});
    const glm::vec3 cushionContact{11.5f, kBallHeight, 11.5f / std::tan(glm::radians(30.0f))};
    table.place(reached, cushionContact + 3.0f * alongHeading(-30));
    table.strike(30, 0.3f);
    EXPECT_FALSE(g.checkFixedUpdateBallTouch);

    ASSERT_TRUE(table.runUntil([&] { return g.firstBallTouched; }));
    EXPECT_TRUE(g.cueRailHit);
    EXPECT_EQ(g.foulInThisTurn, reached != 1);
    EXPECT_GT(glm::length(table.body(reached).velocity()), 1);
  }
}

TEST_F(ShotEvents, ABallTheStrikesSweepMissedIsStillTheFirstContact) {
  // The strike's sweep is 0.49 wide where the cue ball is 0.5: a ball 0.995 off the line is
  // grazed though neither the guide nor the strike saw it; the guide shows the end cushion.
  game.gameMode = GAME_MODE::NINE_BALL;
  keepOnly({1, 2});
  place(0, {0, 0, 0});
  place(1, {-8, 0, -8});
  place(2, {0.995f, 0, 6});
  strike(0, 0.15f);
  ASSERT_FALSE(game.checkFixedUpdateBallTouch);
  const glm::vec3 predicted = game.aimColRingPosOnHit;
  ASSERT_GT(predicted.z, 23);

  ASSERT_TRUE(runUntil([&] { return game.firstBallTouched; }));
  EXPECT_TRUE(game.foulInThisTurn);  // the 2 was hit, the 1 was on
  EXPECT_FALSE(game.cueRailHit);
  EXPECT_TRUE(game.collidedWithSide);
  EXPECT_GT(std::abs(body(2).velocity().x), 0);

  // The graze turned the cue ball a little; the cushion is met where it really arrives.
  std::vector<glm::vec3> track{cueBall.position()};
  ASSERT_TRUE(runUntil([&] {
    track.push_back(cueBall.position());
    return game.cueRailHit;
  }));
  EXPECT_LT(longestStep(track), 0.15f * 100 * 0.02f);
  EXPECT_GT(glm::distance(cueBall.position(), predicted), 0.01f);
}

TEST_F(ShotEvents, ABallMetWhileTheScriptedContactIsPendingOrTheBallIsInHandIsNotJudged) {
  keepOnly({1, 2});
  Collision touch = contactWith(ball(2), {0, 0, -1});
  game.ballIsStanding = false;
  game.checkFixedUpdateBallTouch = true;
  game.onCollisionEnter(touch);
  EXPECT_FALSE(game.firstBallTouched);
  game.checkFixedUpdateBallTouch = false;
  game.bBallInHand = true;
  game.onCollisionEnter(touch);
  EXPECT_FALSE(game.firstBallTouched);
  game.bBallInHand = false;
  game.ballIsStanding = true;
  game.onCollisionEnter(touch);
  EXPECT_FALSE(game.firstBallTouched);
  EXPECT_FALSE(game.collidedWithSide);
}

TEST_F(ShotEvents, ACushionMetWhileDroppingIntoAPocketChangesNothing) {
  struct Case {
    float depth;  // below the cue ball's height on the cloth
    bool handled;
  };
  const Case cases[] = {{0, true}, {0.04f, true}, {0.06f, false}, {0.5f, false}};
  Node& cushion = *scene.find("cushionRight");
  game.ballIsStanding = false;  // a shot is rolling
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    game.collidedWithSide = game.cueRailHit = false;
    game.aimColRingPosOnHit = {11.5f, kBallHeight, 3};
    cueBall.setPosition({11.5f, kBallHeight - c.depth, 2.9f});
    cueBody.setVelocity({-5, 0, 1});
    game.onCollisionEnter(contactWith(cushion, {-1, 0, 0}));
    EXPECT_EQ(game.cueRailHit, c.handled);
    EXPECT_EQ(game.collidedWithSide, c.handled);
    EXPECT_EQ(cueBall.position() == game.aimColRingPosOnHit, c.handled);
  }
}

TEST_F(ShotEvents, FastContactsTwistTheCueBallAndSlowOnesStopATwistToTheRight) {
  struct Case {
    float speed;
    float twistBefore;
    float twistAfter;  // 10 stands for either way
  };
  const Case cases[] = {{20, 0, 10}, {5, 10, 0}, {5, -6, -6}};
  keepOnly({1});
  game.firstBallTouched = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    cueBody.setVelocity({0, 0, c.speed});
    game.spinRotationY = c.twistBefore;
    game.onCollisionEnter(contactWith(ball(1), {0, 0, -1}));
    EXPECT_EQ(c.twistAfter == 10 ? std::abs(game.spinRotationY) : game.spinRotationY, c.twistAfter);
  }
}

TEST_F(ShotEvents, ACueBallInAPocketIsAFoulAndStaysThere) {
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over);
    StrikeTable table;
    mainScript& g = table.game;
    table.keepOnly({});
    Node& pocket = table.scene.createNode("holesTrigger");
    pocket.setPosition({0, kBallHeight, 8});
    pocket.addComponent<SphereCollider>(0.5f).setTrigger(true);
    table.place(0, {0, 0, 0});
    table.cueBody.setConstraints(constraint::kNone);  // freed by the pocket's pull
    table.strike(0, 0.2f);
    g.bGameOver = over;
    table.app.step(40);

    EXPECT_EQ(g.cueBallPotted, !over);
    EXPECT_EQ(g.foulInThisTurn, !over);
    if (over) continue;
    EXPECT_EQ(notificationScript::notifText, "Scratch!\nCue Ball Pocketed");
    EXPECT_EQ(table.cueBody.velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(table.cueBody.constraints() & constraint::kFreezePositionY);
    EXPECT_LT(glm::distance(table.cueBall.position(), pocket.position()), 1.5f);
  }
}

}  // namespace
}  // namespace baize
