// The promotion screens of the whole game against a promotion server on the loopback address: the
// exit question's grid and the About screen's list, their icons and store links, broken lists, and
// a game with no promotion server.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "services/promotion_list.h"
#include "services/promotion_screens.h"
#include "support/game_fixture.h"
#include "support/loopback_server.h"
#include "test_pictures.h"

namespace baize {
namespace {

using testing::GameFixture;
using testing::LoopbackServer;

// The slots under kSlots are nodes named "1" to "31", so tests reach a slot by appending its
// number, and an entry by appending its name after that.
constexpr const char* kGrid = "Canvas/AllParent/MessageBox/BG/ExitGrid";
constexpr const char* kSlots = "Canvas/AllParent/MessageBox/BG/ExitGrid/ScrollArea/Content";
constexpr const char* kColumn = "Canvas/AllParent/About/BG/MoreGames";
constexpr const char* kList = "Canvas/AllParent/About/BG/MoreGames/Content";

// A list of `n` games; icons of even games are pictures, of odd ones a missing page, or none at all.
std::string listOf(int n, bool icons = true) {
  // "ICON/" only marks where the server's address goes; the fixture's handler swaps it in for each
  // request. For n = 2, game 0 points at icon.png, which the server has, and game 1 at
  // missing.png, which it lacks.
  std::string data;
  for (int i = 0; i < n; ++i) {
    if (i > 0) data += ",";
    data += R"({"app_id":")" + std::to_string(i) + R"(","application_name":"Game <b>)" + std::to_string(i) +
            R"(</b>","application_link":"https://store.example/game)" + std::to_string(i) + R"(","icon_link":")" +
            (!icons       ? ""
             : i % 2 == 0 ? "ICON/icon.png"
                          : "ICON/missing.png") +
            R"("})";
  }
  return R"({"data":[)" + data + "]}";
}

TEST(PromotionList, ReadsEntriesAndRefusesBrokenReplies) {
  std::string error;
  const auto list = parseAppData1(listOf(2), error);
  ASSERT_TRUE(list) << error;
  ASSERT_EQ(list->data.size(), 2u);
  EXPECT_EQ(list->data[1].application_link, "https://store.example/game1");
  // In turn: JSON cut short, an array at the top, no "data" member, a number where the icon link
  // must be a string, and a web page. One bad field refuses the whole list.
  for (const char* bad : {"{\"data\": [", "[]", "{\"list\": []}", "{\"data\": [{\"icon_link\": 5}]}", "<html>"}) {
    EXPECT_FALSE(parseAppData1(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// A whole game wired to a loopback server that answers list requests with `reply`. A test sets
// `reply` first, then opens a screen, and the helpers step frames until the requests are answered.
class PromotionScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // Either first path part and any word in the next-to-last place get the same reply, so one
    // route serves every list address the tests use.
    server.routes().Get(R"(/(morvex|bristane)/service/app_link/\w+/0)",
                        [this](const httplib::Request&, httplib::Response& res) {
                          ++lists;
                          std::string body = reply;
                          // The links are completed here because `reply` is first built before the
                          // server runs. The loop ends only because the address put in does not
                          // contain "ICON/" itself.
                          for (std::size_t at; (at = body.find("ICON/")) != std::string::npos;) {
                            body.replace(at, 5, server.url("/"));
                          }
                          res.set_content(body, "application/json");
                        });
    // This is the one icon served; a request for missing.png matches no route and gets a 404.
    server.routes().Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(testing::pngOf(8, 8, 0x1F7A4DFF), "image/png");
    });
    server.start();
    game.engine().settings.setString("servers.promotion", server.url(""));
    // Store links end up in `opened`, where tests can compare them, and no browser starts.
    game.engine().app.setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    game.runFor(0.6);
  }

  // Runs frames until the engine has no request left.
  void settle() {
    // This frame lets the screen start its request. Without it pending() could still be 0 and the
    // wait below would end before anything was sent. The closing step gives the game a frame to
    // act on the last answer.
    game.step();
    EXPECT_TRUE(game.app.stepUntil([&] { return game.engine().http.pending() == 0; }));
    game.step();
  }
  void openExitQuestion() {
    game.tap("Canvas/AllParent/MainMenu/CloseBtn");
    game.runFor(0.5);
    settle();
  }
  void openAbout() {
    game.tap("Canvas/AllParent/MainMenu/Entries/AboutBtn");
    game.runFor(0.5);
    settle();
  }
  // The names of the entries in each shown slot, slot by slot.
  std::vector<std::string> slots() {
    // Hidden slots are left out, so the result shows both which slots are on and how entries are
    // shared out: a slot 2 holding two entries reads "2: Entry1 Entry2".
    std::vector<std::string> out;
    for (int n = 1; n <= 31; ++n) {
      Node* slot = game.find(std::string(kSlots) + "/" + std::to_string(n));
      if (!slot->activeSelf()) continue;
      std::string names = std::to_string(n) + ":";
      for (const auto& entry : slot->children()) names += " " + entry->name();
      out.push_back(names);
    }
    return out;
  }
  // Counts the children of hidden slots too, unlike slots(), so an entry put in a slot that stays
  // off is still noticed.
  int entriesPlaced() {
    int placed = 0;
    for (int n = 1; n <= 31; ++n) placed += game.find(std::string(kSlots) + "/" + std::to_string(n))->childCount();
    return placed;
  }

  // Members are destroyed in reverse order, so the game goes before the server it talks to.
  LoopbackServer server;
  GameFixture game;
  // The handler copies this for each request, so a change counts from the next request on; a list
  // that has already arrived keeps its old content.
  std::string reply = listOf(1);
  int lists = 0;
  std::vector<std::string> opened;
};

