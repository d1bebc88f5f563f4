// A frame of snooker as the players see it: the points and penalties on the scoreboard, the
// colours coming back to their spots, the ball on after each stroke, the end of the frame with
// its winner, and a whole frame played by the demo players to the result screen.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo_driver.h"
#include "core/ball_indices.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scene/game_scene.h"
#include "support/cpu_table.h"
#include "support/match_table.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::MatchTable;

constexpr int kRed = 1;
constexpr int kAnyColour = kSnookerAnyColour;
// Ball numbers of the colours.
constexpr int kYellow = 16;
constexpr int kGreen = 17;
constexpr int kBrown = 18;
constexpr int kBlue = 19;
constexpr int kPink = 20;
constexpr int kBlack = 21;

// What happened during a stroke.
struct Stroke {
  // The ball the cue pointed at when it was struck (the strike's nomination), 0 for none.
  int aimedAt = 0;
  // The first ball the cue ball met, 0 for none.
  int firstTouch = 0;
  // Balls in the order they dropped.
  std::vector<int> potted;
  bool cueBallPotted = false;
};

// A stroke aimed at `ball` that meets it first and pots `potted`.
Stroke hit(int ball, std::vector<int> potted = {}) { return {ball, ball, std::move(potted)}; }

// A two-player frame of three reds between Ann (player 1, to play) and Bob, past the toss.
struct Frame {
  Frame() {
    mainScript::curScreen = "InGame";
    game.modeType = MODE_TYPE::TWO_PLAYER;
    game.gameMode = GAME_MODE::SNOOKER;
    game.snookerRedsSelected = 3;
    game.playerNames = {"Ann", "Bob"};
    game.bTossDone = true;
    game.ballIsStanding = true;
    game.legalBreakDone = true;
    game.okBtnObj->setActive(false);
    game.ballReSpotLayerMask = static_cast<int>(kAllLayers);
    for (auto& texture : game.guiBallsTex) texture = Texture::fromPixels(1, 1, {255, 255, 255, 255});
    game.igSnookerBallDisplayImg = &table.make("Canvas/AllParent/InGame/Snooker/Target").addComponent<Image>();
    mainScript::autoAimEnabled = false;
    notificationScript::notifText.clear();
    game.activateBalls(true);
    game.resetCueBallToStart();
  }

  // The frame as earlier strokes left it: `reds` reds gone, the colours below `target` gone in
  // the final sequence, and the scores.
  void arrange(int target, int redsGone, std::array<int, 2> scores = {0, 0}) {
    game.snookerTargetBall = target;
    for (int n = 1; n <= redsGone; ++n) table.balls[n - 1]->setActive(false);
    game.snookerRedPottedCount = redsGone;
    if (target >= 2 && target <= 7) {
      for (int value = 2; value < target; ++value) table.balls[value + kSnookerColourOffset]->setActive(false);
    }
    game.snookerScoresVal = scores;
    for (int p = 0; p < 2; ++p) game.snookerScoresText[p]->text = std::to_string(scores[p]);
  }

  // Plays `stroke`: the strike clears the shot's record and nominates, the shot events record
  // what happens, and the balls come to rest.
  void play(const Stroke& stroke) {
    game.strikeCount += 1;
    game.resetShotRecord();
    if (game.snookerTargetBall != kRed && stroke.aimedAt != 0)
      game.snookerNominatedBall = colourValueOf(stroke.aimedAt);
    if (stroke.firstTouch != 0) {
      game.checkFirstLegalBallTouch(stroke.firstTouch);
      game.firstBallTouched = true;
    }
    for (int n : stroke.potted) game.holesTriggerOnEnter(n);
    if (stroke.cueBallPotted) {
      game.foulInThisTurn = true;
      game.cueBallPotted = true;
    }
    game.ballIsStanding = true;
    game.onBallStand();
  }

