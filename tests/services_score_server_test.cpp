// The game's high-score screen in a headless game against the real baize-server on a loopback port:
// the table the server keeps is the table the player sees, and the screen's submit reaches it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/label.h"
#include "server_harness.h"
#include "services/high_scores.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

using server::test::ServerProcess;
using server::test::TempDir;
using testing::GameFixture;

// A row's number is appended to this, as in "Row0". It is a plain char pointer, so joining it to a
// literal needs a std::string first.
constexpr const char* kRows = "Canvas/AllParent/HighScores/HighScoresParent/Panel/ScrollArea/Contents/Row";

TEST(HighScoresOnTheScoreServer, TheScreenShowsTheServersTableAndSubmitsToIt) {
  TempDir dir;
  // The file ends in a newline, yet requests carry "e2e-key" without one: the line end is not part
  // of the key.
  server::test::writeFile(dir / "key", "e2e-key\n");
  ServerProcess scoreServer(
      {"--db", "sqlite:" + (dir / "scores.db").string(), "--key-file", (dir / "key").string(), "--submit-limit", "0"});
  ASSERT_TRUE(scoreServer.started()) << scoreServer.log();
  // Another player is already in the table.
  auto client = scoreServer.client();
  // Cleo's score has to be stored before the game opens the screen, as that is when the table is
  // fetched.
  ASSERT_TRUE(client.Post(
      "/games/highscores/submit-score.php",
      httplib::Params{
          {"secretKey", "e2e-key"}, {"playerName", "Cleo"}, {"gameScore", "2000"}, {"gameId", "34"}, {"uid", "77"}}));

  GameFixture game;
  game.engine().settings.setString("servers.highScores", scoreServer.url());
  game.engine().settings.setString("highScores.secretKey", "e2e-key");
  // An id other than Cleo's 77, so the server sees two different players.
  game.engine().store.setString("velUniqueUID", "4242");
  // Below Cleo's 2000, so once submitted Ann belongs in the second line, which is row 1.
  game.controller().ttBestScore = 1500;
  game.controller().playerNames[0] = "Ann";
  game.runFor(0.6);
  auto& table = *game.find("Canvas/AllParent/HighScores")->getComponent<velHighScoresScript>();
  // Looks the label up again at each call, so a wait reads the row as it is in that frame.
  const auto name = [&](int row) {
    return game.find(kRows + std::to_string(row) + "/Name")->getComponent<Label>()->text;
  };
  const auto waitFor = [&](const std::function<bool()>& done) { return game.app.stepUntil(done, 10.0); };

  game.tap("Canvas/AllParent/MainMenu/Entries/HighScoresBtn");
  game.runFor(0.5);
  ASSERT_TRUE(waitFor([&] { return name(0) == "Cleo"; })) << scoreServer.log();
  EXPECT_FALSE(table.velHighScoresGetError);
  // Ann is not in the table yet, so her name turning up in row 1 later can only come from the
  // submit. Until then OutPlace is shown.
  EXPECT_EQ(name(1), "");
  EXPECT_TRUE(game.find("Canvas/AllParent/HighScores/HighScoresParent/Panel/OutPlace")->activeSelf());

  game.tap("Canvas/AllParent/HighScores/HighScoresParent/SubmitBtn");
  // The screen is not reopened: the submit itself has to bring the new table in.
  ASSERT_TRUE(waitFor([&] { return name(1) == "Ann"; })) << scoreServer.log();
  EXPECT_EQ(table.formText, "Score 1500 saved for Ann");
  EXPECT_TRUE(game.find(std::string(kRows) + "1/YouLabel"));
  EXPECT_FALSE(game.find("Canvas/AllParent/HighScores/HighScoresParent/Panel/OutPlace")->activeSelf());
}

}  // namespace
}  // namespace baize
