// The judgement at the end of a shot in eight-ball, nine-ball and UK eight-ball: shots are played
// as the shot events record them (first contact, balls dropping, cushions, the cue ball going
// down), then the balls stand and the rules decide the turn, the fouls, the re-racks and the racks.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/rack_layout.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "support/match_table.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::MatchTable;

// What happened during a shot.
struct Shot {
  // The first object ball the cue ball met, by number; 0 for none.
  int firstTouch = 0;
  // Object balls in the order they dropped.
  std::vector<int> potted;
  // Object balls that reached a cushion.
  int cushionBalls = 1;
  bool cueBallPotted = false;
  bool cueBallAtCushion = false;
};

// A clean shot that meets `ball` first, sends a ball to a cushion and pots `potted`.
Shot hit(int ball, std::vector<int> potted = {}) { return {ball, std::move(potted)}; }

// A two-player rack between Ann (player 1, to play) and Bob, past the break.
struct Rack {
  explicit Rack(GAME_MODE mode) {
    table.app.step();  // start-up
    mainScript::curScreen = "InGame";
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.playerNames = {"Ann", "Bob"};
    game.bTossDone = true;
    game.ballIsStanding = true;
    game.legalBreakDone = true;
    game.strikeCount = 1;
    game.okBtnObj->setActive(false);
    mainScript::autoAimEnabled = false;
    notificationScript::notifText.clear();
    game.gameMode = mode;
    game.activateBalls(true);
  }

  // Both players' groups decided: Ann on `annGroup`.
  void assignGroups(BALLS annGroup) {
    game.ballsAssigned = true;
    game.ballsAssignment = {annGroup, annGroup == BALLS::SOLID ? BALLS::STRIPES : BALLS::SOLID};
  }

  // Takes balls off the table as earlier shots would have, counting them for their group.
  void alreadyPotted(std::initializer_list<int> numbers) {
    for (int n : numbers) game.holesTriggerOnEnter(n);
  }

  // Plays `shot`: the strike clears the shot's record, the shot events record what happens, and
  // the balls come to rest.
  void play(const Shot& shot) {
    game.strikeCount += 1;
    game.resetShotRecord();
    if (shot.firstTouch != 0) {
      game.checkFirstLegalBallTouch(shot.firstTouch);
      game.firstBallTouched = true;
    }
    for (int n : shot.potted) game.holesTriggerOnEnter(n);
    if (shot.cueBallPotted) {
      game.foulInThisTurn = true;
      game.cueBallPotted = true;
    }
    mainScript::railHitCountInThisShot = shot.cushionBalls;
    game.cueRailHit = shot.cueBallAtCushion;
    game.ballIsStanding = true;
    game.onBallStand();
  }

  // The break: the first stroke of the rack.
  void breakWith(const Shot& shot) {
    game.legalBreakDone = false;
    game.strikeCount = 0;
    play(shot);
  }

  TURN turn() const { return mainScript::currentTurn; }
  const std::string& notice() const { return notificationScript::notifText; }
  bool onTable(int number) const { return table.balls[number - 1]->activeSelf(); }

  MatchTable table;
  mainScript& game = *table.game;
};

// One shot and what the players see after it.
struct TurnCase {
  const char* name;
  GAME_MODE mode;
  Shot shot;
  TURN next;
  bool ballInHand;
  std::string notice;
};