  std::array<int, 2> scores() const { return game.snookerScoresVal; }
  std::array<std::string, 2> scoreTexts() const {
    return {game.snookerScoresText[0]->text, game.snookerScoresText[1]->text};
  }
  TURN turn() const { return mainScript::currentTurn; }
  const std::string& notice() const { return notificationScript::notifText; }
  bool onTable(int number) const { return table.balls[number - 1]->activeSelf(); }
  glm::vec3 at(int number) const { return table.balls[number - 1]->position(); }
  glm::vec3 spot(int number) const { return game.ballPositions[number - 1]; }
  // The target picture shows `guiBallsTex`[picture].
  bool showsPicture(int picture) const {
    const auto& sprite = game.igSnookerBallDisplayImg->sprite;
    return sprite && sprite->texture == game.guiBallsTex[picture];
  }

  MatchTable table;
  mainScript& game = *table.game;
};

struct StrokeCase {
  const char* name;
  // The ball on and the reds gone before the stroke.
  int target;
  int redsGone;
  Stroke stroke;
  std::array<int, 2> scores;
  int nextTarget;
  TURN next;
  std::string notice;
  // Balls that stand on their own spots after the stroke, and balls left off the table.
  std::vector<int> onSpot;
  std::vector<int> down;
};

TEST(SnookerJudgement, EachStrokeScoresOrPenalisesAndSetsTheBallOn) {
  const TURN ann = TURN::PLAYER_1;
  const TURN bob = TURN::PLAYER_2;
  // clang-format off
  const std::vector<StrokeCase> cases{
      {"a red potted scores one and a colour is next",
       kRed, 0, hit(1, {1}), {1, 0}, kAnyColour, ann, "", {}, {1}},
      {"two reds together score two",
       kRed, 0, hit(2, {1, 2}), {2, 0}, kAnyColour, ann, "", {}, {1, 2}},
      {"the blue potted after a red scores five and comes back",
       kAnyColour, 1, hit(kBlue, {kBlue}), {5, 0}, kRed, ann, "", {kBlue}, {}},
      {"a colour touched first when a red is on gives its value",
       kRed, 0, hit(kBlack), {0, 7}, kRed, bob, "Bob to Play", {}, {}},
      {"another colour potted than the one aimed at",
       kAnyColour, 1, hit(kBlue, {kPink}), {0, 5}, kRed, bob, "Bob to Play", {kPink}, {}},
      {"the black potted off a red costs four",
       kRed, 0, hit(1, {kBlack}), {0, 4}, kRed, bob, "Bob to Play", {kBlack}, {}},
      {"a miss when a red is on gives four",
       kRed, 0, {}, {0, 4}, kRed, bob, "Missed!\nBob to Play", {}, {}},
      {"a miss on the pink gives six",
       6, 3, {kPink, 0, {}}, {0, 6}, 6, bob, "Missed!\nBob to Play", {}, {}},
      {"the cue ball potted after a red counts no point",
       kRed, 0, Stroke{1, 1, {1}, true}, {0, 4}, kRed, bob, "Bob to Play", {}, {1}},
      {"nothing aimed at: the green met first is nominated",
       kAnyColour, 1, Stroke{0, kGreen, {kGreen}}, {3, 0}, kRed, ann, "", {kGreen}, {}},
      {"the last red potted: a colour is still next",
       kRed, 2, hit(3, {3}), {1, 0}, kAnyColour, ann, "", {}, {3}},
      {"the colour after the last red comes back and the yellow is next",
       kAnyColour, 3, hit(kPink, {kPink}), {6, 0}, 2, ann, "", {kPink}, {}},
      {"no colour potted after the last red: the yellow is next",
       kAnyColour, 3, hit(kBrown), {0, 0}, 2, bob, "Bob to Play", {}, {}},
      {"in the final sequence a colour potted stays down",
       2, 3, hit(kYellow, {kYellow}), {2, 0}, 3, ann, "", {}, {kYellow}},
      {"on the green a foul potting the brown brings the brown back",
       3, 3, hit(kGreen, {kBrown}), {0, 4}, 3, bob, "Bob to Play", {kBrown}, {kYellow}},
      {"the green and the blue both potted on the green: a foul, both back",
       3, 3, hit(kGreen, {kGreen, kBlue}), {0, 7}, 3, bob, "Bob to Play", {kGreen, kBlue}, {kYellow}},
      {"a colour potted after the last red when a red is on is a foul",
       kRed, 2, hit(3, {3, kPink}), {0, 7}, 2, bob, "Bob to Play", {kPink}, {3}},
  };
  // clang-format on
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame;
    frame.arrange(c.target, c.redsGone);
    frame.play(c.stroke);
    EXPECT_EQ(frame.scores(), c.scores);
    EXPECT_EQ(frame.scoreTexts()[0], std::to_string(c.scores[0]));
    EXPECT_EQ(frame.scoreTexts()[1], std::to_string(c.scores[1]));
    EXPECT_EQ(frame.game.snookerTargetBall, c.nextTarget);
    EXPECT_TRUE(frame.showsPicture(c.nextTarget == kAnyColour ? 22 : c.nextTarget + 14));
    EXPECT_EQ(frame.game.snookerNominatedBall, 1);
    EXPECT_EQ(frame.turn(), c.next);
    EXPECT_EQ(frame.notice(), c.notice);
    EXPECT_FALSE(frame.game.bGameOver);
    for (int n : c.onSpot) {
      EXPECT_TRUE(frame.onTable(n)) << n;
      EXPECT_EQ(frame.at(n), frame.spot(n)) << n;
    }
    for (int n : c.down) EXPECT_FALSE(frame.onTable(n)) << n;
  }
}

