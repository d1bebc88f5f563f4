// Where the server keeps the high scores and registrations: SQLite (one file, the default) or
// PostgreSQL (one database shared by any number of servers). Both hold the same tables.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace baize::server {

// A storage request that did not succeed; nothing of it was stored.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScoreRow {
  std::int64_t uid = 0;
  std::string name;
  std::int64_t score = 0;
};

struct SubmitOutcome {
  std::optional<std::int64_t> previousBest;  // absent for a player's first score in the game
  std::int64_t best = 0;                     // the best score stored now
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Keeps one row per (game, uid): the better of `score` and the stored best, and always the latest
  // name. `atMs` (milliseconds since 1970) dates a new best; equal scores rank by it, earliest first.
  virtual SubmitOutcome submitScore(std::int64_t game, std::int64_t uid, const std::string& name, std::int64_t score,
                                    std::int64_t atMs) = 0;
  // The best `count` rows of `game`, best first.
  virtual std::vector<ScoreRow> topScores(std::int64_t game, int count) = 0;
  // Stores one registration with the time it arrived (seconds since 1970).
  virtual void addRegistration(std::int64_t appId, const std::string& deviceToken, std::int64_t atSeconds) = 0;
};

// The tables, created on first start; the same statements on both databases.
extern const std::vector<std::string> kSchema;

// Opens "sqlite:PATH" or "postgresql://..." (also "postgres://...") for up to `connections` requests at
// once, creating the tables and checking that it can write. Throws StoreError saying why not.
std::unique_ptr<ScoreStore> openStore(const std::string& location, int connections);

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, int connections);
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& url, int connections);

}  // namespace baize::server
