/*
 * Starts helper programs and the server as child processes and gives tests direct access to the
 * database the server writes to. Everything is launched through spawn() and reaped through
 * waitFor(), which turns the end of a process into a single number. A server is ready once its
 * port has been read from its standard output, while its errors go to a file that can be read at
 * any time. SQLite gets a new file for each database object, whereas PostgreSQL runs as one
 * cluster shared by the whole test process, whose tables are dropped for each new database.
 */
#include "server_harness.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace baize::server::test {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the strings of `args`, which must therefore stay alive and unchanged
// while the result is in use. The closing null is what execvp takes as the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

// Starts `args` with its output streams sent to `outFd` and `errFd`.
pid_t spawn(std::vector<std::string> args, int outFd, int errFd) {
  // Built before the fork, so that the child need not allocate: another thread of the parent could
  // have held the heap's lock at that moment.
  std::vector<char*> argv = argvOf(args);
  const pid_t pid = fork();
  if (pid == 0) {
    // The copies made by dup2 stay open across exec, while the originals, opened with O_CLOEXEC by
    // the callers, close by themselves.
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    execvp(argv[0], argv.data());
    // Reached only when exec failed. _exit leaves out the exit handlers and buffered output the
    // child inherited from the test program.
    _exit(127);
  }
  return pid;
}

// An exit with 3 gives 3, and a death by SIGKILL gives 128 + 9 = 137, as a shell would report it.
int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

// Waits up to `seconds` for `pid`; kills it when it is still running then. Returns its status.
int waitFor(pid_t pid, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (Clock::now() > until) {
      kill(pid, SIGKILL);
      // Collects the killed child so that no zombie remains. The -1 cannot be mistaken for a real
      // status, as those are 0 or more.
      waitpid(pid, &raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return statusOf(raw);
}

std::vector<std::string> serverCommand(const std::vector<std::string>& args) {
  // Port 0 lets the system pick a free port; ServerProcess learns which one from the server's
  // output.
  std::vector<std::string> command = {BAIZE_SERVER_BIN, "--listen", "127.0.0.1", "--port", "0"};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

// Runs a helper program to its end, its output kept in `log`; true when it succeeded.
bool runQuietly(const std::vector<std::string>& args, const fs::path& log) {
  // Appending keeps the output of earlier helper runs, so an error message built from the log
  // shows all of them.
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const pid_t pid = spawn(args, fd, fd);
  close(fd);
  return waitFor(pid, 60) == 0;
}

// ---- SQLite ----

class SqliteDatabase final : public Database {
 public:
  std::string location() const override { return "sqlite:" + file().string(); }

  std::vector<StoredScore> scores() override {
    std::vector<StoredScore> rows;
    // The columns are selected in the order of StoredScore's fields, which the initialiser below
    // relies on.
    query("SELECT game, uid, name, score FROM scores ORDER BY game, uid", [&](sqlite3_stmt* s) {
      rows.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                      reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), sqlite3_column_int64(s, 3)});
    });
    return rows;
  }

  std::vector<StoredRegistration> registrations() override {
    std::vector<StoredRegistration> rows;
    query("SELECT app_id, device_token, received_at FROM registrations", [&](sqlite3_stmt* s) {
      rows.push_back({sqlite3_column_int64(s, 0), reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                      sqlite3_column_int64(s, 2)});
    });
    return rows;
  }

  // Another program holding the write lock.
  void blockWrites() override {
    sqlite3_open(file().c_str(), &blocker_);
    // No busy timeout is set on this connection, so if another connection holds a lock in the way
    // this fails at once and throws instead of waiting.
    if (sqlite3_exec(blocker_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(blocker_));
    }
  }
  void allowWrites() override {
    sqlite3_exec(blocker_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker_);
    // Lets the destructor close it again without harm, since sqlite3_close does nothing for null.
    blocker_ = nullptr;
  }
  ~SqliteDatabase() override { sqlite3_close(blocker_); }

 private:
  fs::path file() const { return dir_ / "scores.db"; }

  template <typename Row>
  void query(const char* sql, Row row) {
    sqlite3* db = nullptr;
    // A read-only open never creates the file. If the server has not made it or its tables yet,
    // the prepare fails and the reason is thrown.
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      const std::string why = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error(why);
    }
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }

  TempDir dir_;
  sqlite3* blocker_ = nullptr;
};

// ---- PostgreSQL ----

// `name` on the PATH, else in the first of `folders` that has it.
std::optional<fs::path> findProgram(const std::string& name, std::vector<fs::path> folders = {}) {
  std::vector<fs::path> searched;
  std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
  for (std::string dir; std::getline(path, dir, ':');) {
    // An empty PATH entry would mean the current directory; it is left out.
    if (!dir.empty()) searched.emplace_back(dir);
  }
  searched.insert(searched.end(), folders.begin(), folders.end());
  for (const fs::path& folder : searched) {
    if (access((folder / name).c_str(), X_OK) == 0) return folder / name;
  }
  return std::nullopt;
}

