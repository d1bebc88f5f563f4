// The pool scoreboard as players see it through a rack: both avatars and names, the turn, the
// open table and then each group with its potted balls faint and the 8 once a group is cleared,
// nine-ball's balls left in order, the racks won in a longer match and UK eight-ball's two visits;
// and the bar keeping clear of the buttons, the notices and the table.
#include <gtest/gtest.h>

#include <string>

#include "core/main_script.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "support/game_fixture.h"
#include "support/practice_rack.h"

namespace baize {
namespace {

using testing::GameFixture;

constexpr const char* kBoard = "Canvas/AllParent/InGame/PoolScoreboard/";

// A two-player match of `game` from the menus to the breaker's shot, with `racks` to play.
struct PoolMatch {
  explicit PoolMatch(GAME_MODE game, int racksChoice = 0) {
    testing::openMatchAtTheToss(f, game, MODE_TYPE::TWO_PLAYER, racksChoice);
    f.app.tap({640, 360});  // the toss notice
    f.runFor(1.0);
  }

  Node* at(const std::string& path) { return f.find(kBoard + path); }
  bool shown(const std::string& path) {
    Node* node = at(path);
    return node && node->activeInHierarchy();
  }
  const Image& image(const std::string& path) { return *at(path)->getComponent<Image>(); }
  // The picture an image of the board shows.
  const Texture* picture(const std::string& path) {
    const Image& i = image(path);
    return i.sprite ? i.sprite->texture.get() : nullptr;
  }
  const Texture* ballPicture(int index) { return g.guiBallsTex[index].get(); }
  std::string side(int player) { return "Player" + std::to_string(player + 1) + "/"; }
  void pot(int index) { g.ballsArray[index]->setActive(false); }

  GameFixture f;
  mainScript& g = f.controller();
};

TEST(PoolScoreboard, EightBallShowsThePlayersTheTurnAndEachGroupAsItGoesDown) {
  PoolMatch m(GAME_MODE::EIGHT_BALL);
  ASSERT_TRUE(m.shown(""));
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(m.at(m.side(p) + "Name")->getComponent<Label>()->text, m.g.playerNames[p]);
    EXPECT_EQ(m.picture(m.side(p) + "Avatar/Img"), m.g.avatarTexArray[m.g.chosenAvatar[p]].get());
    EXPECT_EQ(m.shown(m.side(p) + "Turn"), toInt(m.g.currentTurn) == p);
    // The table is open: no groups yet, and a one-rack match counts no racks.
    EXPECT_TRUE(m.shown(m.side(p) + "Open"));
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(m.shown(m.side(p) + "Balls/" + std::to_string(k)));
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(m.shown(m.side(p) + "Racks/Pip" + std::to_string(k)));
    EXPECT_FALSE(m.shown("TwoVisits" + std::to_string(p + 1)));
  }
  EXPECT_FALSE(m.shown("NineBalls/0"));
  EXPECT_TRUE(m.g.guiBallDisplayObj->activeInHierarchy() || m.g.bBallInHand) << "eight-ball keeps its ball display";

  // Player 1 takes the stripes after a stripe and a solid have gone down; the turn passes.
  m.g.ballsAssigned = true;
  m.g.ballsAssignment = {BALLS::STRIPES, BALLS::SOLID};
  m.pot(10);  // the 11
  m.pot(2);   // the 3
  m.g.currentTurn = TURN::PLAYER_2;
  m.f.step();
  EXPECT_FALSE(m.shown(m.side(0) + "Turn"));
  EXPECT_TRUE(m.shown(m.side(1) + "Turn"));
  for (int p = 0; p < 2; ++p) {
    EXPECT_FALSE(m.shown(m.side(p) + "Open"));
    const int first = p == 0 ? 8 : 0;
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(::testing::Message() << "player " << p + 1 << ", ball " << first + k + 1);
      const std::string slot = m.side(p) + "Balls/" + std::to_string(k);
      ASSERT_TRUE(m.shown(slot));
      EXPECT_EQ(m.picture(slot), m.ballPicture(first + k));
      const bool potted = first + k == 10 || first + k == 2;
      EXPECT_EQ(m.image(slot).color.a < 0.5f, potted);
    }
    EXPECT_FALSE(m.shown(m.side(p) + "Balls/7")) << "the 8 waits for a cleared group";
  }

  // Player 2 clears the solids: the 8 joins the row.
  for (int i = 0; i < 7; ++i) m.pot(i);
  m.g.ballsPottedArray[toInt(BALLS::SOLID)] = 7;
  m.f.step();
  ASSERT_TRUE(m.shown(m.side(1) + "Balls/7"));
  EXPECT_EQ(m.picture(m.side(1) + "Balls/7"), m.ballPicture(7));
  EXPECT_GT(m.image(m.side(1) + "Balls/7").color.a, 0.5f);
  EXPECT_FALSE(m.shown(m.side(0) + "Balls/7"));
}