TEST(Judgement, EachShotDecidesTheTurnTheFoulAndTheBallInHand) {
  const Shot miss{0, {}, 0};
  const Shot noCushion{3, {}, 0};
  const std::vector<TurnCase> cases = {
      {"eight-ball: own ball potted keeps the table", GAME_MODE::EIGHT_BALL, hit(3, {3}), TURN::PLAYER_1, false, ""},
      {"eight-ball: only the opponent's ball potted", GAME_MODE::EIGHT_BALL, hit(3, {12}), TURN::PLAYER_2, false,
       "Bob to Play"},
      {"eight-ball: nothing potted", GAME_MODE::EIGHT_BALL, hit(3), TURN::PLAYER_2, false, "Bob to Play"},
      {"eight-ball: the opponent's ball first", GAME_MODE::EIGHT_BALL, hit(12, {3}), TURN::PLAYER_2, true,
       "Bob to Play"},
      {"eight-ball: the 8 first with the group on the table", GAME_MODE::EIGHT_BALL, hit(8), TURN::PLAYER_2, true,
       "Bob to Play"},
      {"eight-ball: no ball touched", GAME_MODE::EIGHT_BALL, miss, TURN::PLAYER_2, true, "Missed!\nBob to Play"},
      {"eight-ball: no cushion after the contact", GAME_MODE::EIGHT_BALL, noCushion, TURN::PLAYER_2, true,
       "Didn't Hit Rail\nBob to Play"},
      {"eight-ball: the cue ball at a cushion is enough",
       GAME_MODE::EIGHT_BALL,
       {3, {}, 0, false, true},
       TURN::PLAYER_2,
       false,
       "Bob to Play"},
      {"eight-ball: own ball potted with the cue ball",
       GAME_MODE::EIGHT_BALL,
       {3, {3}, 1, true},
       TURN::PLAYER_2,
       true,
       "Bob to Play"},
      {"nine-ball: any ball potted off the lowest keeps the table", GAME_MODE::NINE_BALL, hit(1, {4}), TURN::PLAYER_1,
       false, ""},
      {"nine-ball: a higher ball first", GAME_MODE::NINE_BALL, hit(2, {1}), TURN::PLAYER_2, true, "Bob to Play"},
      {"nine-ball: no cushion", GAME_MODE::NINE_BALL, {1, {}, 0}, TURN::PLAYER_2, true, "Didn't Hit Rail\nBob to Play"},
      {"UK eight-ball: own ball potted keeps the table", GAME_MODE::UK_EIGHT_BALL, hit(3, {3}), TURN::PLAYER_1, false,
       ""},
      {"UK eight-ball: a foul gives two visits, not the cue ball", GAME_MODE::UK_EIGHT_BALL, hit(12), TURN::PLAYER_2,
       false, "Bob has two visits."},
      {"UK eight-ball: a miss gives two visits", GAME_MODE::UK_EIGHT_BALL, miss, TURN::PLAYER_2, false,
       "Bob has two visits."},
      {"UK eight-ball: the cue ball potted gives it in hand",
       GAME_MODE::UK_EIGHT_BALL,
       {3, {}, 1, true},
       TURN::PLAYER_2,
       true,
       "Bob has two visits."},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rack rack(c.mode);
    if (c.mode != GAME_MODE::NINE_BALL) rack.assignGroups(BALLS::SOLID);

    rack.play(c.shot);

    EXPECT_EQ(rack.turn(), c.next);
    EXPECT_EQ(rack.game.bBallInHand, c.ballInHand);
    EXPECT_EQ(rack.notice(), c.notice);
    EXPECT_FALSE(rack.game.bGameOver);
    // With the cue ball in hand the OK button is offered and the object balls wait, frozen.
    EXPECT_EQ(rack.game.okBtnObj->activeSelf(), c.ballInHand);
    EXPECT_EQ(rack.game.ballsRigidbodyArray[1]->isKinematic(), c.ballInHand);
  }
}

TEST(Judgement, APottedCueBallComesBackToItsStartBeforeTheNextShot) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  rack.table.cueBall->setPosition({5, 13.95f, 20});
  rack.play({3, {}, 1, true});
  EXPECT_EQ(rack.table.cueBall->position(), mainScript::CUEBALL_START_POS);
  EXPECT_FALSE(rack.game.cueBallPotted);
}

// How a rack ends when the 8 goes down after the break.
struct EightBallCase {
  const char* name;
  GAME_MODE mode;
  bool groupsAssigned;
  bool groupCleared;
  bool cueBallPotted;
  TURN winner;
};

