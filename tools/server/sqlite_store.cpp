// SQLite: one file in write-ahead-log mode. Reads run on a pool of connections at once; every write goes
// through one writer thread, which commits whatever has queued up in one transaction, synced to disk
// before any of it is answered.
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "score_store.h"

namespace baize::server {
namespace {

// How long a write waits for a lock held by another program before it fails.
constexpr int kBusyMs = 1000;
// How often committed writes are copied from the log into the database file.
constexpr std::chrono::milliseconds kCheckpointEvery{250};
// Pages in the log past which it is restarted (about 16 MB).
constexpr int kRestartFrames = 4000;
// Writes committed together at most.
constexpr std::size_t kBatch = 256;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& bind(int index, const std::string& value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Steps once: true while a row is there.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("the database failed: ") + sqlite3_errmsg(db_));
  }
  std::int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return chars ? std::string(chars, sqlite3_column_bytes(stmt_, column)) : std::string();
  }
  bool isNull(int column) { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  // Ready for the next use, also after a failure.
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when its use ends, however it ends.
struct Use {
  explicit Use(Statement& s) : statement(s) {}
  ~Use() { statement.reset(); }
  Statement* operator->() { return &statement; }
  Statement& statement;
};

class Connection {
 public:
  explicit Connection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("cannot open the database " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, kBusyMs);
  }
  ~Connection() {
    statements_.clear();
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string why = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw StoreError(why);
    }
  }
  // The statement for `sql`, prepared on first use and kept.
  Statement& statement(const char* sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) it = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    return *it->second;
  }
  bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements_;
};

constexpr const char* kTop =
    "SELECT uid, name, score FROM scores WHERE game = ?1 ORDER BY score DESC, achieved_ms, uid LIMIT ?2";
constexpr const char* kBest = "SELECT score FROM scores WHERE game = ?1 AND uid = ?2";
constexpr const char* kUpsert =
    "INSERT INTO scores (game, uid, name, score, achieved_ms) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT (game, uid) DO UPDATE SET name = excluded.name,"
    " achieved_ms = CASE WHEN excluded.score > scores.score THEN excluded.achieved_ms ELSE scores.achieved_ms END,"
    " score = CASE WHEN excluded.score > scores.score THEN excluded.score ELSE scores.score END"
    " RETURNING score";
constexpr const char* kRegister = "INSERT INTO registrations (app_id, device_token, received_at) VALUES (?1, ?2, ?3)";

class SqliteStore final : public ScoreStore {
 public:
  explicit SqliteStore(const std::string& path) : path_(path) {
    writer_ = std::make_unique<Connection>(path);
    try {
      writer_->exec("PRAGMA journal_mode = WAL");
      writer_->exec("PRAGMA synchronous = FULL");
      // Checkpoints run on a thread of their own, not inside a commit that requests wait for.
      writer_->exec("PRAGMA wal_autocheckpoint = 0");
      sqlite3_wal_hook(
          writer_->handle(),
          [](void* frames, sqlite3*, const char*, int logged) {
            *static_cast<int*>(frames) = logged;
            return SQLITE_OK;
          },
          &logFrames_);
      // Taking the write lock proves the file can be written, before any request counts on it.
      writer_->exec("BEGIN IMMEDIATE");
      for (const std::string& sql : kSchema) writer_->exec(sql);
      writer_->exec("COMMIT");
    } catch (const StoreError& e) {
      throw StoreError("cannot use the database " + path + ": " + e.what());
    }
    checkpointer_ = std::make_unique<Connection>(path);
    thread_ = std::thread([this] { writeLoop(); });
    checkpointThread_ = std::thread([this] { checkpointLoop(); });
  }

