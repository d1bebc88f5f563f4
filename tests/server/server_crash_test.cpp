// The server killed outright in the middle of a stream of submits, again and again: after each restart
// every submit it acknowledged is stored, and the database file is sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "server_harness.h"

namespace baize::server::test {
namespace {

constexpr int kKills = 20;
constexpr int kClients = 4;

// Gives "ok" for a sound file. SQLite reports each problem as a row of its own, and a file that
// cannot be opened yields no rows, so both cases compare unequal to "ok".
std::string integrityOf(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  std::string verdict;
  while (sqlite3_step(check) == SQLITE_ROW) verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  sqlite3_close(db);
  return verdict;
}

TEST(ServerCrash, EveryAcknowledgedSubmitSurvivesSigkill) {
  std::string whyNot;
  const auto db = makeDatabase("sqlite", whyNot);
  TempDir dir;
  const ServerFlags setup;
  const std::vector<std::string> args = setup.args(*db, dir);
  const std::string file = db->location().substr(std::string("sqlite:").size());

  // Per uid, the best score the server said it stored.
  std::map<std::int64_t, std::int64_t> acknowledged;
  // Used on the main thread only, for the client seeds and the kill delays; each client then draws
  // from a generator of its own.
  std::mt19937 random(18);
  for (int kill = 0; kill < kKills; ++kill) {
    ServerProcess server(args);
    ASSERT_TRUE(server.started()) << server.log();
    std::atomic<bool> killed = false;
    std::atomic<int> answered = 0;
    // One map per client, so the threads write without a lock; they are read only after the joins.
    std::vector<std::map<std::int64_t, std::int64_t>> acked(kClients);
    std::vector<std::thread> clients;
    clients.reserve(kClients);
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c, seed = random()] {
        std::mt19937 draw(seed);
        httplib::Client client = server.client();
        for (int i = 0; !killed; ++i) {
          // Clients have separate uid ranges, so no two of them compete for a row: client 2 draws
          // from 2000 to 2049.
          const std::int64_t uid = std::int64_t{c} * 1000 + draw() % 50;
          // Scores rise within a client, so the latest acknowledged one is also its best. Round 3
          // starts at 30000, above round 2 as long as a client makes fewer than 10000 submits a
          // round.
          const std::int64_t score = kill * 10000 + i;
          std::string name = "K";
          name += std::to_string(uid);
          const auto res =
              client.Post("/games/highscores/submit-score.php", httplib::Params{{"secretKey", setup.key},
                                                                                {"playerName", name},
                                                                                {"gameScore", std::to_string(score)},
                                                                                {"gameId", "34"},
                                                                                {"uid", std::to_string(uid)}});
          if (res && res->status == 200) {
            acked[c][uid] = score;
            ++answered;
          }
        }
      });
    }
    // Killed once the stream flows, at a moment of its own each time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answered < 20 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
    // 137 shows that the signal ended the server, not an earlier exit. The check must not return
    // from the test, because destroying unjoined threads would terminate the whole process.
    EXPECT_EQ(server.stop(SIGKILL), 128 + SIGKILL);
    // Set only after the server is gone, so the clients are still submitting at the moment of the
    // kill.
    killed = true;
    for (auto& client : clients) client.join();
    for (const auto& mine : acked) {
      for (const auto& [uid, score] : mine) acknowledged[uid] = std::max(acknowledged[uid], score);
    }

    ASSERT_EQ(integrityOf(file), "ok") << "after kill " << kill;
    std::map<std::int64_t, std::int64_t> stored;
    for (const StoredScore& row : db->scores()) stored[row.uid] = row.score;
    for (const auto& [uid, score] : acknowledged) {
      // At least, not equal: a submit may have been stored just before the kill without its answer
      // reaching the client. A missing row reads as 0.
      ASSERT_GE(stored[uid], score) << "uid " << uid << " after kill " << kill;
    }
  }
  EXPECT_GT(acknowledged.size(), 50u) << "the stream of submits was too thin to test anything";
}

}  // namespace
}  // namespace baize::server::test