TEST(Judgement, TheEightPottedAfterTheBreakEndsTheRack) {
  const std::vector<EightBallCase> cases = {
      {"open table: the opponent wins", GAME_MODE::EIGHT_BALL, false, false, false, TURN::PLAYER_2},
      {"group left on the table: the opponent wins", GAME_MODE::EIGHT_BALL, true, false, false, TURN::PLAYER_2},
      {"group cleared: the potter wins", GAME_MODE::EIGHT_BALL, true, true, false, TURN::PLAYER_1},
      {"group cleared, cue ball potted too: the opponent wins", GAME_MODE::EIGHT_BALL, true, true, true,
       TURN::PLAYER_2},
      {"UK eight-ball, group cleared: the potter wins", GAME_MODE::UK_EIGHT_BALL, true, true, false, TURN::PLAYER_1},
  };
  for (const EightBallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rack rack(c.mode);
    if (c.groupsAssigned) rack.assignGroups(BALLS::SOLID);
    if (c.groupCleared) rack.alreadyPotted({1, 2, 3, 4, 5, 6, 7});

    rack.play({c.groupCleared ? 8 : 3, {8}, 1, c.cueBallPotted});

    EXPECT_TRUE(rack.game.bGameOver);
    EXPECT_EQ(rack.game.gameWinner, c.winner);
    EXPECT_EQ(rack.game.playersRackWonArray[toInt(c.winner)], 1);
    EXPECT_EQ(rack.notice(), "8 Ball Pocketed");
    EXPECT_EQ(rack.game.scheduledFunctionAfterNotif, "gameCompleteEvent");
  }
}

TEST(Judgement, TheEightOnTheBreakReRacksForTheSameBreaker) {
  for (GAME_MODE mode : {GAME_MODE::EIGHT_BALL, GAME_MODE::UK_EIGHT_BALL}) {
    SCOPED_TRACE(toInt(mode));
    Rack rack(mode);
    mainScript::currentTurn = TURN::PLAYER_2;
    rack.game.cueBallPosOnHit = {2, 13.95f, -14};
    rack.table.cueBall->setPosition({6, 13.95f, 9});

    rack.breakWith({1, {8, 4}, 5});

    EXPECT_EQ(rack.notice(), "Re-racking...\n8 Ball Pocketed");
    EXPECT_FALSE(rack.game.ballsReplaced);
    EXPECT_FALSE(rack.game.bGameOver);
    EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
    EXPECT_EQ(rack.table.cueBall->position(), rack.game.cueBallPosOnHit);
    EXPECT_EQ(rack.game.cueParentObjTransform->position(), rack.game.cueBallPosOnHit);

    rack.table.app.runFor(2.9);
    EXPECT_FALSE(rack.onTable(8));
    rack.table.app.runFor(0.2);
    EXPECT_TRUE(rack.game.ballsReplaced);
    EXPECT_TRUE(rack.onTable(8));
    EXPECT_TRUE(rack.onTable(4));
    EXPECT_EQ(rack.game.strikeCount, 0);
    EXPECT_FALSE(rack.game.legalBreakDone);  // the next stroke is judged as a break again
    EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  }
}

TEST(Judgement, ABreakNeedsAPotOrFourBallsAtACushion) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  rack.breakWith({1, {}, 3});
  EXPECT_EQ(rack.notice(), "You must pocket a ball or\ncause 4 balls to hit the rail.");
  EXPECT_FALSE(rack.game.ballsReplaced);
  EXPECT_FALSE(rack.game.legalBreakDone);
  EXPECT_EQ(rack.turn(), TURN::PLAYER_1);

  rack.table.app.runFor(3.1);
  ASSERT_TRUE(rack.game.ballsReplaced);
  rack.breakWith({1, {}, 4});
  EXPECT_TRUE(rack.game.legalBreakDone);
  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_EQ(rack.notice(), "Bob to Play");
  EXPECT_FALSE(rack.game.bBallInHand);
}

TEST(Judgement, ABreakThatPotsOrFoulsStands) {
  Rack potted(GAME_MODE::EIGHT_BALL);
  potted.breakWith({1, {12}, 0});
  EXPECT_TRUE(potted.game.legalBreakDone);
  EXPECT_EQ(potted.turn(), TURN::PLAYER_1);
  EXPECT_FALSE(potted.game.ballsAssigned);  // eight-ball decides the groups after the break

  Rack scratched(GAME_MODE::EIGHT_BALL);
  scratched.breakWith({1, {}, 0, true});
  EXPECT_TRUE(scratched.game.legalBreakDone);
  EXPECT_EQ(scratched.turn(), TURN::PLAYER_2);
  EXPECT_TRUE(scratched.game.bBallInHand);
}