// Debian's versioned folders of PostgreSQL's programs, newest first.
std::vector<fs::path> postgresFolders() {
  std::vector<fs::path> folders;
  std::error_code error;
  // With an error code passed in, a folder that does not exist gives an empty range instead of an
  // exception.
  for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
    folders.push_back(version.path() / "bin");
  }
  std::sort(folders.rbegin(), folders.rend());
  return folders;
}

// What this machine lacks to run a PostgreSQL server: the test is skipped, not failed.
struct Missing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A PostgreSQL server of the test's own, on a Unix socket in a temporary folder, run as a user that is
// not root (PostgreSQL refuses root).
class PostgresCluster {
 public:
  // The cluster, started on first use; null with `whyNot` when the machine lacks what it needs. A
  // cluster that fails to start is an error.
  static PostgresCluster* get(std::string& whyNot) {
    // Shared by all tests of the process, because setting up a cluster is slow; it is stopped when
    // the program exits. A reason for lacking one is kept as well, so the search is not repeated.
    // Other errors pass through and leave both unset, so the next call tries again.
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string missing;
    if (!cluster && missing.empty()) {
      try {
        cluster = std::make_unique<PostgresCluster>();
      } catch (const Missing& e) {
        missing = e.what();
      }
    }
    whyNot = missing;
    return cluster.get();
  }

  PostgresCluster() {
    const auto initdb = findProgram("initdb", postgresFolders());
    if (!initdb) throw Missing("PostgreSQL's initdb and pg_ctl are not installed");
    // Links are resolved so that the other tools are taken from the folder where initdb really
    // lives.
    bin_ = fs::canonical(*initdb).parent_path();
    if (access((bin_ / "pg_ctl").c_str(), X_OK) != 0) throw Missing("PostgreSQL's pg_ctl is not installed");
    if (geteuid() == 0) {
      const passwd* user = getpwnam("postgres");
      if (!user) user = getpwnam("nobody");
      if (!user) throw Missing("no user other than root to run PostgreSQL as");
      const auto runuser = findProgram("runuser", {"/usr/sbin", "/sbin"});
      if (!runuser) throw Missing("runuser is not installed, to run PostgreSQL as " + std::string(user->pw_name));
      // Put in front of each tool's command, giving for example "runuser -u postgres --
      // <bin>/initdb -D ...".
      asUser_ = {runuser->string(), "-u", user->pw_name, "--"};
      // mkdtemp made the folder accessible to root alone, so the other user could not create the
      // data folder in it.
      if (chown(dir_.path().c_str(), user->pw_uid, user->pw_gid) != 0) {
        throw std::runtime_error("cannot hand the PostgreSQL folder to " + std::string(user->pw_name));
      }
    }
    // The superuser name given here is the one url() and query() connect as; "trust" lets them do
    // so without a password.
    if (!tool({"initdb", "-D", data(), "-A", "trust", "-U", "baize", "--no-sync", "-E", "UTF8", "--locale=C"})) {
      throw std::runtime_error("initdb failed: " + readFile(log()));
    }
    if (!start()) throw std::runtime_error("PostgreSQL did not start: " + readFile(log()));
  }
  // An immediate stop skips the final checkpoint, as the data is about to be deleted. Waiting for
  // it matters: dir_ is removed right after this body.
  ~PostgresCluster() { tool({"pg_ctl", "-D", data(), "-m", "immediate", "-w", "stop"}); }

  bool start() {
    // The socket goes into the test's own folder and the empty listen_addresses turns TCP off, so
    // no port can clash with another server. The 30 seconds end before runQuietly's 60, which
    // leaves pg_ctl time to report a failure itself.
    return tool({"pg_ctl", "-D", data(), "-l", (dir_ / "server.log").string(), "-w", "-t", "30", "-o",
                 "-k " + dir_.path().string() + " -c listen_addresses= -c fsync=off", "start"});
  }
  // A fast stop disconnects the clients instead of waiting for them, and keeps the data for a
  // later start().
  bool stop() { return tool({"pg_ctl", "-D", data(), "-m", "fast", "-w", "stop"}); }

  std::string url() const { return "postgresql:///postgres?host=" + dir_.path().string() + "&user=baize"; }

