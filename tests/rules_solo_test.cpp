// The three solo challenges as a player meets them from the main menu: the time trial's score,
// clock and multiplier, the matrix game's score and single life, practice rack after rack, the
// result screen with its best score, and each challenge played for a while without a stall.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/scene/node.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/practice_rack.h"
#include "ui/notification_script.h"

namespace baize {
namespace {

using testing::GameFixture;

// What drops during one shot, in order; 0 is the cue ball.
using Shot = std::vector<int>;
constexpr int kCueBall = 0;

// A solo challenge opened from its main-menu button, the cue ball confirmed where it starts.
struct Solo {
  explicit Solo(const std::string& button) : f(testing::practiceOptions()) {
    EXPECT_TRUE(testing::openSoloChallenge(f, button));
    for (Collider* c : f.scene().root().getComponentsInChildren<Collider>(true)) {
      if (c->name() == "holesTrigger") pocket = c;
    }
  }

  // Plays `shot` as the shot events report it: the strike clears the shot's record, the balls
  // drop in order, then every ball stands and the shot is judged.
  void play(const Shot& shot) {
    g.strikeCount += 1;
    g.resetShotRecord();
    g.firstBallTouched = true;
    for (int n : shot) {
      if (n == kCueBall) {
        g.onTriggerEnter(*pocket);
      } else {
        g.holesTriggerOnEnter(n);
      }
    }
    g.ballIsStanding = true;
    g.onBallStand();
  }

  std::string text(const char* path) { return label(path).text; }
  Label& label(const char* path) {
    return *f.find(std::string("Canvas/AllParent/InGame/") + path)->getComponent<Label>();
  }
  // Seconds the time trial's clock shows.
  int clockSeconds() { return static_cast<int>(g.ttCurrentTime - (f.engine().time.time - g.ttGameStartTime)); }

