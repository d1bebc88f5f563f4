// The high-score table and its submit form on the running server: the 25-line reply, the best-score
// upsert, refused submits, stored names, the per-address limit and a database that stops taking writes.
#include "server_fixture.h"

namespace baize::server::test {
namespace {

// The reply lines for `scores` stored under uids 1, 2, ...: best first, then empty rows up to 25.
std::vector<std::string> expectedTable(std::vector<std::pair<std::int64_t, std::int64_t>> uidScores) {
  // std::sort leaves the order of equal scores open, so callers must pass distinct scores for the
  // expected lines to be definite.
  std::sort(uidScores.begin(), uidScores.end(), [](auto a, auto b) { return a.second > b.second; });
  std::vector<std::string> lines;
  for (const auto& [uid, score] : uidScores) {
    // Rows past the 25th are dropped here, and a short table is filled up below. Uid 1 with score
    // 371 gives the line "1,P1,371".
    if (lines.size() < 25)
      lines.push_back(std::to_string(uid) + std::string(",P") + std::to_string(uid) + "," + std::to_string(score));
  }
  while (lines.size() < 25) lines.push_back("0,,0");
  return lines;
}

TEST_P(ServerTest, TableHasTwentyFiveLinesBestFirstAtEveryCount) {
  start();
  std::vector<std::pair<std::int64_t, std::int64_t>> stored;
  // `stored` is kept from one count to the next, so a round submits only the missing rows: none,
  // 1, 24 and then 15. At 40 the fifteen lowest scores must stay out of the table.
  for (const int count : {0, 1, 25, 40}) {
    while (static_cast<int>(stored.size()) < count) {
      const std::int64_t uid = stored.size() + 1;
      // Uids 1, 2 and 3 get 371, 742 and 103, so the table has to put uid 2 before 1 before 3.
      const std::int64_t score = (uid * 37) % 101 * 10 + uid;  // distinct, not in uid order
      const auto res = submit(std::string("P") + std::to_string(uid), score, uid);
      ASSERT_TRUE(res && res->status == 200);
      stored.emplace_back(uid, score);
    }
    EXPECT_EQ(table(), expectedTable(stored)) << count << " scores stored";
  }
}

TEST_P(ServerTest, KeepsEachPlayersBestScoreAndLatestName) {
  // The second game must be listed here; the refusal test below gets 404 for game 35 without this
  // flag.
  start({"--games", "34,35"});
  struct Step {
    std::string name;
    std::int64_t score;
    std::string reply;
  };
  // These all go to uid 7 in turn. The name follows the latest submit even when the score does not
  // rise, and an equal score counts as not above the best: the second 150 is kept, not saved anew.
  const std::vector<Step> steps = {
      {"Ann", 100, "Score 100 saved for Ann\n"},
      {"Annie", 50, "Best score 100 kept for Annie; 50 is not above it\n"},
      {"Anna", 150, "New best 150 saved for Anna (was 100)\n"},
      {"Anna", 150, "Best score 150 kept for Anna; 150 is not above it\n"},
  };
  for (const Step& step : steps) {
    const auto res = submit(step.name, step.score, 7);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, step.reply);
  }
  ASSERT_TRUE(submit("Bo", 120, 8));
  // The same uid in another game has a best score and a name of its own, so 5 is stored there
  // although uid 7 holds 150 in game 34.
  ASSERT_TRUE(submit("Ann elsewhere", 5, 7, "35"));
  EXPECT_EQ(db_->scores(),
            (std::vector<StoredScore>{{34, 7, "Anna", 150}, {34, 8, "Bo", 120}, {35, 7, "Ann elsewhere", 5}}));
  EXPECT_EQ(table()[0], "7,Anna,150");
  EXPECT_EQ(table("35")[0], "7,Ann elsewhere,5");
}

TEST_P(ServerTest, RefusesBadSubmitsAndStoresNothing) {
  start();
  struct Case {
    const char* what;
    const char* field;                 // the field changed
    std::optional<std::string> value;  // its value, or absent
    int status;
  };
  // A missing or malformed field gives 400, a wrong key 403 and an unserved game 404. 2147483648
  // is one more than a signed 32-bit integer holds, and the twenty digits do not fit in 64 bits
  // either, so both ends of overflow are covered.
  const std::vector<Case> cases = {
      {"wrong key", "secretKey", "not-the-key-91", 403},
      {"key of another length", "secretKey", "test-key-8c1", 403},
      {"no key", "secretKey", std::nullopt, 400},
      {"no name", "playerName", std::nullopt, 400},
      {"no score", "gameScore", std::nullopt, 400},
      {"no game", "gameId", std::nullopt, 400},
      {"no uid", "uid", std::nullopt, 400},
      {"letters in the score", "gameScore", "12a", 400},
      {"negative score", "gameScore", "-5", 400},
      {"exponent", "gameScore", "1e3", 400},
      {"space before the score", "gameScore", " 5", 400},
      {"empty score", "gameScore", "", 400},
      {"score past the range", "gameScore", "2147483648", 400},
      {"twenty digits", "gameScore", "99999999999999999999", 400},
      {"uid of letters", "uid", "abc", 400},
      {"game of letters", "gameId", "x", 400},
      {"unknown game", "gameId", "35", 404},
  };
  for (const Case& c : cases) {
    httplib::Params form = scoreForm("Eve", 10, 3);
    // Params is a multimap: without the erase, emplace would add a second value beside the good
    // one instead of replacing it.
    form.erase(c.field);
    if (c.value) form.emplace(c.field, *c.value);
    const auto res = post(kSubmitPath, form);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
  }
  EXPECT_TRUE(db_->scores().empty());
  const std::string log = server_->log();
  // The log must tell where a wrong key came from, but hold neither the key that was tried nor the
  // real one.
  EXPECT_NE(log.find("wrong key from 127.0.0.1"), std::string::npos) << log;
  EXPECT_EQ(log.find("not-the-key"), std::string::npos) << log;
  EXPECT_EQ(log.find(setup_.key), std::string::npos) << log;
}

TEST_P(ServerTest, StoresNamesCutCleanAndLiteral) {
  start();
  struct Case {
    std::string given, stored;
  };
  std::string accents;
  // Thirty characters of two bytes each make 60 bytes. The stored 48 bytes are 24 characters, so
  // the length limit counts characters and never cuts one in half.
  for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";  // é
  // Commas and line breaks must go because they separate the fields and rows of the table reply.
  // Quotes and SQL text are stored as they came, only cut to 24 characters. A name with nothing
  // left becomes "Player". The split literals keep the letters e and f from being read as part of
  // the hex escapes before them.
  const std::vector<Case> cases = {
      {std::string(5000, 'x'), std::string(24, 'x')},
      {"Robert'); DROP TABLE scores;--", "Robert'); DROP TABLE sco"},
      {"' OR '1'='1", "' OR '1'='1"},
      {"a,b\nc\td\x01"
       "e\x7f"
       "f\r",
       "abcdef"},
      {",,,", "Player"},
      {"", "Player"},
      {"\xFF\xFEok\xC3", "ok"},
      {accents, accents.substr(0, 48)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Falling scores with rising uids keep the rows in the order of the cases, so index i can be
    // compared directly. Case 3 becomes uid 4 with score 997.
    const auto res = submit(cases[i].given, 1000 - static_cast<int>(i), static_cast<std::int64_t>(i) + 1);
    ASSERT_TRUE(res && res->status == 200) << i;
  }
  const std::vector<StoredScore> rows = db_->scores();
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(rows[i].name, cases[i].stored) << i;
  const std::vector<std::string> lines = table();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[3], "4,abcdef,997");
}

TEST_P(ServerTest, RefusesBodiesOverSixteenKibibytes) {
  start();
  httplib::Params form = scoreForm("Big", 10, 1);
  // This is 1,048,576 bytes for the name alone, against a limit of 16,384 for the body.
  form.find("playerName")->second = std::string(1 << 20, 'n');
  const auto res = post(kSubmitPath, form);
  // The server may also close the connection before reading it all.
  if (res) {
    EXPECT_EQ(res->status, 413);
  }
  EXPECT_TRUE(db_->scores().empty());
  // An ordinary submit afterwards shows that the refused body did not stop the server from
  // answering.
  const auto after = submit("Small", 10, 1);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

TEST_P(ServerTest, LimitsSubmitsPerAddress) {
  start({"--submit-limit", "3"});
  for (int i = 0; i < 3; ++i) {
    const auto res = submit("Quick", 10 + i, 1);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  // The refused 20 would beat the best of 10, 11 and 12, so the 12 found below shows that it was
  // not stored.
  const auto refused = submit("Quick", 20, 1);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 429);
  EXPECT_GE(std::stoi(refused->get_header_value("Retry-After")), 1);
  EXPECT_EQ(db_->scores().at(0).score, 12);
  EXPECT_EQ(table()[0], "1,Quick,12") << "reads are not limited";
}

TEST_P(ServerTest, FailingWriteAnswers503AndKeepsWhatWasStored) {
  start();
  ASSERT_EQ(submit("Kept", 50, 1)->status, 200);
  db_->blockWrites();
  const auto refused = submit("Lost", 60, 2);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  db_->allowWrites();
  EXPECT_EQ(db_->scores(), (std::vector<StoredScore>{{34, 1, "Kept", 50}}));
  // The same submit goes through once writes are allowed again, without a restart of the server.
  const auto again = submit("Lost", 60, 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  EXPECT_EQ(table()[0], "2,Lost,60");
  EXPECT_EQ(table()[1], "1,Kept,50");
  EXPECT_NE(server_->log().find("a score failed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerTest, ::testing::Values("sqlite", "postgresql"), nameOf);

}  // namespace
}  // namespace baize::server::test