TEST(SnookerJudgement, FoulsAreAnnouncedAsTheyHappen) {
  {
    Frame frame;
    frame.arrange(kAnyColour, 1);
    frame.game.snookerNominatedBall = colourValueOf(kBlue);
    frame.game.checkFirstLegalBallTouch(kBlue);
    EXPECT_FALSE(frame.game.foulInThisTurn);
    frame.game.holesTriggerOnEnter(kPink);
    EXPECT_TRUE(frame.game.foulInThisTurn);
    EXPECT_EQ(frame.notice(), "Foul!\nIllegal Ball Pocketed!");
  }
  Frame frame;
  frame.game.checkFirstLegalBallTouch(kYellow);
  EXPECT_TRUE(frame.game.foulInThisTurn);
  EXPECT_EQ(frame.notice(), "Foul!\nIllegal Ball Hit!");
}

// The strike's sweep found a red although the cue ball then met a colour first: the colour met
// is the one nominated, so potting it scores.
TEST(SnookerJudgement, ARedUnderTheCueAtTheStrikeNominatesNoColour) {
  Frame frame;
  frame.arrange(kAnyColour, 1);
  frame.play({2, kGreen, {kGreen}});
  EXPECT_EQ(frame.scores(), (std::array<int, 2>{3, 0}));
  EXPECT_EQ(frame.turn(), TURN::PLAYER_1);
}

TEST(SnookerJudgement, OnlyTheCueBallPottedGivesTheOpponentTheBallInHand) {
  {
    Frame frame;
    frame.play({1, 1, {}, true});
    EXPECT_EQ(frame.turn(), TURN::PLAYER_2);
    EXPECT_TRUE(frame.game.bBallInHand);
  }
  Frame frame;
  frame.play(hit(kBlack));
  EXPECT_EQ(frame.turn(), TURN::PLAYER_2);
  EXPECT_FALSE(frame.game.bBallInHand);
}

TEST(SnookerJudgement, TheTurnMarkerMovesUnderTheScoreOfThePlayerToPlay) {
  Frame frame;
  frame.play({});
  EXPECT_EQ(frame.game.igSnookerTurnIndicator->parent(), &frame.game.snookerScoresText[1]->node());
  frame.play(hit(1, {1}));
  EXPECT_EQ(frame.game.igSnookerTurnIndicator->parent(), &frame.game.snookerScoresText[1]->node());
}