  GameFixture f;
  mainScript& g = f.controller();
  Collider* pocket = nullptr;
};

struct TimeTrialCase {
  const char* name;
  int racksCleared;
  std::vector<Shot> shots;
  int score;
  const char* multiplier;
  // Seconds added to (or taken off) the clock.
  int secondsGained;
  int run;
};

void PrintTo(const TimeTrialCase& c, std::ostream* os) { *os << c.name; }

class TimeTrialScoring : public ::testing::TestWithParam<TimeTrialCase> {};

TEST_P(TimeTrialScoring, PotsScoreByTheMultiplierAndRunsRaiseIt) {
  const TimeTrialCase& c = GetParam();
  Solo solo("TimeTrialBtn");
  ASSERT_NE(solo.pocket, nullptr);
  solo.g.ttCurrentRackNum = c.racksCleared;
  const int before = solo.g.ttCurrentTime;
  for (const Shot& shot : c.shots) solo.play(shot);

  EXPECT_EQ(solo.g.scoreValue, c.score);
  EXPECT_EQ(solo.text("ScoreDisplay"), std::to_string(c.score));
  EXPECT_EQ(solo.text("ScoreDisplay/Multiplier"), c.multiplier);
  EXPECT_EQ(solo.g.ttCurrentTime - before, c.secondsGained);
  EXPECT_EQ(solo.g.ttBackToBackPots, c.run);
  EXPECT_FALSE(solo.g.bGameOver);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, TimeTrialScoring,
    ::testing::Values(
        TimeTrialCase{"TwoBallsInOneShot", 0, {{1, 2}}, 500, "x1", 20, 2},
        TimeTrialCase{"TheRunEndsWithAnEmptyShot", 0, {{1, 2}, {}}, 500, "x2", 20, 0},
        TimeTrialCase{"ASecondEmptyShotLowersIt", 0, {{1, 2}, {}, {}}, 500, "x1.5", 20, 0},
        TimeTrialCase{"ItNeverFallsBelowOne", 0, {{1, 2}, {}, {}, {}, {}}, 500, "x1", 20, 0},
        TimeTrialCase{"TheRaisedMultiplierScoresTheNextPots", 0, {{1, 2}, {}, {3}}, 1000, "x2", 30, 1},
        TimeTrialCase{"ARunOfSixRaisesItAtOnce", 0, {{1, 2}, {3, 4}, {5, 6}}, 1500, "x4", 60, 0},
        TimeTrialCase{"TheEleventhRackAddsOneSecondABall", 10, {{1}, {2}}, 500, "x1", 2, 2},
        TimeTrialCase{"TheThirdRackAddsEight", 2, {{1}}, 250, "x1", 8, 1},
        TimeTrialCase{"APottedCueBallCostsThirtySecondsAndTheRun", 0, {{1, 2}, {}, {3, kCueBall}}, 1000, "x1.5", 0, 0}),
    [](const ::testing::TestParamInfo<TimeTrialCase>& info) { return std::string(info.param.name); });

TEST(TimeTrial, APottedCueBallWithTwentySecondsLeftEndsTheGameOnTheResultScreen) {
  Solo solo("TimeTrialBtn");
  solo.play({1});
  solo.g.ttCurrentTime -= solo.clockSeconds() - 20;
  ASSERT_EQ(solo.clockSeconds(), 20);

  const int before = solo.g.ttCurrentTime;
  solo.play({kCueBall});
  EXPECT_EQ(solo.g.ttCurrentTime, before - 30);
  EXPECT_LT(solo.clockSeconds(), 1);
  solo.f.step();
  EXPECT_TRUE(solo.g.bGameOver);
  EXPECT_EQ(notificationScript::notifText, "Time's Up!");

  solo.f.runFor(5);
  EXPECT_EQ(mainScript::curScreen, "GameOverSolo");
  EXPECT_EQ(solo.g.gmOverSoloScoreText->text, "250");
  EXPECT_EQ(solo.g.gmOverSoloScoreBestText->text, "<color=#f90>NEW</color> BEST SCORE: 250");
  EXPECT_EQ(solo.f.engine().store.getInt("ttBestScore", 0), 250);
}

TEST(TimeTrial, PlayAgainStartsAFreshClockScoreAndMultiplier) {
  Solo solo("TimeTrialBtn");
  solo.play({1, 2});
  solo.play({});
  solo.g.ttCurrentTime = 0;
  solo.f.runFor(5);
  ASSERT_EQ(mainScript::curScreen, "GameOverSolo");

  solo.f.tap("Canvas/AllParent/GameOverSolo/BG/PlayAgainBtn");
  solo.f.runFor(2);
  EXPECT_EQ(mainScript::curScreen, "InGame");
  EXPECT_FALSE(solo.g.bGameOver);
  EXPECT_EQ(solo.text("ScoreDisplay"), "0");
  EXPECT_EQ(solo.text("ScoreDisplay/Multiplier"), "x1");
  EXPECT_EQ(solo.g.ttCurrentTime, 240);
  EXPECT_EQ(solo.g.ttBestScore, 500);
}

TEST(TimeTrial, AClearedRackIsLaidAgainAndTheScoreCarriesOn) {
  Solo solo("TimeTrialBtn");
  solo.play({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});

  EXPECT_EQ(solo.g.ttCurrentRackNum, 1);
  EXPECT_EQ(notificationScript::notifText, "Rack: 2");
  EXPECT_EQ(solo.g.ballsPottedCount, 0);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(solo.g.ballsArray[i]->activeSelf()) << "ball " << i + 1;
  // Fifteen balls at 250 each, then the run of fifteen raises the multiplier by 7.5.
  EXPECT_EQ(solo.g.scoreValue, 15 * 250);
  EXPECT_EQ(solo.text("ScoreDisplay/Multiplier"), "x8.5");
  solo.play({1});
  EXPECT_EQ(solo.g.scoreValue, 15 * 250 + 2125);
}

struct MatrixCase {
  const char* name;
  std::vector<Shot> shots;
  // The score after each ball, in potting order.
  std::vector<int> scores;
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class MatrixScoring : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(MatrixScoring, EachBallAddsMultipliesOrDividesByItsNumber) {
  const MatrixCase& c = GetParam();
  Solo solo("MatrixBtn");
  std::vector<int> scores;
  std::vector<int> order;
  for (const Shot& shot : c.shots) {
    for (int n : shot) {
      solo.g.holesTriggerOnEnter(n);
      scores.push_back(solo.g.scoreValue);
      order.push_back(n);
    }
    solo.play({});
  }
  EXPECT_EQ(scores, c.scores);
  EXPECT_EQ(solo.text("ScoreDisplay"), std::to_string(c.scores.back()));
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(solo.g.matrixBallsDisplayTexts[k]->text, std::to_string(order[k]));
    EXPECT_FLOAT_EQ(solo.g.matrixBallsDisplayImgs[k]->color.a, 1.0f);
    EXPECT_FALSE(solo.g.matrixBallNumsRects[order[k] - 1]->node().activeSelf());
  }
  EXPECT_FLOAT_EQ(solo.g.matrixBallsDisplayImgs[order.size()]->color.a, 0.3f);
  EXPECT_FALSE(solo.g.bGameOver);
}

INSTANTIATE_TEST_SUITE_P(Pots, MatrixScoring,
                         ::testing::Values(MatrixCase{"RisingThenFalling", {{2}, {5}, {9}, {4}, {3}}, {2, 6, 24, 6, 2}},
                                           MatrixCase{"TheOneFirst", {{1}}, {1}},
                                           MatrixCase{"AfterZeroTheNextBallAdds", {{14}, {7}, {5}, {6}}, {14, 2, 0, 6}},
                                           MatrixCase{"ThreeThenFiveInOneShot", {{3, 5}}, {3, 6}},
                                           MatrixCase{"FiveThenThreeInOneShot", {{5, 3}}, {5, 1}}),
                         [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST(Matrix, APottedCueBallLosesTheOnlyLifeAndEndsTheGame) {
  Solo solo("MatrixBtn");
  solo.play({2});
  solo.play({5});
  solo.g.holesTriggerOnEnter(9);
  solo.g.onTriggerEnter(*solo.pocket);
  EXPECT_EQ(notificationScript::notifText, "FOUL\n1 Life Lost");
  EXPECT_EQ(solo.g.matrixLivesLeft, 0);
  EXPECT_EQ(solo.text("RightSide/Text"), "0");

  solo.g.ballIsStanding = true;
  solo.g.onBallStand();
  EXPECT_EQ(notificationScript::notifText, "Game Over");
  EXPECT_TRUE(solo.g.bGameOver);
  solo.f.runFor(5);
  EXPECT_EQ(mainScript::curScreen, "GameOverSolo");
  EXPECT_EQ(solo.g.gmOverSoloScoreText->text, "24");
  EXPECT_EQ(solo.f.engine().store.getInt("matrixBestScore", 0), 24);
}

TEST(Matrix, ClearingTheTableEndsTheGameWithoutANewRack) {
  Solo solo("MatrixBtn");
  solo.play({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  EXPECT_TRUE(solo.g.bGameOver);
  EXPECT_EQ(notificationScript::notifText, "Game Over");
  EXPECT_EQ(solo.g.ballsPottedCount, 15);
}

TEST(Practice, TheCueBallMayBePlacedAfterEveryStrokeAndAClearedRackComesBack) {
  Solo solo("PracticeBtn");
  Node* placeCue = solo.f.find("Canvas/AllParent/InGame/LeftSideBtns/PlaceCueBtn");
  for (int stroke = 0; stroke < 3; ++stroke) {
    placeCue->setActive(false);
    solo.g.canRePlaceCueBall = false;
    solo.play({});
    EXPECT_TRUE(placeCue->activeSelf()) << "stroke " << stroke;
    EXPECT_TRUE(solo.g.canRePlaceCueBall);
  }
  // The player takes the offer: the cue ball is in hand, then put down again.
  solo.f.tap("Canvas/AllParent/InGame/LeftSideBtns/PlaceCueBtn");
  EXPECT_TRUE(solo.g.bBallInHand);
  solo.f.runFor(1);
  solo.f.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");
  EXPECT_FALSE(solo.g.bBallInHand);

  for (int rack = 2; rack <= 3; ++rack) {
    solo.play({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, kCueBall, 15});
    EXPECT_EQ(notificationScript::notifText, "Rack: " + std::to_string(rack));
    EXPECT_EQ(solo.g.ballsPottedCount, 0);
    EXPECT_EQ(solo.g.strikeCount, 0);
    // The cue ball that went down with the last ball brings no ball in hand: the new rack opens.
    EXPECT_FALSE(solo.g.bBallInHand);
    EXPECT_FALSE(solo.g.bGameOver);
  }
  EXPECT_EQ(solo.g.practiceCurRackNum, 2);
}

// Plays real shots at the first ball in reach for at most `seconds` of game time, confirming the
// cue ball where it lies whenever it is in hand; stops once `shotsWanted` shots are played or the
// result screen is up. The number of shots played.
int playShots(Solo& solo, double seconds, int shotsWanted) {
  mainScript& g = solo.g;
  const std::string ok = "Canvas/AllParent/InGame/OkBtnParent/OkBtn";
  int shots = 0;
  const int frames = static_cast<int>(seconds * 60);
  for (int frame = 0; frame < frames && shots < shotsWanted && mainScript::curScreen != "GameOverSolo"; ++frame) {
    if (!g.bGameOver && g.ballIsStanding && g.ballsReplaced) {
      if (g.bBallInHand && solo.f.find(ok)->activeInHierarchy()) solo.f.tap(ok);
      if (!g.bBallInHand) {
        g.resetCueAndCamDirection(g.firstReachableBall(0, 14, 1, 0));
        g.hitTheBall(0.6f);
        if (!g.ballIsStanding) ++shots;
      }
    }
    solo.f.step();
  }
  return shots;
}

// Each challenge played shot after shot from its menu button: every shot is judged and the next
// one offered within the time allowed.
class SoloPlay : public ::testing::TestWithParam<const char*> {};

TEST_P(SoloPlay, ShotsKeepComingWithoutAStall) {
  Solo solo(GetParam());
  const int shots = playShots(solo, 90, 6);
  EXPECT_TRUE(shots == 6 || solo.g.bGameOver) << shots << " shots";
}

INSTANTIATE_TEST_SUITE_P(Challenges, SoloPlay, ::testing::Values("TimeTrialBtn", "MatrixBtn", "PracticeBtn"));

TEST(TimeTrial, PlayedForRealItEndsWhenTheClockRunsOut) {
  Solo solo("TimeTrialBtn");
  // Every ball potted buys time, so the game runs well past its first 240 seconds.
  playShots(solo, 900, 1000);
  ASSERT_EQ(mainScript::curScreen, "GameOverSolo");
  EXPECT_GE(solo.f.engine().time.time - solo.g.ttGameStartTime, 240);
  EXPECT_EQ(solo.g.gmOverSoloScoreText->text, std::to_string(solo.g.scoreValue));
  EXPECT_EQ(solo.f.engine().store.getInt("ttBestScore", 0), solo.g.scoreValue);
}

}  // namespace
}  // namespace baize