TEST_F(PromotionScreens, OneGameFillsTheFirstLargeSlot) {
  openExitQuestion();
  EXPECT_TRUE(game.find(kGrid)->activeInHierarchy());
  EXPECT_EQ(slots(), (std::vector<std::string>{"1: Entry0"}));
  // Tests address an entry's children by position: 0 is the icon, 1 the name, 2 the button. In the
  // name only "<" is escaped, which is enough to keep "<b>" from opening a tag.
  Node* large = game.find(std::string(kSlots) + "/1/Entry0");
  // Server texts are shown as written, never read as tags.
  EXPECT_EQ(large->child(1)->getComponent<Label>()->text, "Game &lt;b>0&lt;/b>");
}

TEST_F(PromotionScreens, TwoAndFiveGamesFillLargeThenSmallSlots) {
  reply = listOf(2);
  openExitQuestion();
  EXPECT_EQ(slots(), (std::vector<std::string>{"1: Entry0", "2: Entry1"}));
}

TEST_F(PromotionScreens, FiveGamesFillThreeSlots) {
  reply = listOf(5);
  openExitQuestion();
  // The first game has slot 1 to itself, and the next four go in pairs into slots 2 and 3.
  EXPECT_EQ(slots(), (std::vector<std::string>{"1: Entry0", "2: Entry1 Entry2", "3: Entry3 Entry4"}));
  // Small entries wear the background sprites in turn.
  EXPECT_TRUE(game.find(std::string(kSlots) + "/2/Entry1")->getComponent<Image>()->sprite);
}

TEST_F(PromotionScreens, FiftyTwoGamesPlaceFiftyOne) {
  reply = listOf(52, false);
  openExitQuestion();
  // Entry51, the last of the 52, finds no room. With one or two entries to a slot, 51 entries in
  // 31 slots make 20 slots of two and 11 of one.
  EXPECT_EQ(entriesPlaced(), 51);
  EXPECT_EQ(slots().size(), 31u);
  EXPECT_TRUE(game.find(std::string(kSlots) + "/31/Entry50"));
}

TEST_F(PromotionScreens, AnIconThatArrivesLinksItsEntryAndAFailedOneKeepsThePlaceholder) {
  reply = listOf(2);
  openExitQuestion();
  Node* withIcon = game.find(std::string(kSlots) + "/1/Entry0");
  Node* without = game.find(std::string(kSlots) + "/2/Entry1");
  // The placeholder icon. Entry 0 swaps it for the downloaded picture, while entry 1, whose icon
  // request fails, keeps it and its button opens nothing.
  const auto logo = game.engine().ui.sprite("UI/logo");
  EXPECT_NE(withIcon->child(0)->getComponent<Image>()->sprite, logo);
  EXPECT_EQ(without->child(0)->getComponent<Image>()->sprite, logo);
  // Runs the click handler directly, so the entry's place on the screen and hit testing play no
  // part.
  without->child(2)->getComponent<Button>()->onClick.invoke();
  EXPECT_TRUE(opened.empty());
  withIcon->child(2)->getComponent<Button>()->onClick.invoke();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game0"}));
}

