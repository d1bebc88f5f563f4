// PostgreSQL through libpq: a pool of connections, one per request in flight, each with the server's
// statements prepared. A connection that broke (the database restarted) is opened again before its
// next use; reads and score writes, which are safe to repeat, are tried once more on a fresh one.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "score_store.h"

namespace baize::server {
namespace {

// PostgreSQL's type numbers for the parameters, passed to PQprepare so the database need not infer
// them. The values themselves still travel as text.
constexpr unsigned kInt8 = 20;
constexpr unsigned kText = 25;

// One statement and its parameter types, in the order $1, $2 and so on. A new one must also join
// the list in Connection::ready(), or PQexecPrepared will not find its name.
struct Prepared {
  const char* name;
  const char* sql;
  std::vector<unsigned> types;
};

// Equal scores rank by the earlier time and then the smaller uid, so the order is the same on each
// read.
const Prepared kTop{"top",
                    "SELECT uid, name, score FROM scores WHERE game = $1"
                    " ORDER BY score DESC, achieved_ms, uid LIMIT $2",
                    {kInt8, kInt8}};
// The name is replaced on each submit, but score and time change only for a strictly higher score.
// Both CASEs compare with the old row, so their order does not matter. "prior" reads the table as
// it was before the insert: with 500 stored, submitting 700 returns (700, 500) and submitting 300
// returns (500, 500). A first submit returns null in the second column.
const Prepared kUpsert{"upsert",
                       "WITH prior AS (SELECT score FROM scores WHERE game = $1 AND uid = $2)"
                       " INSERT INTO scores (game, uid, name, score, achieved_ms) VALUES ($1, $2, $3, $4, $5)"
                       " ON CONFLICT (game, uid) DO UPDATE SET name = excluded.name,"
                       " achieved_ms = CASE WHEN excluded.score > scores.score"
                       " THEN excluded.achieved_ms ELSE scores.achieved_ms END,"
                       " score = CASE WHEN excluded.score > scores.score THEN excluded.score ELSE scores.score END"
                       " RETURNING score, (SELECT score FROM prior)",
                       {kInt8, kInt8, kText, kInt8, kInt8}};
const Prepared kRegister{"register",
                         "INSERT INTO registrations (app_id, device_token, received_at) VALUES ($1, $2, $3)",
                         {kInt8, kText, kInt8}};

// The error text libpq gives, on one line.
std::string oneLine(const char* text) {
  // Trailing newlines go first, so that only those inside the message turn into spaces. A null
  // text gives an empty line.
  std::string line = text ? text : "";
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// Owns one PGresult and clears it once. A moved-from Result holds null, which PQclear accepts.
class Result {
 public:
  explicit Result(PGresult* result) : result_(result) {}
  ~Result() { PQclear(result_); }
  Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  int rows() const { return PQntuples(result_); }
  bool isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
  std::string text(int row, int column) const { return PQgetvalue(result_, row, column); }
  // A null column reads as empty text, on which std::stoll throws, so test isNull() first where
  // null can occur.
  std::int64_t integer(int row, int column) const { return std::stoll(PQgetvalue(result_, row, column)); }

 private:
  PGresult* result_;
};

// One database session with its prepared statements. It has no lock of its own; the store's Lease
// gives it to one request at a time.
class Connection {
 public:
  explicit Connection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    // libpq returns null only when it cannot allocate the object. Other failures come back as an
    // object with a bad status, handled below.
    if (!conn_) throw StoreError("cannot open the database: out of memory");
    // The tables' "already exists" notices are not the operator's business.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
      // Copied before PQfinish, which frees the message. The destructor does not run when the
      // constructor throws, so the connection is closed here.
      const std::string why = oneLine(PQerrorMessage(conn_));
      PQfinish(conn_);
      throw StoreError("cannot open the database: " + why);
    }
  }
  ~Connection() { PQfinish(conn_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool broken() const { return PQstatus(conn_) != CONNECTION_OK; }

  void exec(const std::string& sql) { check(PQexec(conn_, sql.c_str()), sql.c_str()); }

  // Runs a prepared statement with `values` as text parameters.
  Result run(const Prepared& statement, const std::vector<std::string>& values) {
    ready();
    // These pointers borrow from `values`, which outlives the blocking call below.
    std::vector<const char*> params;
    params.reserve(values.size());
    for (const std::string& value : values) params.push_back(value.c_str());
    return check(
        PQexecPrepared(conn_, statement.name, static_cast<int>(params.size()), params.data(), nullptr, nullptr, 0),
        statement.name);
  }

 private:
  // Opens the connection again if it broke, and prepares the statements on a new one.
  void ready() {
    // PQstatus reports only what libpq has already noticed. A connection lost while idle still
    // looks good here and fails in the statement itself, which is why PostgresStore::run has a
    // second try.
    if (broken()) {
      PQreset(conn_);
      // Prepared statements belong to the session, so the new one starts with none.
      prepared_ = false;
      if (broken()) throw StoreError("cannot reach the database: " + oneLine(PQerrorMessage(conn_)));
    }
    if (prepared_) return;
    for (const Prepared* p : {&kTop, &kUpsert, &kRegister}) {
      const std::vector<Oid> types(p->types.begin(), p->types.end());
      check(PQprepare(conn_, p->name, p->sql, static_cast<int>(types.size()), types.data()), p->name);
    }
    prepared_ = true;
  }

  Result check(PGresult* raw, const char* what) {
    // Takes ownership before the status test, so the result is cleared when this throws too.
    Result result(raw);
    const ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw StoreError(std::string(what) + " failed: " + oneLine(PQerrorMessage(conn_)));
    }
    return result;
  }

  PGconn* conn_;
  bool prepared_ = false;
};

// A pool that grows on demand. opened_ counts idle and leased connections together and stays
// within capacity_; once requests run, mutex_ guards both it and idle_.
class PostgresStore final : public ScoreStore {
 public:
  PostgresStore(const std::string& url, int connections) : url_(url), capacity_(std::max(1, connections)) {
    auto first = std::make_unique<Connection>(url);
    try {
      // One server at a time creates the tables, so several starting together do not collide.
      first->exec("BEGIN");
      // The lock lasts until the transaction ends. If a statement throws, `first` is destroyed,
      // its session closes and the database rolls back.
      first->exec("SELECT pg_advisory_xact_lock(8390)");
      for (const std::string& sql : kSchema) first->exec(sql);
      first->exec("COMMIT");
    } catch (const StoreError& e) {
      throw StoreError(std::string("cannot use the database: ") + e.what());
    }
    idle_.push_back(std::move(first));
    opened_ = 1;
  }

