/*
 * Holds the table definitions and picks the database by the prefix of the location, leaving the
 * rest to that database's opener.
 */
#include "score_store.h"

namespace baize::server {

// Run at every start, so each statement must do nothing when its object exists. The SQLite
// upsert's conflict clause on (game, uid) depends on this primary key.
const std::vector<std::string> kSchema = {
    "CREATE TABLE IF NOT EXISTS scores ("
    " game BIGINT NOT NULL, uid BIGINT NOT NULL, name TEXT NOT NULL, score BIGINT NOT NULL,"
    " achieved_ms BIGINT NOT NULL, PRIMARY KEY (game, uid))",
    // The table read walks this index and stops after its rows.
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (game, score DESC, achieved_ms, uid)",
    "CREATE TABLE IF NOT EXISTS registrations ("
    " app_id BIGINT NOT NULL, device_token TEXT NOT NULL, received_at BIGINT NOT NULL)",
};

std::unique_ptr<ScoreStore> openStore(const std::string& location, int connections) {
  const std::string sqlite = "sqlite:";
  if (location.starts_with(sqlite)) {
    const std::string path = location.substr(sqlite.size());
    if (path.empty()) throw StoreError("no file named in " + location);
    return openSqliteStore(path, connections);
  }
  // Unlike the SQLite path, which loses its prefix, the URL is passed on whole.
  if (location.starts_with("postgresql://") || location.starts_with("postgres://")) {
    return openPostgresStore(location, connections);
  }
  throw StoreError("the database must be given as sqlite:PATH or postgresql://...");
}

}  // namespace baize::server
