// Runs the real baize-server on a free loopback port against a database of the test's own, and reads
// that database behind the server's back.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace baize::server::test {

// A folder removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& text);
std::string readFile(const std::filesystem::path& path);

// The server program, started with `args` after the listening flags. Lives until stopped or destroyed.
class ServerProcess {
 public:
  // Starts the server on 127.0.0.1 at a free port and waits until it listens; `started()` tells.
  explicit ServerProcess(const std::vector<std::string>& args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  httplib::Client client() const;
  // What the server wrote to its error stream so far.
  std::string log() const;
  // Sends `signal` and waits for the end; returns the exit status (128 + signal when killed).
  int stop(int signal);

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
  TempDir logDir_;
};

// Runs the server with `args` until it exits by itself (at most a few seconds); its status and errors.
struct Exit {
  int status = -1;
  std::string errors;
};
Exit runToExit(const std::vector<std::string>& args);

struct StoredScore {
  std::int64_t game, uid;
  std::string name;
  std::int64_t score;
  bool operator==(const StoredScore&) const = default;
};
struct StoredRegistration {
  std::int64_t appId;
  std::string deviceToken;
  std::int64_t receivedAt;
};

// A fresh, empty database for one test, on one of the two kinds the server keeps its tables in.
class Database {
 public:
  virtual ~Database() = default;
  // The --db value.
  virtual std::string location() const = 0;
  // Every stored score, by game and uid.
  virtual std::vector<StoredScore> scores() = 0;
  virtual std::vector<StoredRegistration> registrations() = 0;
  // Makes the server's writes fail until `allowWrites`.
  virtual void blockWrites() = 0;
  virtual void allowWrites() = 0;
};

// "sqlite" or "postgresql". A PostgreSQL database needs a server of its own: when the machine lacks
// the programs, this returns null and says why in `whyNot`; a server that fails to start throws.
std::unique_ptr<Database> makeDatabase(const std::string& kind, std::string& whyNot);

// The server's flags for a test: listening flags aside, the database, a key file and no write limit.
struct ServerFlags {
  std::string key = "test-key-8c1f";
  std::vector<std::string> args(const Database& db, const TempDir& dir) const;
};

}  // namespace baize::server::test
