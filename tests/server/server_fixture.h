// A test of the running server, once on SQLite and once on PostgreSQL.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "server_harness.h"

namespace baize::server::test {

constexpr const char* kSubmitPath = "/games/highscores/submit-score.php";
constexpr const char* kTablePath = "/games/highscores/get-scores.php?id=";

// SetUp only makes the database. Each test calls start() itself, which lets it prepare the data or
// pass its own flags first.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string whyNot;
    db_ = makeDatabase(GetParam(), whyNot);
    if (!db_) GTEST_SKIP() << "no PostgreSQL server for this test: " << whyNot;
  }

  // Starts the server on the test's database; `extra` flags come last and win.
  void start(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = setup_.args(*db_, dir_);
    args.insert(args.end(), extra.begin(), extra.end());
    // On a second call the new server is up before the old one is stopped. A failed assertion
    // leaves only start(), not the test that called it.
    server_ = std::make_unique<ServerProcess>(args);
    ASSERT_TRUE(server_->started()) << server_->log();
  }

  // The five fields the game sends, in its order.
  httplib::Params scoreForm(const std::string& name, std::int64_t score, std::int64_t uid,
                            const std::string& game = "34") const {
    return {{"secretKey", setup_.key},
            {"playerName", name},
            {"gameScore", std::to_string(score)},
            {"gameId", game},
            {"uid", std::to_string(uid)}};
  }

  // Every call makes a new client, so no connection is carried over from one request to the next.
  httplib::Result post(const char* path, const httplib::Params& form) { return server_->client().Post(path, form); }

  httplib::Result submit(const std::string& name, std::int64_t score, std::int64_t uid,
                         const std::string& game = "34") {
    return post(kSubmitPath, scoreForm(name, score, uid, game));
  }

  // The table reply's lines.
  std::vector<std::string> table(const std::string& game = "34") {
    const auto res = server_->client().Get(kTablePath + game);
    // ASSERT cannot be used in a function that returns a value, so a failed request is reported
    // here and yields no lines.
    EXPECT_TRUE(res && res->status == 200) << (res ? res->body : httplib::to_string(res.error()));
    std::vector<std::string> lines;
    std::istringstream body(res ? res->body : "");
    for (std::string line; std::getline(body, line);) lines.push_back(line);
    return lines;
  }

  // Members are destroyed from the bottom up: the server is stopped first, then its database goes,
  // then the folder holding its key file.
  ServerFlags setup_;
  TempDir dir_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<ServerProcess> server_;
};

// Makes the test names end in the database kind instead of a number.
inline std::string nameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace baize::server::test
