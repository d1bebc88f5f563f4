// The in-game notification: its text and avatar, the slide in and out, the timeout, a tap to
// dismiss, pausing, the follow-up when it has gone, and the blinking hint at the bottom.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/sprite.h"
#include "support/game_fixture.h"
#include "support/menu_canvas.h"
#include "ui/blinking_text.h"
#include "ui/notification_script.h"

namespace baize::testing {
namespace {

constexpr float kShownY = -180;

class Notification : public ::testing::Test {
 protected:
  Notification() {
    ui.app.engine().ui.fonts.addFolder("/usr/share/fonts/truetype/dejavu");
    // The banner as the game view lays it out: its bottom edge 180 below the top of the screen.
    Node& node = ui.screen("InGame").createChild("Notification");
    rect = &node.addComponent<RectTransform>();
    rect->setAnchors({0.5f, 1});
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, kShownY};
    rect->sizeDelta = {900, 110};
    Node& textNode = node.createChild("Text");
    textNode.addComponent<RectTransform>().sizeDelta = {600, 110};
    text = &textNode.addComponent<Label>();
    textLayout = &textNode.addComponent<LayoutElement>();
    for (int player = 0; player < 2; ++player) {
      Node& holder = node.createChild("Avatar" + std::to_string(player + 1));
      holders[player] = &holder;
      pictures[player] = &holder.createChild("Img").addComponent<Image>();
    }
    banner = &node.addComponent<notificationScript>();
    banner->avatarObjs = holders;
    banner->avatarImages = pictures;
    node.setActive(false);  // start-up hides it
    game().notifScriptComp = banner;
    game().bTossDone = true;

    for (auto& picture : mainScript::avatarTexArray) picture = Texture::fromPixels(1, 1, {255, 255, 255, 255});
    hint = &ui.app.scene().createNode("Hint");
    game().bottomBlinkingTextObj = hint;
    // When a notice has gone, the hint disappears: a visible trace of the follow-up.
    game().scheduledFunctionAfterNotif = "hideBottomBlinkingText";
  }

  mainScript& game() const { return *ui.game; }
  bool up() const { return banner->node().activeSelf(); }
  // Runs frames for `seconds` of the headless clock.
  void wait(double seconds) { ui.app.runFor(seconds); }
  glm::vec2 anywhere() const { return {640, 360}; }