TEST_F(PromotionScreens, TheAboutScreenShowsAtMostThreeGames) {
  for (int games : {2, 5}) {
    GameFixture fresh;
    fresh.engine().settings.setString("servers.promotion", server.url(""));
    reply = listOf(games);
    fresh.runFor(0.6);
    fresh.tap("Canvas/AllParent/MainMenu/Entries/AboutBtn");
    // pending() is also 0 before the list is asked for, so the wait needs `lists` as well to know
    // that a request reached the server.
    fresh.app.stepUntil([&] { return lists > 0 && fresh.engine().http.pending() == 0; });
    Node* content = fresh.find(kList);
    int shown = 0;
    for (const auto& child : content->children()) {
      // Rows without a game may stay in the list switched off, so only active children count: 2
      // games show 2 rows, 5 games show 3.
      if (!child->activeSelf()) continue;
      ++shown;
      EXPECT_EQ(child->name().substr(0, 3), "App");
      EXPECT_EQ(child->getComponent<RectTransform>()->sizeDelta, glm::vec2(200, 200));
    }
    EXPECT_EQ(shown, std::min(games, 3)) << games << " games";
    // The fixture's counter outlives `fresh`; left above 0, it would let the next round's wait end
    // before its own request.
    lists = 0;
  }
}

TEST_F(PromotionScreens, ABrokenListAddsNothing) {
  // The first reply is not valid JSON; the second is, but has no "data" member.
  for (const char* bad : {"{\"data\": [", "{\"games\": []}"}) {
    reply = bad;
    GameFixture fresh;
    fresh.engine().settings.setString("servers.promotion", server.url(""));
    fresh.runFor(0.6);
    fresh.tap("Canvas/AllParent/MainMenu/CloseBtn");
    fresh.runFor(1.0);
    int placed = 0;
    for (int n = 1; n <= 31; ++n) placed += fresh.find(std::string(kSlots) + "/" + std::to_string(n))->childCount();
    EXPECT_EQ(placed, 0) << bad;
  }
}

TEST(PromotionScreensOff, WithoutAServerTheExitQuestionStaysAndNothingIsSent) {
  GameFixture game;
  game.runFor(0.6);
  game.tap("Canvas/AllParent/MainMenu/CloseBtn");
  game.runFor(0.5);
  EXPECT_EQ(mainScript::curScreen, "MessageBox");
  // The message box is open here, so activeSelf shows that the grid itself was switched off and is
  // not just hidden by a parent.
  EXPECT_FALSE(game.find(kGrid)->activeSelf());
  // Closes the question first, since the About button is on the main menu.
  game.pressBack();
  game.runFor(0.5);
  game.tap("Canvas/AllParent/MainMenu/Entries/AboutBtn");
  game.runFor(0.5);
  ASSERT_EQ(mainScript::curScreen, "About");
  // No list and no page to open: no column of placeholders and a button that does nothing, and the
  // information stands in the middle of the panel.
  EXPECT_FALSE(game.find(kColumn)->activeInHierarchy());
  EXPECT_NEAR(game.find("Canvas/AllParent/About/BG/Logo")->getComponent<RectTransform>()->anchoredPosition.x, 0, 10);
  EXPECT_EQ(game.engine().http.pending(), 0u);
}

TEST(PromotionScreensOff, WithOnlyThePublishersPageTheAboutScreenOffersJustItsButton) {
  GameFixture game;
  game.engine().settings.setString("storeLinks.publisher", "https://store.example/all");
  std::vector<std::string> opened;
  game.engine().app.setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game.runFor(0.6);
  game.tap("Canvas/AllParent/MainMenu/Entries/AboutBtn");
  game.runFor(0.5);
  // kList lies inside kColumn, so these two checks together show the column on with only its list
  // switched off.
  EXPECT_TRUE(game.find(kColumn)->activeInHierarchy());
  EXPECT_FALSE(game.find(kList)->activeInHierarchy());
  game.tap(std::string(kColumn) + "/MoreGamesBtn");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/all"}));
}

}  // namespace
}  // namespace baize