TEST(SnookerJudgement, ABreakOfTheWholeFrameScoresEveryBallInTurn) {
  Frame frame;
  for (int red = 1; red <= 3; ++red) {
    frame.play(hit(red, {red}));
    frame.play(hit(kBlack, {kBlack}));
    EXPECT_TRUE(frame.onTable(kBlack));
  }
  for (int colour = kYellow; colour <= kBlack; ++colour) frame.play(hit(colour, {colour}));
  EXPECT_EQ(frame.scores()[0], 3 + 3 * 7 + 27);
  EXPECT_EQ(frame.turn(), TURN::PLAYER_1);
  EXPECT_TRUE(frame.game.bGameOver);
  EXPECT_EQ(frame.game.gameWinner, TURN::PLAYER_1);
}

TEST(SnookerFrameEnd, TheBlackOnAndPottedEndsTheFrameOnTheScores) {
  struct EndCase {
    const char* name;
    std::array<int, 2> before;
    Stroke stroke;
    std::array<int, 2> after;
    TURN winner;
  };
  const std::vector<EndCase> cases{
      {"Ann pots the black to win", {30, 20}, hit(kBlack, {kBlack}), {37, 20}, TURN::PLAYER_1},
      {"level after the black: the frame is Bob's", {33, 40}, hit(kBlack, {kBlack}), {40, 40}, TURN::PLAYER_2},
      {"the black potted with the cue ball: Bob gets seven",
       {30, 25},
       {kBlack, kBlack, {kBlack}, true},
       {30, 32},
       TURN::PLAYER_2},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame;
    frame.arrange(7, 3, c.before);
    frame.play(c.stroke);
    EXPECT_EQ(frame.scores(), c.after);
    EXPECT_TRUE(frame.game.bGameOver);
    EXPECT_EQ(frame.game.gameWinner, c.winner);
    EXPECT_EQ(frame.notice(), "Game Completed");
    EXPECT_FALSE(frame.onTable(kBlack));
    EXPECT_EQ(frame.game.playersRackWonArray[toInt(c.winner)], 1);

    frame.game.onNotificationComplete();
    frame.table.app.step();
    EXPECT_EQ(frame.game.screenToGoAfterMenuAnim, "GameOver");
  }
}

TEST(SnookerReSpot, ACoveredSpotSendsTheColourToTheHighestFreeSpot) {
  Frame frame;
  frame.arrange(kAnyColour, 1);
  // A red has come to rest on the blue's spot; the blue and then the black go down on a foul.
  frame.table.balls[1]->setPosition(frame.spot(kBlue));
  frame.play(hit(kBlue, {kBlue, kBlack}));
  EXPECT_TRUE(frame.onTable(kBlue));
  EXPECT_EQ(frame.at(kBlue), frame.spot(kBlack));
  // The black finds every spot taken and rests against the blue, up the table from its spot.
  const glm::vec3 black = frame.at(kBlack);
  EXPECT_TRUE(frame.onTable(kBlack));
  EXPECT_FLOAT_EQ(black.x, frame.spot(kBlack).x);
  EXPECT_NEAR(black.z, frame.spot(kBlack).z + 1.0f, 0.05f);
}

TEST(SnookerReSpot, WithEverySpotCoveredTheColourRestsAgainstTheBallOnItsSpot) {
  Frame frame;
  frame.arrange(kAnyColour, 0);
  // The blue is down; a red covers its spot and the other colours stand on theirs.
  frame.table.balls[kBlue - 1]->setActive(false);
  frame.table.balls[0]->setPosition(frame.spot(kBlue));
  frame.game.snookerReSpotColorBall(15);
  // Up the table from the red, touching it.
  const glm::vec3 blue = frame.at(kBlue);
  EXPECT_FLOAT_EQ(blue.x, frame.spot(kBlue).x);
  EXPECT_FLOAT_EQ(blue.y, frame.spot(kBlue).y);
  EXPECT_NEAR(blue.z, frame.spot(kBlue).z + 1.0f, 0.05f);

  // The object balls stand frozen for half a second, then roll again.
  EXPECT_TRUE(frame.game.isInvoking("snookerNonKinematicAfterReSpot"));
  frame.table.app.runFor(0.6);
  EXPECT_FALSE(frame.game.ballsRigidbodyArray[kPink - 1]->isKinematic());
}