TEST(Judgement, TheFirstBallPottedInACleanShotDecidesTheGroups) {
  Rack eight(GAME_MODE::EIGHT_BALL);
  eight.play(hit(3, {12, 3}));
  EXPECT_TRUE(eight.game.ballsAssigned);
  EXPECT_EQ(eight.game.ballsAssignment[0], BALLS::STRIPES);
  EXPECT_EQ(eight.notice(), "You are on Stripes");
  EXPECT_EQ(eight.turn(), TURN::PLAYER_1);

  Rack uk(GAME_MODE::UK_EIGHT_BALL);
  uk.breakWith({1, {2}, 2});
  EXPECT_EQ(uk.notice(), "You are on Reds");

  Rack cpu(GAME_MODE::EIGHT_BALL);
  cpu.game.modeType = MODE_TYPE::SINGLE_PLAYER;
  cpu.game.playerNames[1] = "Bob [ CPU ]";
  mainScript::currentTurn = TURN::PLAYER_2;
  cpu.play(hit(3, {3}));
  EXPECT_EQ(cpu.notice(), "Bob [ CPU ] is on Solids");
}

TEST(Judgement, AGroupWonInAFoulIsWithdrawn) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  rack.play({3, {3}, 1, true});
  EXPECT_FALSE(rack.game.ballsAssigned);
  EXPECT_FALSE(rack.game.assignBallsScheduled);
  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_EQ(rack.notice(), "Bob to Play");
}