  SubmitOutcome submitScore(std::int64_t game, std::int64_t uid, const std::string& name, std::int64_t score,
                            std::int64_t atMs) override {
    const Result result = run(
        kUpsert, {std::to_string(game), std::to_string(uid), name, std::to_string(score), std::to_string(atMs)}, true);
    if (result.rows() != 1) throw StoreError("the score was not stored");
    SubmitOutcome outcome;
    outcome.best = result.integer(0, 0);
    // Null means the player had no score in this game, and previousBest keeps its initial state.
    if (!result.isNull(0, 1)) outcome.previousBest = result.integer(0, 1);
    return outcome;
  }

  std::vector<ScoreRow> topScores(std::int64_t game, int count) override {
    const Result result = run(kTop, {std::to_string(game), std::to_string(count)}, true);
    std::vector<ScoreRow> rows;
    rows.reserve(static_cast<std::size_t>(result.rows()));
    for (int i = 0; i < result.rows(); ++i) {
      rows.push_back({result.integer(i, 0), result.text(i, 1), result.integer(i, 2)});
    }
    return rows;
  }

  void addRegistration(std::int64_t appId, const std::string& deviceToken, std::int64_t atSeconds) override {
    // Not repeatable: a connection can break after the insert took effect but before the answer
    // arrived, and a second try could then store the registration twice.
    run(kRegister, {std::to_string(appId), deviceToken, std::to_string(atSeconds)}, false);
  }

 private:
  Result run(const Prepared& statement, const std::vector<std::string>& values, bool repeatable) {
    Lease lease(*this);
    try {
      return lease->run(statement, values);
    } catch (const StoreError&) {
      // Only a broken connection earns a second try; an error from the statement itself would just
      // come again. The second run() reconnects through ready(), and its own failure goes to the
      // caller.
      if (!repeatable || !lease->broken()) throw;
    }
    return lease->run(statement, values);
  }

  // A connection for the life of one request; waits when all of them are in use.
  class Lease {
   public:
    explicit Lease(PostgresStore& store) : store_(store) {
      std::unique_lock lock(store_.mutex_);
      store_.released_.wait(lock, [&] { return !store_.idle_.empty() || store_.opened_ < store_.capacity_; });
      if (!store_.idle_.empty()) {
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
        return;
      }
      // The place is counted before unlocking, so others cannot exceed the capacity while this
      // thread connects. Connecting is slow and happens outside the lock, so leases can still be
      // returned meanwhile.
      ++store_.opened_;
      lock.unlock();
      try {
        connection_ = std::make_unique<Connection>(store_.url_);
      } catch (...) {
        lock.lock();
        // The destructor will not run after this throw, so the place is given back here and one
        // waiter is woken to use it.
        --store_.opened_;
        store_.released_.notify_one();
        throw;
      }
    }
    ~Lease() {
      {
        std::lock_guard lock(store_.mutex_);
        // Broken connections return to the pool as well and are reopened by ready() on their next
        // use.
        store_.idle_.push_back(std::move(connection_));
      }
      store_.released_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() { return connection_.get(); }

   private:
    PostgresStore& store_;
    std::unique_ptr<Connection> connection_;
  };

  const std::string url_;
  const int capacity_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int opened_ = 0;
};

}  // namespace

// Opens one connection and creates the tables at once, so an unusable database throws StoreError
// here rather than at the first request. The others open as requests need them, up to
// `connections`.
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& url, int connections) {
  return std::make_unique<PostgresStore>(url, connections);
}

}  // namespace baize::server