TEST(SnookerReSpot, ABlockedLineUpTheTableSendsTheColourTowardsBaulk) {
  Frame frame;
  frame.arrange(kAnyColour, 0);
  frame.table.balls[kBlue - 1]->setActive(false);
  // The reds of a fifteen-red table: one on the blue's spot and a line of them up the table, so
  // each of the fifteen half-ball steps above the spot is covered.
  frame.game.snookerRedsSelected = 15;
  for (int k = 0; k < 9; ++k) {
    Node* red = frame.table.balls[k];
    red->setActive(true);
    red->setPosition(frame.spot(kBlue) + glm::vec3(0, 0, static_cast<float>(k)));
  }
  frame.game.snookerReSpotColorBall(15);
  const glm::vec3 blue = frame.at(kBlue);
  EXPECT_FLOAT_EQ(blue.x, frame.spot(kBlue).x);
  EXPECT_NEAR(blue.z, frame.spot(kBlue).z - 1.0f, 0.05f);
}

// The game's own scene with two demo players on the cue ball, a frame of three reds at a time
// step of a tenth of a second.
TEST(SnookerFrame, AFrameBetweenTheDemoPlayersEndsOnTheResultScreen) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    constexpr double kFrameTime = 0.1;
    testing::HeadlessApp app(EngineOptions{}, kFrameTime);
    std::unique_ptr<GameScene> scene = loadGameScene(app.engine());
    ASSERT_TRUE(scene->ok) << scene->error;
    DemoOptions options;
    options.kind = DemoKind::Rack;
    options.game = GAME_MODE::SNOOKER;
    options.seed = seed;
    std::ostringstream out;
    auto& driver = scene->controller->node().addComponent<DemoDriver>(options, out);
    const int maxFrames = static_cast<int>(3600 / kFrameTime);
    for (int frame = 0; frame < maxFrames && !driver.finished(); ++frame) app.step();

    const mainScript& g = *scene->controller;
    ASSERT_TRUE(driver.finished()) << out.str();
    EXPECT_FALSE(driver.summary().stall) << out.str();
    EXPECT_EQ(mainScript::curScreen, "GameOver") << out.str();
    EXPECT_EQ(g.snookerTargetBall, 7);
    const int winner = toInt(g.gameWinner);
    EXPECT_TRUE(g.snookerScoresVal[winner] > g.snookerScoresVal[1 - winner] ||
                (winner == 1 && g.snookerScoresVal[0] == g.snookerScoresVal[1]));
  }
}

// Ann against the computer: her strokes go where auto aim points, from wherever the cue ball was
// left in hand; the computer plays its own turns.
TEST(SnookerFrame, AFrameAgainstTheComputerEndsWithAResult) {
  testing::GameFixture f;
  testing::openCpuGame(f, GAME_MODE::SNOOKER, AI_DIFFICULTY::MEDIUM, false);
  mainScript& g = f.controller();
  int annStrokes = 0;
  // Half an hour of game time at most.
  for (int frame = 0; frame < 60 * 1800 && !g.bGameOver; ++frame) {
    const bool annToPlay = mainScript::currentTurn == TURN::PLAYER_1 && g.bTossDone && g.ballIsStanding &&
                           !g.aiPlaying && notificationScript::notifText.empty();
    if (annToPlay) {
      if (g.bBallInHand) g.onClickPlaceCueOkBtn();
      g.doAutoTarget();
      g.hitTheBall(0.6f);
      ++annStrokes;
    }
    f.step();
  }
  ASSERT_TRUE(g.bGameOver) << annStrokes << " strokes by Ann of " << g.strikeCount;
  EXPECT_GT(g.strikeCount, annStrokes);
  EXPECT_EQ(g.snookerTargetBall, 7);
  const int winner = toInt(g.gameWinner);
  EXPECT_TRUE(g.snookerScoresVal[winner] > g.snookerScoresVal[1 - winner] ||
              (winner == 1 && g.snookerScoresVal[0] == g.snookerScoresVal[1]));
}

}  // namespace
}  // namespace baize