  // Runs `sql` on the test's own connection; the rows' fields as text.
  std::vector<std::vector<std::string>> query(const std::string& sql) {
    PGconn* conn = PQconnectdb(("dbname=postgres user=baize host=" + dir_.path().string()).c_str());
    // Keeps notices, such as the one for dropping a table that does not exist, out of the test
    // output.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(conn, sql.c_str());
    // Covers a failed connection too: PQexec then returns null, whose status counts as a fatal
    // error.
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      // Copied before PQfinish frees the connection that owns the message.
      const std::string why = PQerrorMessage(conn);
      PQclear(result);
      PQfinish(conn);
      throw std::runtime_error(why);
    }
    std::vector<std::vector<std::string>> rows(PQntuples(result));
    for (int r = 0; r < PQntuples(result); ++r) {
      for (int c = 0; c < PQnfields(result); ++c) rows[r].push_back(PQgetvalue(result, r, c));
    }
    PQclear(result);
    PQfinish(conn);
    return rows;
  }

 private:
  std::string data() const { return (dir_ / "data").string(); }
  fs::path log() const { return dir_ / "tools.log"; }
  bool tool(std::vector<std::string> args) {
    // The program's name has to become a full path before the user prefix moves it away from index
    // 0.
    args[0] = (bin_ / args[0]).string();
    args.insert(args.begin(), asUser_.begin(), asUser_.end());
    return runQuietly(args, log());
  }

  TempDir dir_;
  fs::path bin_;
  std::vector<std::string> asUser_;
};

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(PostgresCluster& cluster) : cluster_(cluster) {
    // The cluster still holds the tables of the test before, so they are dropped here. For the
    // same reason only one PostgresDatabase can be in use at a time.
    cluster_.query("DROP TABLE IF EXISTS scores, registrations");
  }

  std::string location() const override { return cluster_.url(); }

  std::vector<StoredScore> scores() override {
    std::vector<StoredScore> rows;
    for (const auto& r : cluster_.query("SELECT game, uid, name, score FROM scores ORDER BY game, uid")) {
      rows.push_back({std::stoll(r[0]), std::stoll(r[1]), r[2], std::stoll(r[3])});
    }
    return rows;
  }

  std::vector<StoredRegistration> registrations() override {
    std::vector<StoredRegistration> rows;
    for (const auto& r : cluster_.query("SELECT app_id, device_token, received_at FROM registrations")) {
      rows.push_back({std::stoll(r[0]), r[1], std::stoll(r[2])});
    }
    return rows;
  }

  // The database server going away.
  void blockWrites() override {
    // This takes reading away as well: scores() throws until allowWrites(). A test must call that
    // before it ends, or the next database on the shared cluster cannot connect.
    if (!cluster_.stop()) throw std::runtime_error("PostgreSQL did not stop");
  }
  void allowWrites() override {
    if (!cluster_.start()) throw std::runtime_error("PostgreSQL did not start again");
  }

 private:
  PostgresCluster& cluster_;
};

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "baize-server-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so `pattern` holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// The temporary stream closes at the end of the statement, so the text is on file before the
// caller goes on.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return;
  const int err = open((logDir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_ = spawn(serverCommand(args), out[1], err);
  // With the parent's copy of the write end closed, a server that dies early shows up as end of
  // file in the loop below.
  close(out[1]);
  close(err);
  // The first line names the port; a server that cannot start ends instead.
  std::string line;
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos && Clock::now() < until) {
    pollfd ready{out[0], POLLIN, 0};
    // Waits at most 100 ms at a time, so the 20-second limit is still checked while the server is
    // silent.
    if (poll(&ready, 1, 100) <= 0) continue;
    char chunk[256];
    const ssize_t got = read(out[0], chunk, sizeof chunk);
    if (got <= 0) break;
    line.append(chunk, got);
  }
  close(out[0]);
  const std::string marker = "listening on http://127.0.0.1:";
  const std::size_t at = line.find(marker);
  if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + marker.size());
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0 && status_ < 0) stop(SIGTERM);
}

httplib::Client ServerProcess::client() const {
  httplib::Client client("127.0.0.1", port_);
  // The limits make a server that hangs fail the request instead of blocking the test.
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  return client;
}

std::string ServerProcess::log() const { return readFile(logDir_ / "stderr"); }

int ServerProcess::stop(int signal) {
  // Once a status of 0 or more is held, the process has been reaped and its pid may belong to
  // another one, so no signal is sent. A repeated call returns the same status.
  if (status_ >= 0 || pid_ <= 0) return status_;
  kill(pid_, signal);
  status_ = waitFor(pid_, 10);
  return status_;
}

Exit runToExit(const std::vector<std::string>& args) {
  TempDir dir;
  const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int err = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = spawn(serverCommand(args), out, err);
  close(out);
  close(err);
  Exit exit;
  exit.status = waitFor(pid, 10);
  // Read only after the process has ended, so the text is complete. The status is -1 if the server
  // was still running after 10 seconds.
  exit.errors = readFile(dir / "stderr");
  return exit;
}

std::unique_ptr<Database> makeDatabase(const std::string& kind, std::string& whyNot) {
  // Any other kind is taken as PostgreSQL, and `whyNot` is left untouched for SQLite.
  if (kind == "sqlite") return std::make_unique<SqliteDatabase>();
  PostgresCluster* cluster = PostgresCluster::get(whyNot);
  return cluster ? std::make_unique<PostgresDatabase>(*cluster) : nullptr;
}

std::vector<std::string> ServerFlags::args(const Database& db, const TempDir& dir) const {
  // The key file is written on each call, and `dir` must last until the server has read it.
  writeFile(dir / "key", key + "\n");
  return {"--db", db.location(), "--key-file", (dir / "key").string(), "--submit-limit", "0"};
}

}  // namespace baize::server::test