  ~SqliteStore() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    queued_.notify_all();
    stopped_.notify_all();
    thread_.join();
    checkpointThread_.join();
  }

  SubmitOutcome submitScore(std::int64_t game, std::int64_t uid, const std::string& name, std::int64_t score,
                            std::int64_t atMs) override {
    SubmitOutcome outcome;
    write([&](Connection& db) {
      Use best(db.statement(kBest));
      best->bind(1, game).bind(2, uid);
      outcome.previousBest = best->step() ? std::optional(best->integer(0)) : std::nullopt;
      Use upsert(db.statement(kUpsert));
      upsert->bind(1, game).bind(2, uid).bind(3, name).bind(4, score).bind(5, atMs);
      if (!upsert->step()) throw StoreError("the score was not stored");
      outcome.best = upsert->integer(0);
      while (upsert->step()) {
      }
    });
    return outcome;
  }

  std::vector<ScoreRow> topScores(std::int64_t game, int count) override {
    Reader reader(*this);
    Use top(reader->statement(kTop));
    top->bind(1, game).bind(2, std::int64_t{count});
    std::vector<ScoreRow> rows;
    while (top->step()) rows.push_back({top->integer(0), top->text(1), top->integer(2)});
    return rows;
  }

  void addRegistration(std::int64_t appId, const std::string& deviceToken, std::int64_t atSeconds) override {
    write([&](Connection& db) {
      Use insert(db.statement(kRegister));
      insert->bind(1, appId).bind(2, deviceToken).bind(3, atSeconds);
      insert->step();
    });
  }

 private:
  struct Job {
    std::function<void(Connection&)> apply;
    std::promise<void> done;
  };

  // A read connection for the life of one request.
  class Reader {
   public:
    explicit Reader(SqliteStore& store) : store_(store) {
      std::lock_guard lock(store_.readerMutex_);
      if (!store_.idleReaders_.empty()) {
        connection_ = std::move(store_.idleReaders_.back());
        store_.idleReaders_.pop_back();
      }
    }
    ~Reader() {
      if (!connection_) return;
      std::lock_guard lock(store_.readerMutex_);
      store_.idleReaders_.push_back(std::move(connection_));
    }
    Connection* operator->() {
      if (!connection_) connection_ = std::make_unique<Connection>(store_.path_);
      return connection_.get();
    }

   private:
    SqliteStore& store_;
    std::unique_ptr<Connection> connection_;
  };

  // Queues `apply` for the writer and waits until it is committed; throws StoreError when it was not.
  void write(std::function<void(Connection&)> apply) {
    Job job{std::move(apply), {}};
    std::future<void> done = job.done.get_future();
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(&job);
    }
    queued_.notify_one();
    done.get();
  }

  void writeLoop() {
    std::vector<Job*> batch;
    std::vector<std::exception_ptr> failures;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        while (!queue_.empty() && batch.size() < kBatch) {
          batch.push_back(queue_.front());
          queue_.pop_front();
        }
      }
      failures.assign(batch.size(), nullptr);
      commit(batch, failures);
      for (std::size_t i = 0; i < batch.size(); ++i) {
        if (failures[i]) {
          batch[i]->done.set_exception(failures[i]);
        } else {
          batch[i]->done.set_value();
        }
      }
      batch.clear();
      restartLongLog();
    }
  }

  // Copies committed writes from the log into the database file now and then, without holding up the
  // writer or the readers.
  void checkpointLoop() {
    std::unique_lock lock(mutex_);
    while (!stopped_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
      lock.unlock();
      sqlite3_wal_checkpoint_v2(checkpointer_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
  }

  // Under steady reads the log would never start over and would grow without end, each commit
  // lengthening the file. Once it is long, the writer restarts it between two batches (waiting for the
  // readers of that moment to finish); it is then written over from its beginning at the size it has.
  void restartLongLog() {
    if (logFrames_ < kRestartFrames) return;
    sqlite3_wal_checkpoint_v2(writer_->handle(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    logFrames_ = 0;
  }

  // Runs the jobs in one transaction. A job that fails on its own is undone alone; when the
  // transaction cannot begin or commit, every job of the batch fails.
  void commit(const std::vector<Job*>& batch, std::vector<std::exception_ptr>& failures) {
    const auto failAll = [&](const StoreError& e) {
      const auto failure = std::make_exception_ptr(e);
      for (auto& f : failures) f = failure;
    };
    try {
      writer_->exec("BEGIN IMMEDIATE");
    } catch (const StoreError& e) {
      failAll(StoreError(std::string("cannot write: ") + e.what()));
      return;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
      try {
        writer_->exec("SAVEPOINT job");
        batch[i]->apply(*writer_);
        writer_->exec("RELEASE job");
      } catch (const StoreError&) {
        failures[i] = std::current_exception();
        try {
          if (!writer_->inTransaction()) throw StoreError("the transaction was rolled back");
          writer_->exec("ROLLBACK TO job");
          writer_->exec("RELEASE job");
        } catch (const StoreError& e) {
          if (writer_->inTransaction()) sqlite3_exec(writer_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
          failAll(StoreError(std::string("cannot write: ") + e.what()));
          return;
        }
      }
    }
    try {
      writer_->exec("COMMIT");
    } catch (const StoreError& e) {
      if (writer_->inTransaction()) sqlite3_exec(writer_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      failAll(StoreError(std::string("cannot commit: ") + e.what()));
    }
  }

  const std::string path_;
  std::unique_ptr<Connection> writer_;
  std::mutex mutex_;
  std::condition_variable queued_;   // wakes the writer
  std::condition_variable stopped_;  // wakes the checkpoints to end
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::thread thread_;
  std::unique_ptr<Connection> checkpointer_;
  int logFrames_ = 0;  // pages in the log after the writer's last commit
  std::thread checkpointThread_;

  std::mutex readerMutex_;
  std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace

// Read connections are opened as requests need them, so `connections` sets no limit here.
std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, int /*connections*/) {
  return std::make_unique<SqliteStore>(path);
}

}  // namespace baize::server