TEST(Judgement, NineBallIsWonByTheNine) {
  struct Case {
    const char* name;
    bool isBreak;
    Shot shot;
    std::vector<int> cleared;
    TURN winner;
  };
  const std::vector<Case> cases = {
      {"a combination off the lowest ball", false, hit(1, {9}), {}, TURN::PLAYER_1},
      {"on the break", true, {1, {9}, 2}, {}, TURN::PLAYER_1},
      {"the last ball", false, hit(9, {9}), {1, 2, 3, 4, 5, 6, 7, 8}, TURN::PLAYER_1},
      {"the last ball with the cue ball", false, Shot{9, {9}, 1, true}, {1, 2, 3, 4, 5, 6, 7, 8}, TURN::PLAYER_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rack rack(GAME_MODE::NINE_BALL);
    for (int n : c.cleared) rack.game.holesTriggerOnEnter(n);
    if (c.isBreak) {
      rack.breakWith(c.shot);
    } else {
      rack.play(c.shot);
    }
    EXPECT_TRUE(rack.game.bGameOver);
    EXPECT_EQ(rack.game.gameWinner, c.winner);
    EXPECT_EQ(rack.notice(), "9 Ball Pocketed");
  }
}

TEST(Judgement, ANinePottedInAFoulIsReSpottedClearOfTheBallOnItsSpot) {
  Rack rack(GAME_MODE::NINE_BALL);
  // The 9's own spot, the middle of the diamond; the 7 racks where the 9 stands in a full triangle.
  const glm::vec3 spot = rack.game.ballPositions[rack::spotOfBall(GAME_MODE::NINE_BALL, 8)];
  Node& five = *rack.table.balls[4];
  five.setPosition(spot + glm::vec3(0.3f, 0, 0));  // come to rest just beside the 9's spot

  rack.play(hit(3, {9}));

  EXPECT_FALSE(rack.game.bGameOver);
  EXPECT_TRUE(rack.onTable(9));
  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_TRUE(rack.game.bBallInHand);
  EXPECT_EQ(rack.table.balls[8]->position(), spot);
  EXPECT_EQ(rack.game.ballsRigidbodyArray[8]->velocity(), glm::vec3(0.0f));

  rack.table.app.runFor(0.25);
  const glm::vec3 nine = rack.table.balls[8]->position();
  EXPECT_NEAR(glm::distance(nine, five.position()), 1.0f, 1e-4f);
  EXPECT_LT(nine.x, spot.x);  // pushed away from ball 5
  EXPECT_FLOAT_EQ(nine.y, spot.y);
}

TEST(Judgement, TheNinePlacementCheckTakesTheBallsInTurn) {
  Rack rack(GAME_MODE::NINE_BALL);
  const glm::vec3 spot = rack.game.ballPositions[rack::spotOfBall(GAME_MODE::NINE_BALL, 8)];
  for (int i = 0; i < 8; ++i) {
    rack.table.balls[i]->setPosition(spot + glm::vec3(10.0f + 2.0f * static_cast<float>(i), 0, 0));
  }
  // Ball 2 lies exactly on the spot; ball 4 stands where the push off ball 2 puts the 9.
  rack.table.balls[1]->setPosition(spot);
  rack.table.balls[3]->setPosition(spot + glm::vec3(0, 0, 1.2f));
  rack.table.balls[8]->setPosition(spot);

  rack.game.checkNineBallPlacementCollision();

  const glm::vec3 nine = rack.table.balls[8]->position();
  ASSERT_TRUE(std::isfinite(nine.x) && std::isfinite(nine.z));
  EXPECT_NEAR(glm::distance(nine, rack.table.balls[3]->position()), 1.0f, 1e-4f);
  EXPECT_NEAR(nine.z, spot.z + 0.2f, 1e-4f);
}

TEST(Judgement, UkTwoVisitsAreUsedUpAndAwarded) {
  Rack rack(GAME_MODE::UK_EIGHT_BALL);
  rack.assignGroups(BALLS::SOLID);

  // Ann hits a yellow first: Bob has two visits, the first with a free first contact.
  rack.play(hit(12));
  ASSERT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_TRUE(rack.game.UK8BallFreeShotOn);
  EXPECT_TRUE(rack.game.UK8BallFirstFreeShot);

  // Bob may hit a red first; he pots nothing and is awarded his second visit.
  rack.play(hit(3));
  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_EQ(rack.notice(), "Bob is awarded a 2nd visit.");
  EXPECT_FALSE(rack.game.UK8BallFreeShotOn);
  EXPECT_FALSE(rack.game.UK8BallFirstFreeShot);

  // The second visit follows the normal rule: a red first is a foul, and Ann has two visits.
  rack.play(hit(3));
  EXPECT_EQ(rack.turn(), TURN::PLAYER_1);
  EXPECT_EQ(rack.notice(), "Ann has two visits.");
  EXPECT_FALSE(rack.game.bBallInHand);
}

TEST(Judgement, UkAPotWhileHoldingTwoVisitsKeepsBoth) {
  Rack rack(GAME_MODE::UK_EIGHT_BALL);
  rack.assignGroups(BALLS::SOLID);
  rack.game.UK8BallFreeShotOn = true;
  rack.play(hit(2, {2}));
  EXPECT_EQ(rack.turn(), TURN::PLAYER_1);
  EXPECT_TRUE(rack.game.UK8BallFreeShotOn);
  rack.play(hit(3));
  EXPECT_EQ(rack.turn(), TURN::PLAYER_1);
  EXPECT_EQ(rack.notice(), "Ann is awarded a 2nd visit.");
}

TEST(Judgement, UkAFoulEndsTheVisitEvenOfAPlayerHoldingTwo) {
  for (const std::vector<int>& potted : {std::vector<int>{}, std::vector<int>{12}}) {
    SCOPED_TRACE(potted.size());
    Rack rack(GAME_MODE::UK_EIGHT_BALL);
    rack.assignGroups(BALLS::SOLID);
    rack.game.UK8BallFreeShotOn = true;  // Ann holds two visits

    rack.play(hit(12, potted));  // a yellow first: a foul

    EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
    EXPECT_EQ(rack.notice(), "Bob has two visits.");
    EXPECT_TRUE(rack.game.UK8BallFreeShotOn);
    EXPECT_TRUE(rack.game.UK8BallFirstFreeShot);
    EXPECT_FALSE(rack.game.bBallInHand);
  }
}

TEST(Judgement, AgainstTheCpuItsTurnBeginsWithoutANotice) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  rack.game.modeType = MODE_TYPE::SINGLE_PLAYER;
  rack.game.playerNames[1] = "Bob [ CPU ]";
  rack.game.aiBallsPottedInThisTurn = 3;

  rack.play({0, {}, 0});

  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_EQ(rack.notice(), "");
  EXPECT_EQ(rack.game.aiBallsPottedInThisTurn, 0);
  // The CPU places the cue ball itself: nothing is offered to the person.
  EXPECT_TRUE(rack.game.bBallInHand);
  EXPECT_FALSE(rack.game.okBtnObj->activeSelf());
  EXPECT_TRUE(rack.game.ballsRigidbodyArray[1]->isKinematic());
}

