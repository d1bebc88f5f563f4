// The key-value store on SQLite: a write-ahead log with full syncs, so a killed process loses at
// most the write in flight, and a busy timeout, so two game processes can share one file.
#include "platform/store/store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/app/log.h"

namespace baize {
namespace {

// Marks a file as this game's store ("BAZE"), so another program's database is never taken for one.
constexpr std::int32_t kApplicationId = 0x42415A45;
// How long a write waits for another process holding the file, milliseconds.
constexpr int kBusyTimeoutMs = 5000;
// The table of every store; salvage reads only a file whose table is exactly this.
constexpr const char* kTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool isNotAStore(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement and gives its first column of the first row as text (empty when none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

// `file` as an SQLite URI opened read-only; `immutable` also reads a file whose folder cannot be
// written (no lock or shared-memory file beside it).
std::string readOnlyUri(const std::filesystem::path& file, bool immutable) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

sqlite3* openForReading(const std::filesystem::path& file, bool immutable) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(readOnlyUri(file, immutable).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

// One value read out of a damaged file.
struct Store::Row {
  std::string key;
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string text;
};

Store::~Store() { close(); }

std::filesystem::path Store::defaultPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return std::filesystem::path(data) / "baize" / "baize.db";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "baize" / "baize.db";
}

bool Store::open(const std::filesystem::path& file) {
  close();
  movedAside_.clear();
  if (file.empty()) {
    openFile(":memory:");
    return isOpen();
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  Opened opened = openPatiently(file.string());
  if (opened == Opened::NotAStore) {
    // What can still be read is kept before the file goes aside, and copied into the fresh one.
    const std::vector<Row> rows = salvage(file);
    if (moveAside(file)) {
      opened = openPatiently(file.string());
      if (opened == Opened::Ok) restore(rows);
    }
  }
  if (opened == Opened::ReadOnly && openReadOnly(file)) {
    path_ = file;
    log::warning("store: " + file.string() +
                 " can only be read: the saved progress is shown, but nothing of this run can be saved");
    return true;
  }
  if (opened == Opened::Ok) {
    path_ = file;
    return true;
  }
  log::error("store: cannot use " + file.string() + "; keeping this run's saves in memory only");
  openFile(":memory:");
  return false;
}

Store::Opened Store::openPatiently(const std::string& target) {
  // Some locks taken while another process sets up or recovers the file are reported at once
  // rather than waited for; a few more tries get past them.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  Opened opened = openFile(target);
  while (opened == Opened::Busy && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    opened = openFile(target);
  }
  if (opened == Opened::Busy) log::error("store: " + target + " stays locked by another program");
  return opened == Opened::Busy ? Opened::Failed : opened;
}

Store::Opened Store::openFile(const std::string& target) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    const bool readOnly = (code & 0xff) == SQLITE_READONLY;
    if (!busy && !readOnly) log::error("store: " + target + ": " + sqlite3_errstr(code));
    sqlite3_close_v2(db);
    return busy ? Opened::Busy : readOnly ? Opened::ReadOnly : isNotAStore(code) ? Opened::NotAStore : Opened::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // A file the system lets us read but not write opens read-only.
  if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Look before changing anything: another program's database is left exactly as it was.
  // One statement, so the mark and the tables are read from the same moment of the file.
  auto foreign = [&](bool& result) {
    std::string marks;
    const int code = queryText(
        db, "SELECT (SELECT application_id FROM pragma_application_id) || ' ' || count(*) FROM sqlite_master", marks);
    const std::size_t space = marks.find(' ');
    const bool ours = std::atoi(marks.c_str()) == kApplicationId;
    result = !ours && space != std::string::npos && marks.substr(space + 1) != "0";
    return code;
  };
  bool notOurs = false;
  if ((rc = foreign(notOurs)) != SQLITE_OK) return fail(rc);
  auto refuse = [&](const std::string& why) {
    log::error("store: " + target + " " + why);
    sqlite3_close_v2(db);
    return Opened::NotAStore;
  };
  if (notOurs) return refuse("is a database of another program");
  std::string text;
  if ((rc = queryText(db, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc);
  if (text != "ok") return refuse("failed its integrity check");
  if ((rc = queryText(db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return fail(rc);
  if ((rc = queryText(db, "PRAGMA synchronous=FULL", text)) != SQLITE_OK) return fail(rc);

  // A new file gets our mark and table in one transaction, so a second process opening it at the
  // same moment sees either nothing or the finished store.
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = foreign(notOurs);
  if (rc != SQLITE_OK || notOurs) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc != SQLITE_OK ? fail(rc) : refuse("is a database of another program");
  }
  const std::string setup = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                            " COMMIT";
  rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(rc);
  }
  db_ = db;
  if (!prepareStatements()) {
    close();
    return Opened::Failed;
  }
  return Opened::Ok;
}

bool Store::openReadOnly(const std::filesystem::path& file) {
  for (const bool immutable : {false, true}) {
    sqlite3* db = openForReading(file, immutable);
    std::string count;
    if (db && queryText(db, "SELECT count(*) FROM kv", count) == SQLITE_OK) {
      db_ = db;
      readOnly_ = true;
      if (prepareStatements()) return true;
      close();
      return false;
    }
    sqlite3_close_v2(db);
  }
  log::error("store: cannot read " + file.string());
  return false;
}

std::vector<Store::Row> Store::salvage(const std::filesystem::path& file) {
  std::vector<Row> rows;
  sqlite3* db = openForReading(file, false);
  std::string table;
  if (!db || queryText(db, "SELECT sql FROM sqlite_master WHERE name = 'kv'", table) != SQLITE_OK || table != kTable) {
    sqlite3_close_v2(db);
    return rows;
  }
  // Row by row, first in key order until a damaged page ends the pass, then from the last key
  // backwards until the damage is met again: the rows on both sides of it are kept.
  const char* const passes[] = {"SELECT key, value FROM kv WHERE ?1 IS NULL OR key > ?1 ORDER BY key",
                                "SELECT key, value FROM kv WHERE ?1 IS NULL OR key > ?1 ORDER BY key DESC"};
  sqlite3_stmt* next = nullptr;
  for (const char* pass : passes) {
    if (sqlite3_prepare_v2(db, pass, -1, &next, nullptr) != SQLITE_OK) break;
    if (!rows.empty()) sqlite3_bind_text(next, 1, rows.back().key.c_str(), -1, SQLITE_TRANSIENT);
    const std::size_t before = rows.size();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(next)) == SQLITE_ROW) {
      if (sqlite3_column_type(next, 0) != SQLITE_TEXT) continue;
      Row row;
      row.key = reinterpret_cast<const char*>(sqlite3_column_text(next, 0));
      row.type = sqlite3_column_type(next, 1);
      if (row.type == SQLITE_INTEGER) row.integer = sqlite3_column_int64(next, 1);
      if (row.type == SQLITE_FLOAT) row.real = sqlite3_column_double(next, 1);
      if (row.type == SQLITE_TEXT) {
        row.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(next, 1)),
                        static_cast<std::size_t>(sqlite3_column_bytes(next, 1)));
      }
      if (row.type == SQLITE_INTEGER || row.type == SQLITE_FLOAT || row.type == SQLITE_TEXT) rows.push_back(row);
    }
    sqlite3_finalize(next);
    next = nullptr;
    // The first pass read everything: there is no damage to go round.
    if (rc == SQLITE_DONE && before == 0) break;
  }
  sqlite3_finalize(next);
  sqlite3_close_v2(db);
  return rows;
}

void Store::restore(const std::vector<Row>& rows) {
  if (rows.empty()) return;
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  for (const Row& row : rows) {
    if (row.type == SQLITE_INTEGER) sqlite3_bind_int64(set_, 2, row.integer);
    if (row.type == SQLITE_FLOAT) sqlite3_bind_double(set_, 2, row.real);
    if (row.type == SQLITE_TEXT)
      sqlite3_bind_text(set_, 2, row.text.data(), static_cast<int>(row.text.size()), SQLITE_TRANSIENT);
    write(set_, row.key, "restore");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    log::warning("store: copied " + std::to_string(rows.size()) + " saved values out of the damaged file");
  } else {
    report("restore", "the saved values");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

bool Store::moveAside(const std::filesystem::path& file) {
  std::filesystem::path target = file;
  target += ".unreadable-" + timestamp();
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = file;
    target += ".unreadable-" + timestamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    log::error("store: cannot move " + file.string() + " aside: " + ec.message());
    return false;
  }
  // The journal files belong to the old file; they go with it, never onto the fresh store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = file;
    side += suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::path sideTarget = target;
    sideTarget += suffix;
    std::filesystem::rename(side, sideTarget, ec);
  }
  movedAside_ = target;
  log::warning("store: " + file.string() + " is not a valid save file; moved it to " + target.string() +
               " and started a fresh one");
  return true;
}

bool Store::prepareStatements() {
  struct Item {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Item items[] = {
      {&get_, "SELECT value FROM kv WHERE key = ?1"},
      {&set_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
      // Added in place, so two games sharing the file both count.
      {&add_,
       "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = max(-2147483648, "
       "min(2147483647, iif(typeof(value) = 'integer', value, 0) + excluded.value)) RETURNING value"},
  };
  for (const Item& item : items) {
    if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.statement, nullptr) != SQLITE_OK) {
      log::error(std::string("store: cannot prepare a statement: ") + sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

void Store::finalizeStatements() {
  for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &deleteAll_, &add_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

void Store::close() {
  if (!db_) return;
  finalizeStatements();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  readOnly_ = false;
  path_.clear();
}

void Store::report(const char* what, std::string_view key) const {
  log::error(std::string("store: cannot ") + what + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* Store::lookup(std::string_view key) const {
  if (!db_) return nullptr;
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return get_;
  if (rc != SQLITE_DONE) report("read", key);
  sqlite3_reset(get_);
  return nullptr;
}

int Store::getInt(std::string_view key, int fallback) const {
  sqlite3_stmt* row = lookup(key);
  if (!row) return fallback;
  int value = fallback;
  if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
    const sqlite3_int64 wide = sqlite3_column_int64(row, 0);
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
      value = static_cast<int>(wide);
    }
  }
  sqlite3_reset(row);
  return value;
}

float Store::getFloat(std::string_view key, float fallback) const {
  sqlite3_stmt* row = lookup(key);
  if (!row) return fallback;
  const int type = sqlite3_column_type(row, 0);
  const float value =
      type == SQLITE_FLOAT || type == SQLITE_INTEGER ? static_cast<float>(sqlite3_column_double(row, 0)) : fallback;
  sqlite3_reset(row);
  return value;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  sqlite3_stmt* row = lookup(key);
  if (!row) return std::string(fallback);
  std::string value(fallback);
  if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  }
  sqlite3_reset(row);
  return value;
}

bool Store::has(std::string_view key) const {
  sqlite3_stmt* row = lookup(key);
  if (!row) return false;
  sqlite3_reset(row);
  return true;
}

bool Store::write(sqlite3_stmt* statement, std::string_view key, const char* what) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  report(what, key);
  return false;
}

bool Store::setInt(std::string_view key, int value) {
  if (!writable()) return false;
  sqlite3_bind_int(set_, 2, value);
  return write(set_, key, "write");
}

bool Store::setFloat(std::string_view key, float value) {
  if (!writable()) return false;
  sqlite3_bind_double(set_, 2, value);
  return write(set_, key, "write");
}

bool Store::setString(std::string_view key, std::string_view value) {
  if (!writable()) return false;
  sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return write(set_, key, "write");
}

std::optional<int> Store::addInt(std::string_view key, int delta) {
  if (!writable()) return std::nullopt;
  sqlite3_bind_text(add_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(add_, 2, delta);
  std::optional<int> sum;
  int rc = sqlite3_step(add_);
  if (rc == SQLITE_ROW) {
    sum = sqlite3_column_int(add_, 0);
    rc = sqlite3_step(add_);
  }
  sqlite3_reset(add_);
  sqlite3_clear_bindings(add_);
  if (rc == SQLITE_DONE && sum) return sum;
  report("add to", key);
  return std::nullopt;
}

bool Store::deleteKey(std::string_view key) {
  if (!writable()) return false;
  return write(delete_, key, "delete");
}

bool Store::deleteAll() {
  if (!writable()) return false;
  const int rc = sqlite3_step(deleteAll_);
  sqlite3_reset(deleteAll_);
  if (rc == SQLITE_DONE) return true;
  report("delete", "every key");
  return false;
}

bool Store::flush() {
  if (!writable()) return false;
  std::string text;
  const int rc = queryText(db_, "PRAGMA wal_checkpoint(PASSIVE)", text);
  if (rc != SQLITE_OK) log::error(std::string("store: cannot flush: ") + sqlite3_errmsg(db_));
  return rc == SQLITE_OK;
}

}  // namespace baize