TEST(PoolScoreboard, ALongerMatchCountsTheRacksEachPlayerHasWon) {
  struct Case {
    int racksChoice;
    int toWin;
  };
  for (const Case c : {Case{1, 2}, Case{2, 3}}) {
    SCOPED_TRACE(c.racksChoice);
    PoolMatch m(GAME_MODE::EIGHT_BALL, c.racksChoice);
    m.g.playersRackWonArray = {1, 2};
    m.f.step();
    for (int p = 0; p < 2; ++p) {
      for (int k = 0; k < 3; ++k) {
        const std::string pip = m.side(p) + "Racks/Pip" + std::to_string(k);
        EXPECT_EQ(m.shown(pip), k < c.toWin) << pip;
        if (k < c.toWin) {
          const bool lit = m.image(pip).color.a > 0.5f && m.image(pip).color.b < 0.5f;
          EXPECT_EQ(lit, k < m.g.playersRackWonArray[p]) << pip;
        }
      }
    }
  }
}

TEST(PoolScoreboard, NineBallLinesUpTheBallsLeftFromTheBallOn) {
  PoolMatch m(GAME_MODE::NINE_BALL);
  m.pot(0);
  m.pot(3);
  m.f.step();
  const int left[] = {1, 2, 4, 5, 6, 7, 8};
  for (int k = 0; k < 9; ++k) {
    const std::string slot = "NineBalls/" + std::to_string(k);
    ASSERT_EQ(m.shown(slot), k < 7) << slot;
    if (k < 7) {
      EXPECT_EQ(m.picture(slot), m.ballPicture(left[k])) << slot;
    }
  }
  EXPECT_TRUE(m.shown("NineBalls/0/Ring")) << "the ball on is ringed";
  for (int p = 0; p < 2; ++p) {
    EXPECT_FALSE(m.shown(m.side(p) + "Open"));
    EXPECT_FALSE(m.shown(m.side(p) + "Balls/0"));
  }
  m.f.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");
  m.f.runFor(1.0);
  ASSERT_FALSE(m.g.bBallInHand);
  EXPECT_FALSE(m.g.guiBallDisplayObj->activeInHierarchy()) << "the row's first ball is the ball on";
}

TEST(PoolScoreboard, UkEightBallShowsRedsAndYellowsAndTheTwoVisits) {
  PoolMatch m(GAME_MODE::UK_EIGHT_BALL);
  m.g.ballsAssigned = true;
  m.g.ballsAssignment = {BALLS::SOLID, BALLS::STRIPES};
  m.g.currentTurn = TURN::PLAYER_2;
  m.g.UK8BallFreeShotOn = true;
  m.f.step();
  EXPECT_EQ(m.picture(m.side(0) + "Balls/0"), m.ballPicture(15)) << "reds";
  EXPECT_EQ(m.picture(m.side(1) + "Balls/0"), m.ballPicture(16)) << "yellows";
  EXPECT_FALSE(m.shown("TwoVisits1"));
  EXPECT_TRUE(m.shown("TwoVisits2"));
  m.g.UK8BallFreeShotOn = false;
  m.f.step();
  EXPECT_FALSE(m.shown("TwoVisits2"));
}

TEST(PoolScoreboard, SnookerAndTheSoloGamesKeepTheirOwnBoards) {
  PoolMatch snooker(GAME_MODE::SNOOKER);
  EXPECT_FALSE(snooker.shown(""));
  GameFixture solo;
  mainScript& g = solo.controller();
  g.setGameMode(toInt(GAME_MODE::PRACTICE));
  g.setModeType(toInt(MODE_TYPE::SOLO));
  solo.step();
  EXPECT_FALSE(solo.find(std::string(kBoard) + "Player1")->activeInHierarchy());
}

// The bar stays clear of the side buttons, the notice in its place, the power panel and the OK
// button, in both hands, at the shapes of window players use.
TEST(PoolScoreboard, TheBarLeavesTheButtonsAndTheNoticesClear) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1280, 720}, Size{1024, 768}}) {
    for (const HAND_MODE hand : {HAND_MODE::Right, HAND_MODE::Left}) {
      SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height
                                        << (hand == HAND_MODE::Left ? " left" : " right"));
      GameFixture::Options options;
      options.width = size.width;
      options.height = size.height;
      GameFixture f(options);
      mainScript& g = f.controller();
      g.handMode = {hand, hand};
      g.userSelControlDone = true;
      g.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
      g.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
      f.runFor(1.0);
      g.startNewGame();
      f.runFor(1.0);
      f.pressBack();
      f.runFor(3.0);  // the toss notice in its place
      const Rect bar = frameOf(*f.find(kBoard)).canvasBounds();
      const char* others[] = {"LeftSideBtns/PauseBtn",
                              "LeftSideBtns/CameraBtn",
                              "LeftSideBtns/SpinBtn",
                              "LeftSideBtns/PlaceCueBtn",
                              "Notification",
                              "OkBtnParent",
                              "PowerMeters"};
      for (const char* other : others) {
        const Rect r = frameOf(*f.find(std::string("Canvas/AllParent/InGame/") + other)).canvasBounds();
        const Rect overlap = bar.intersect(r);
        EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << other;
      }
      const Rect canvas = frameOf(*f.find("Canvas")).canvasBounds();
      EXPECT_GE(bar.x, canvas.x);
      EXPECT_LE(bar.xMax(), canvas.xMax());
      // A slim bar: under a tenth of the view's height.
      EXPECT_LT(bar.height, canvas.height * 0.1f);
    }
  }
}

}  // namespace
}  // namespace baize