TEST(Judgement, TheNextPlayersCueTurnsToTheBallOnWhenAutoAimIsOn) {
  Rack rack(GAME_MODE::NINE_BALL);
  mainScript::autoAimEnabled = true;
  rack.alreadyPotted({1, 2});
  rack.play(hit(3));
  ASSERT_EQ(rack.turn(), TURN::PLAYER_2);
  const glm::vec3 toThree = rack.table.balls[2]->position() - rack.table.cueBall->position();
  EXPECT_NEAR(glm::dot(rack.game.cueParentObjTransform->forward(), glm::normalize(toThree)), 1.0f, 1e-5f);

  // No aim is chosen for a player who is about to place the cue ball.
  const float aimBefore = rack.game.inputToRotTarget.x;
  rack.play(hit(5));
  EXPECT_TRUE(rack.game.bBallInHand);
  EXPECT_FLOAT_EQ(rack.game.inputToRotTarget.x, aimBefore);
}

TEST(Judgement, TheFrameJudgesAShotOnceWhenTheLastBallStops) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  // A shot that touched nothing has just ended: the cue ball stops while ball 4 still rolls.
  rack.game.firstBallTouched = false;
  rack.game.ballPottedInThisTurn = false;
  rack.game.ballIsStanding = false;
  rack.table.balls[3]->setPosition({8, 13.95f, -5});
  rack.game.ballsRigidbodyArray[3]->setVelocity({0, 0, 0.5f});
  rack.table.app.step(3);
  EXPECT_EQ(rack.turn(), TURN::PLAYER_1);

  rack.game.ballsRigidbodyArray[3]->setVelocity(glm::vec3(0.0f));
  rack.table.app.step();
  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);
  EXPECT_EQ(rack.notice(), "Missed!\nBob to Play");
  rack.table.app.step(30);
  EXPECT_EQ(rack.turn(), TURN::PLAYER_2);  // judged once
}

TEST(Judgement, NothingIsJudgedOnceTheGameIsOver) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  rack.game.bGameOver = true;
  rack.play({0, {}, 0});
  EXPECT_EQ(rack.turn(), TURN::PLAYER_1);
  EXPECT_FALSE(rack.game.bBallInHand);
}

TEST(Judgement, TheEightBallDisplayCyclesThroughThePlayersBallsOnTheTable) {
  Rack rack(GAME_MODE::EIGHT_BALL);
  const auto cycle = [&](int times) {
    std::vector<int> shown;
    for (int i = 0; i < times; ++i) {
      rack.game.guiBallDisplay8BallInvoke();
      shown.push_back(rack.game.guiBallIntToDisplay);
    }
    return shown;
  };
  // Open table: every group ball in turn, the 8 left out.
  EXPECT_EQ(cycle(15), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 0, 1}));

  // On stripes with 10, 11 and 14 gone: only the stripes still on the table.
  rack.assignGroups(BALLS::STRIPES);
  rack.alreadyPotted({10, 11, 14});
  EXPECT_EQ(cycle(6), (std::vector<int>{11, 12, 14, 8, 11, 12}));

  rack.alreadyPotted({9, 12, 13, 15});
  EXPECT_EQ(cycle(1), std::vector<int>{7});
}

TEST(Judgement, TheUkBallDisplayShowsTheGroupColour) {
  Rack rack(GAME_MODE::UK_EIGHT_BALL);
  for (auto& texture : rack.game.guiBallsTex) texture = Texture::fromPixels(1, 1, {255, 255, 255, 255});
  const auto shown = [&] { return rack.game.guiBallDisplayImg->sprite->texture; };

  rack.game.guiBallDisplayUk8BallInvoke();
  const auto first = shown();
  rack.table.app.runFor(1.0);
  rack.game.guiBallDisplayUk8BallInvoke();
  // Red and yellow take turns each second while the table is open.
  EXPECT_NE(shown(), first);
  EXPECT_TRUE(shown() == rack.game.guiBallsTex[15] || shown() == rack.game.guiBallsTex[16]);

  rack.assignGroups(BALLS::STRIPES);
  rack.game.guiBallDisplayUk8BallInvoke();
  EXPECT_EQ(shown(), rack.game.guiBallsTex[16]);
  rack.alreadyPotted({9, 10, 11, 12, 13, 14, 15});
  rack.game.guiBallDisplayUk8BallInvoke();
  EXPECT_EQ(shown(), rack.game.guiBallsTex[21]);
}

}  // namespace
}  // namespace baize