  MenuCanvas ui;
  RectTransform* rect = nullptr;
  Label* text = nullptr;
  LayoutElement* textLayout = nullptr;
  std::array<Node*, 2> holders{};
  std::array<Image*, 2> pictures{};
  notificationScript* banner = nullptr;
  Node* hint = nullptr;
};

TEST_F(Notification, SlidesInWithItsTextStaysForItsTimeAndThenRunsTheFollowUp) {
  game().alertOptionalTextPrefix = "Didn't Hit Rail\n";
  game().showNotification("Player 2's turn", 2);
  EXPECT_TRUE(up());
  EXPECT_EQ(notificationScript::notifText, "Didn't Hit Rail\nPlayer 2's turn");
  EXPECT_EQ(game().alertOptionalTextPrefix, "");

  ui.app.step();
  EXPECT_EQ(text->text, "Didn't Hit Rail\nPlayer 2's turn");
  // Entering from just above the top edge.
  EXPECT_GT(rect->anchoredPosition.y, 0.0f);
  wait(1.0);
  EXPECT_NEAR(rect->anchoredPosition.y, kShownY, 1.0f);
  wait(0.9);
  EXPECT_TRUE(up());
  EXPECT_TRUE(hint->activeSelf());

  wait(0.8);
  EXPECT_FALSE(up());
  EXPECT_EQ(notificationScript::notifText, "");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(game().scheduledFunctionAfterNotif, "");
}

TEST_F(Notification, ANewNoticeRestartsTheBannerAndItsTimeAndReportsOnceAtTheEnd) {
  game().showNotification("First", 2);
  wait(1.0);
  game().showNotification("Second", 3);
  EXPECT_FLOAT_EQ(banner->notifAnimValue, 1.0f);  // back to the hidden place
  wait(1.5);                                      // the first notice's time is long over
  EXPECT_TRUE(up());
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(text->text, "Second");

  wait(2.2);
  EXPECT_FALSE(up());
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Notification, ATapDismissesItOnlyOnceItHasSlidIn) {
  game().showNotification("Tap me", 10);
  ui.app.step();
  ui.app.tap(anywhere());
  EXPECT_FLOAT_EQ(banner->notifAnimTarget, 0.0f);

  wait(0.6);
  ASSERT_LT(banner->notifAnimValue, 0.15f);
  ui.app.tap(anywhere());
  EXPECT_FALSE(banner->isInvoking("hideNotif"));
  wait(0.8);
  EXPECT_FALSE(up());
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Notification, PausingFreezesItAndItLeavesAfterTheRestOfItsTime) {
  game().showNotification("Frozen", 2);
  wait(1.0);
  ui.app.time().timeScale = 0;
  const float value = banner->notifAnimValue;
  wait(5.0);
  EXPECT_TRUE(up());
  EXPECT_FLOAT_EQ(banner->notifAnimValue, value);
  EXPECT_TRUE(banner->isInvoking("hideNotif"));

  ui.app.time().timeScale = 1;
  wait(0.8);
  EXPECT_TRUE(up());
  wait(0.9);
  EXPECT_FALSE(up());
}

TEST_F(Notification, AnEmptyNoticeShowsNothingAndNeverReports) {
  game().showNotification("", 1);
  wait(3.0);
  EXPECT_FALSE(up());
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(game().scheduledFunctionAfterNotif, "hideBottomBlinkingText");
}

TEST_F(Notification, TheTextGetsRoomAroundItOnceItIsLaidOut) {
  game().showNotification("Player 1 breaks.\nPlace the cue ball.", 3);
  ui.app.step();
  EXPECT_GT(text->preferredHeight(), 0.0f);
  EXPECT_FLOAT_EQ(textLayout->preferredHeight, text->preferredHeight() + 80);
}

struct AvatarCase {
  TURN turn;
  std::array<int, 2> avatars;
  std::array<bool, 2> holdersShown;
};

class NotificationAvatar : public Notification, public ::testing::WithParamInterface<AvatarCase> {};

TEST_P(NotificationAvatar, ShowsThePictureOfThePlayerToMoveUnlessItIsThePlainOne) {
  const AvatarCase& c = GetParam();
  mainScript::currentTurn = c.turn;
  mainScript::chosenAvatar = c.avatars;
  game().showNotification("Your turn", 2);
  const int turn = toInt(c.turn);
  EXPECT_EQ(holders[0]->activeSelf(), c.holdersShown[0]);
  EXPECT_EQ(holders[1]->activeSelf(), c.holdersShown[1]);
  ASSERT_TRUE(pictures[turn]->sprite);
  EXPECT_EQ(pictures[turn]->sprite->texture, mainScript::avatarTexArray[c.avatars[turn]]);
}

INSTANTIATE_TEST_SUITE_P(Players, NotificationAvatar,
                         ::testing::Values(AvatarCase{TURN::PLAYER_1, {3, 7}, {true, false}},
                                           AvatarCase{TURN::PLAYER_2, {3, 7}, {false, true}},
                                           AvatarCase{TURN::PLAYER_2, {3, 10}, {false, false}},
                                           AvatarCase{TURN::PLAYER_1, {10, 10}, {false, false}}));

TEST_F(Notification, TheBottomHintShowsItsTextAndKeepsBlinkingWhilePaused) {
  Node& bottom = ui.screen("InGame").createChild("BottomBlinkingText");
  auto& group = bottom.addComponent<CanvasGroup>();
  auto& label = bottom.addComponent<Label>();
  bottom.addComponent<blinkingText>();
  bottom.setActive(false);
  game().bottomBlinkingTextObj = &bottom;
  game().bottomBlinkingTextText = &label;

  game().showBottomBlinkingText("Place the Cue Ball");
  EXPECT_TRUE(bottom.activeSelf());
  EXPECT_EQ(label.text, "Place the Cue Ball");

  ui.app.time().timeScale = 0;
  std::vector<float> seen;
  for (int frame = 0; frame < 30; ++frame) {
    ui.app.step();
    seen.push_back(group.alpha);
  }
  const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
  EXPECT_GE(*low, 0.5f);
  EXPECT_LE(*high, 1.0f);
  // Half a second is one full cycle: it went most of the way down and back up.
  EXPECT_LT(*low, 0.6f);
  EXPECT_GT(*high, 0.9f);

  game().hideBottomBlinkingText();
  EXPECT_FALSE(bottom.activeSelf());
}

// A first match of eight-ball between two players, run until its toss notice is up.
void openTossNotice(GameFixture& game) {
  mainScript& controller = game.controller();
  controller.userSelControlDone = true;
  controller.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
  controller.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
  game.runFor(1.0);
  controller.startNewGame();
  game.runFor(1.0);
  ASSERT_EQ(mainScript::curScreen, "Help");
  game.pressBack();  // the toss follows a second after the help closes
  game.runFor(1.6);
}

// The game's own banner at the start of a match: the toss notice, dismissed by a tap, opens play.
TEST(GameNotification, TheTossNoticeLeavesAtATapAndTheBreakerTakesTheCueBallInHand) {
  GameFixture game;
  mainScript& controller = game.controller();
  ASSERT_NO_FATAL_FAILURE(openTossNotice(game));

  Node* banner = game.find("Canvas/AllParent/InGame/Notification");
  ASSERT_TRUE(banner->activeInHierarchy());
  EXPECT_NE(notificationScript::notifText.find("has won the toss"), std::string::npos);
  EXPECT_FALSE(controller.bTossDone);

  game.app.tap({640, 360});
  game.runFor(0.6);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(controller.bTossDone);
  EXPECT_TRUE(controller.bBallInHand);
}

// Leaving for the menu while the toss notice is up: the notice goes with the game, and play never
// opens behind the menu.
TEST(GameNotification, LeavingDuringTheTossNoticeOpensNoPlayOnTheMenu) {
  GameFixture game;
  mainScript& controller = game.controller();
  ASSERT_NO_FATAL_FAILURE(openTossNotice(game));
  ASSERT_TRUE(game.find("Canvas/AllParent/InGame/Notification")->activeInHierarchy());

  controller.quitToMainMenu();
  game.runFor(6.0);  // longer than the notice would have stayed

  EXPECT_EQ(mainScript::curScreen, "MainMenu");
  EXPECT_FALSE(controller.bTossDone);
  EXPECT_FALSE(controller.bBallInHand);
}

}  // namespace
}  // namespace baize::testing
