// The online high-score table: the reply parser, and the HIGH SCORES screen of the whole game
// against a score server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "services/high_scores.h"
#include "services/score_table.h"
#include "support/game_fixture.h"
#include "support/loopback_server.h"
#include "support/service_fixtures.h"

namespace baize {
namespace {

using testing::GameFixture;
using testing::LoopbackServer;

constexpr const char* kScreen = "Canvas/AllParent/HighScores";
constexpr const char* kPanel = "Canvas/AllParent/HighScores/HighScoresParent/Panel";

// A reply of `lines` rows: "uid,Name i,score" with scores falling from 2000 by 40.
std::string tableReply(int lines, const std::string& ownUid = "", int ownRow = -1) {
  // Row 0 is "100,Name 1,2000" and row 24 is "124,Name 25,1040". The default ownRow of -1 matches
  // no row, so the player's uid is then not in the table.
  std::string body;
  for (int i = 0; i < lines; ++i) {
    const std::string uid = i == ownRow ? ownUid : std::to_string(100 + i);
    body += uid + ",Name " + std::to_string(i + 1) + "," + std::to_string(2000 - 40 * i) + "\n";
  }
  return body;
}

std::string crlf(std::string text) {
  // The insert moves the line feed one place on, to at + 1. Searching from at + 2 steps over it;
  // from at + 1 the loop would find the same one for ever.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  return text;
}

TEST(ScoreTableReply, OnlyTwentyFiveWellFormedLinesMakeATable) {
  struct Case {
    const char* what;
    std::string body;
    bool ok;
  };
  // The cases with a bad line add it to 24 good ones, so the count of 25 is right and only the
  // line can be the cause. White space around the reply is ignored, so the error page is left with
  // one line in spite of its 25 line feeds.
  const std::vector<Case> cases = {
      {"25 lines", tableReply(25), true},
      {"25 lines in white space, with CR LF", "\n  " + crlf(tableReply(25)) + "\n\n", true},
      {"24 lines", tableReply(24), false},
      {"26 lines", tableReply(26), false},
      {"empty", "  \n ", false},
      {"a score that is not a number", "1,A,12x\n" + tableReply(24), false},
      {"a line without a score", "1,A\n" + tableReply(24), false},
      {"a score beyond an int", "1,A,99999999999\n" + tableReply(24), false},
      {"an HTML error page", std::string(25, '\n') + "<html>", false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(parseScoreTable(c.body, error).has_value(), c.ok) << c.what << ": " << error;
    // A refusal has to come with a reason, so an empty error text fails as well.
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
}

TEST(ScoreTableReply, NamesKeepTheirCommasAndLoseControlCharactersAndLength) {
  // The first comma ends the uid and the last one starts the score; what lies between is the name.
  // Of the terminal sequence only the escape character goes, and the printable "[2J" stays. Both
  // lines and the 23 others make 25. The scores run 150, 140, 2000, so the parser does not ask for
  // falling order.
  std::string body =
      "7,Smith, Jr.\x01\x1b[2J,150\n"
      "8," +
      std::string(60, 'x') + ",140\n" + tableReply(23);
  std::string error;
  const auto table = parseScoreTable(body, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ((*table)[0], (ScoreRow{"7", "Smith, Jr.[2J", "150"}));
  EXPECT_EQ((*table)[1][1], std::string(SCORE_NAME_CHARS, 'x'));
}

// The whole game with the score server's address set, its table screen open.
class HighScoresScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The routes are set before the server starts. They answer from the fixture's fields, so a
    // test can change `reply` or `stallTable` between two requests.
    server.routes().Get("/games/highscores/get-scores.php",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          ++tableRequests;
                          gameId = req.get_param_value("id");
                          if (stallTable) server.stall(20.0);
                          res.set_content(reply, "text/plain");
                        });
    server.routes().Post("/games/highscores/submit-score.php",
                         [this](const httplib::Request& req, httplib::Response& res) {
                           ++submits;
                           submitBody = req.body;
                           res.set_content("Score 1500 saved for Ann\n", "text/plain");
                         });
    server.start();
    game.engine().settings.setString("servers.highScores", server.url(""));
    // The key contains &, = and a space on purpose: unescaped, they would break up the form body
    // that the submit test compares.
    game.engine().settings.setString("highScores.secretKey", "k&y=1 2");
    // This matches the uid in row 3 of the default reply, which is how the screen knows the
    // player's own row.
    game.engine().store.setString("velUniqueUID", "4242");
    game.controller().ttBestScore = 1500;
    game.controller().playerNames[0] = "Ann";
    game.runFor(0.6);
  }

  velHighScoresScript& table() { return *game.find(kScreen)->getComponent<velHighScoresScript>(); }
  Node* panelPart(const std::string& name) { return game.find(std::string(kPanel) + "/" + name); }
  std::string text(const std::string& path) { return game.find(path)->getComponent<Label>()->text; }
  std::string rowPath(int i) { return std::string(kPanel) + "/ScrollArea/Contents/Row" + std::to_string(i); }

  void openScreen() {
    game.tap("Canvas/AllParent/MainMenu/Entries/HighScoresBtn");
    game.runFor(0.5);
  }
  // True once the loading mark is gone, for a table as well as for an error, so the tests check
  // separately which of the two is showing.
  bool tableShown() { return !panelPart("LoadingRound")->activeSelf(); }

  GameFixture game;
  std::string reply = tableReply(25, "4242", 3);
  bool stallTable = false;
  int tableRequests = 0;
  int submits = 0;
  std::string gameId;
  std::string submitBody;
  // Last, so it stops (and a stalled answer ends) before the fields its routes fill are gone.
  LoopbackServer server;
};

TEST_F(HighScoresScreen, ShowsTheTableWithThePlayersOwnRowMarked) {
  openScreen();
  // The reply comes over a real connection, so the test steps frames until it has arrived instead
  // of counting on a fixed time.
  ASSERT_TRUE(game.app.stepUntil([&] { return tableShown(); }));
  EXPECT_EQ(gameId, "34");
  EXPECT_TRUE(panelPart("ScrollArea")->activeSelf());
  EXPECT_FALSE(panelPart("ErrorText")->activeSelf());
  EXPECT_FALSE(panelPart("OutPlace")->activeSelf());
  // The first, a middle and the last row show the spacing of 82 downwards: row 4 is at -328 and
  // row 24 at -1968.
  for (int i : {0, 4, 24}) {
    EXPECT_EQ(text(rowPath(i) + "/Rank/Text"), std::to_string(i + 1));
    EXPECT_EQ(text(rowPath(i) + "/Name"), "Name " + std::to_string(i + 1));
    EXPECT_EQ(game.find(rowPath(i))->getComponent<RectTransform>()->anchoredPosition.y, -82.0f * i);
  }
  EXPECT_EQ(text(rowPath(24) + "/Score"), "1040");
  // Medals on the first three rows only; the other rows' names start at 102.
  EXPECT_TRUE(game.find(rowPath(2) + "/Medal"));
  EXPECT_FALSE(game.find(rowPath(3) + "/Medal"));
  EXPECT_EQ(game.find(rowPath(3) + "/Name")->getComponent<RectTransform>()->offsetMin().x, 102.0f);
  // Row 3 is this installation's: green, with the "you" label in it.
  EXPECT_EQ(game.find(rowPath(3))->getComponent<Image>()->color, glm::vec4(0, 1, 0, 120.0f / 255.0f));
  EXPECT_EQ(game.find(rowPath(2))->getComponent<Image>()->color, glm::vec4(0, 0, 0, 90.0f / 255.0f));
  EXPECT_TRUE(game.find(rowPath(3) + "/YouLabel"));
  // The last row's score, 2000 - 40 * 24, is what a new score has to beat.
  EXPECT_EQ(table().velHighScoresMinScoreVal, 1040);
}

TEST_F(HighScoresScreen, APlayerBelowTheTableSeesAnEstimatedRankUnderARaisedPanel) {
  // This table lacks uid 4242 and ends at 1040, so a best score of 1030 belongs below it.
  reply = tableReply(25);
  game.controller().ttBestScore = 1030;
  const glm::vec2 before = game.find(kPanel)->getComponent<RectTransform>()->offsetMin();
  openScreen();
  ASSERT_TRUE(game.app.stepUntil([&] { return tableShown(); }));
  EXPECT_TRUE(panelPart("OutPlace")->activeSelf());
  EXPECT_EQ(table().calculateOutPlaceRank(), "1257");
  EXPECT_EQ(text(std::string(kPanel) + "/OutPlace/Row/Rank/Text"), "1257");
  EXPECT_EQ(text(std::string(kPanel) + "/OutPlace/Row/Name"), "Ann");
  EXPECT_EQ(text(std::string(kPanel) + "/OutPlace/Row/Score"), "1030");
  // The panel's lower edge goes up by 82, the height of one row step, to make room for the
  // player's row beneath it.
  EXPECT_EQ(game.find(kPanel)->getComponent<RectTransform>()->offsetMin(), before + glm::vec2(0, 82));
}

TEST_F(HighScoresScreen, ABadReplyShowsTheErrorText) {
  openScreen();
  // The third reply has the right 25 lines, so it is refused for its score of "b" and not for its
  // length.
  for (const std::string& bad : {tableReply(24), tableReply(26), std::string("1,a,b\n") + tableReply(24)}) {
    reply = bad;
    // From the second round on tableShown() is already true, so the wait below relies on
    // getScores() putting the loading mark up again.
    table().getScores();
    ASSERT_TRUE(game.app.stepUntil([&] { return tableShown(); }));
    EXPECT_TRUE(panelPart("ErrorText")->activeSelf());
    EXPECT_FALSE(panelPart("ScrollArea")->activeSelf());
    EXPECT_TRUE(table().velHighScoresGetError);
  }
}

TEST_F(HighScoresScreen, SubmitsOnlyAScoreAboveTheLastRowWithTheFiveFieldsInOrder) {
  openScreen();
  ASSERT_TRUE(game.app.stepUntil([&] { return tableShown(); }));
  // Equal to the 25th row: not sent, only shown again.
  table().submitScore(1040, "Ann");
  // Time for a wrongly sent submit to reach the server before the count is looked at.
  game.runFor(0.3);
  EXPECT_EQ(submits, 0);

  game.tap(std::string(kScreen) + "/HighScoresParent/SubmitBtn");
  EXPECT_EQ(table().formText, "Please Wait...");
  // Both conditions are needed: the server counts the submit before its reply has come back and
  // replaced the waiting text.
  ASSERT_TRUE(game.app.stepUntil([&] { return submits == 1 && table().formText != "Please Wait..."; }));
  // In the key & becomes %26, = becomes %3D and the space becomes +, and the fields keep this
  // order.
  EXPECT_EQ(submitBody, "secretKey=k%26y%3D1+2&playerName=Ann&gameScore=1500&gameId=34&uid=4242");
  EXPECT_EQ(table().formText, "Score 1500 saved for Ann");
  // The table is fetched again after the submit.
  EXPECT_TRUE(game.app.stepUntil([&] { return tableRequests == 2 && tableShown(); }));
}

TEST_F(HighScoresScreen, WithoutAServerTheErrorShowsAtOnceSubmitIsNotOfferedAndNothingIsSent) {
  // Replaces the address from SetUp before the screen opens, as opening it would fetch the table.
  game.engine().settings.setString("servers.highScores", "");
  openScreen();
  EXPECT_TRUE(panelPart("ErrorText")->activeSelf());
  EXPECT_FALSE(game.find(std::string(kScreen) + "/HighScoresParent/SubmitBtn")->activeSelf());
  // Called directly because the button is hidden; the handler itself must refuse to send.
  game.controller().onClickSubmitScoreBtn();
  game.runFor(0.3);
  EXPECT_EQ(tableRequests + submits, 0);
  // The counters see only requests that arrive, so the client's own queue has to be empty too.
  EXPECT_EQ(game.engine().http.pending(), 0u);
}

TEST_F(HighScoresScreen, AServerThatHangsLeavesTheScreenUsable) {
  // Has to be set before the screen opens, so that the first fetch is the one held up for 20 s.
  stallTable = true;
  openScreen();
  const auto start = std::chrono::steady_clock::now();
  game.step(30);
  // Measured in real time: a fetch that blocked the frame loop would take far longer than 2 s for
  // these 30 frames.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(panelPart("LoadingRound")->activeSelf());
  game.pressBack();
  game.runFor(0.5);
  EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

TEST(HighScoresIdentifier, IsDrawnOnceAndKept) {
  GameFixture game;
  auto& table = *game.find(kScreen)->getComponent<velHighScoresScript>();
  // No identifier is put into the store here, unlike in the screen tests, so this init() has to
  // draw one and save it. An empty name becomes "Player".
  table.init(10, "");
  const std::string first = table.velUniqueUID;
  EXPECT_EQ(game.engine().store.getString("velUniqueUID"), first);
  EXPECT_LT(std::stoi(first), 9999999);
  EXPECT_EQ(table.playerNameString, "Player");
  // A second init() with another name must take the stored identifier and not draw again;
  // otherwise the player would lose the row held under the first one.
  table.init(10, "Bo");
  EXPECT_EQ(table.velUniqueUID, first);
}

}  // namespace
}  // namespace baize
