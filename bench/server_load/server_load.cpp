// Load on a running baize-server: N clients at once, each submitting scores and reading its table over
// one kept-alive connection. Prints requests per second and latency, then checks that every submit the
// server acknowledged is stored (each client has a game of its own, small enough that its whole table
// shows every row).
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Client c plays game kFirstGame + c. The server's --games range and both request paths are built
// from this number, so they have to change together.
constexpr int kFirstGame = 1000;
// Uids are index * 100 + 1 plus a draw below this count, so client 3 uses 301 to 325. Above 100
// the ranges of neighbouring clients would overlap.
constexpr int kPlayersPerClient = 25;
constexpr const char* kKey = "load-key";

struct Flags {
  std::string server;
  std::string db;
  int clients = 64;
  int submits = 20000;
  int reads = 80000;
};

// One client's record of what it sent and what the server acknowledged, per uid.
struct Record {
  // Best score per uid among submits answered with 200: the least the table must show at the end.
  std::map<std::int64_t, std::int64_t> acknowledged;
  // Best score per uid among all submits sent, answered or not: the most the table may show.
  std::map<std::int64_t, std::int64_t> attempted;
  std::vector<double> submitMs, readMs;
  int failures = 0;
};

// A port of 0 means the server did not start or printed no address.
struct Server {
  pid_t pid = -1;
  int port = 0;
};

// Forks and execs the server with its stdout on a pipe, then blocks until the first full line
// arrives and takes the port from it. The caller has to stop and reap the process.
Server startServer(const Flags& flags, const fs::path& dir) {
  std::ofstream(dir / "key") << kKey;
  // With 64 clients this gives "34,1000-1063".
  const std::string games = "34," + std::to_string(kFirstGame) + "-" + std::to_string(kFirstGame + flags.clients - 1);
  std::vector<std::string> args = {flags.server, "--listen",   "127.0.0.1",
                                   "--port",     "0",          "--db",
                                   flags.db,     "--key-file", (dir / "key").string(),
                                   "--games",    games,        "--submit-limit",
                                   "0",          "--threads",  std::to_string(std::max(flags.clients, 8))};
  // These pointers lead into the strings of args, which must stay unchanged until execv. The list
  // is built before the fork, leaving the child only a few system calls to make.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  Server server;
  server.pid = fork();
  if (server.pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent holds a write end, the read below would never see end of file if the child
  // died without printing a line.
  close(out[1]);
  std::string line;
  char chunk[256];
  for (ssize_t got; line.find('\n') == std::string::npos && (got = read(out[0], chunk, sizeof chunk)) > 0;) {
    line.append(chunk, got);
  }
  close(out[0]);
  const std::size_t at = line.find("127.0.0.1:");
  if (at != std::string::npos) server.port = std::atoi(line.c_str() + at + 10);
  return server;
}

// Runs on a thread of its own and writes only to its own record, so it takes no lock.
void runClient(int port, int index, int submits, int reads, std::uint32_t seed, Record& record) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(30);
  std::mt19937 random(seed);
  const std::string game = std::to_string(kFirstGame + index);
  const std::string tablePath = "/games/highscores/get-scores.php?id=" + game;
  while (submits > 0 || reads > 0) {
    // Draws in proportion to what is left: with 312 submits and 1250 reads to go, a submit comes
    // up about one time in five. Once either count reaches zero only the other kind is sent, so
    // both end exactly spent.
    const bool submit = reads == 0 || (submits > 0 && random() % (submits + reads) < static_cast<unsigned>(submits));
    const auto started = Clock::now();
    bool ok = false;
    if (submit) {
      --submits;
      const std::int64_t uid = index * 100 + 1 + random() % kPlayersPerClient;  // never 0, the empty rows' uid
      const std::int64_t score = random() % 1000000;
      // Noted before sending, since a submit whose answer is lost may still have been stored.
      record.attempted[uid] = std::max(record.attempted[uid], score);
      const auto res = client.Post("/games/highscores/submit-score.php",
                                   httplib::Params{{"secretKey", kKey},
                                                   {"playerName", "Load " + std::to_string(uid)},
                                                   {"gameScore", std::to_string(score)},
                                                   {"gameId", game},
                                                   {"uid", std::to_string(uid)}});
      ok = res && res->status == 200;
      if (ok) record.acknowledged[uid] = std::max(record.acknowledged[uid], score);
    } else {
      --reads;
      const auto res = client.Get(tablePath);
      ok = res && res->status == 200;
    }
    (submit ? record.submitMs : record.readMs)
        .push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (!ok) ++record.failures;
  }
}

// Lost acknowledged submits of one client: uids whose stored best is below the best acknowledged, or
// absent, or above anything sent.
int countLost(int port, int index, const Record& record, std::size_t& rows) {
  httplib::Client client("127.0.0.1", port);
  const auto res = client.Get("/games/highscores/get-scores.php?id=" + std::to_string(kFirstGame + index));
  // An unreadable table counts every acknowledged uid as lost.
  if (!res || res->status != 200) return static_cast<int>(record.acknowledged.size());
  std::map<std::int64_t, std::int64_t> stored;
  std::istringstream body(res->body);
  for (std::string line; std::getline(body, line);) {
    // The uid stands before the first comma and the score after the last, so commas in between do
    // no harm.
    const std::size_t first = line.find(','), last = line.rfind(',');
    const std::int64_t uid = std::stoll(line.substr(0, first));
    if (uid != 0) stored[uid] = std::stoll(line.substr(last + 1));
  }
  rows += stored.size();
  int lost = 0;
  for (const auto& [uid, best] : record.acknowledged) {
    const auto it = stored.find(uid);
    // With 500 acknowledged and an unanswered 800 sent, a stored best from 500 to 800 passes.
    if (it == stored.end() || it->second < best || it->second > record.attempted.at(uid)) ++lost;
  }
  return lost;
}

// Expects ascending order. Ten samples at p 0.5 give index 5, the sixth value; the clamp keeps p =
// 1 inside the vector.
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

}  // namespace

// An exception out of main ends the run with its message.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App app{"server_load: drives a baize-server with concurrent clients and checks nothing acknowledged is lost"};
  Flags flags;
  flags.server = (fs::canonical("/proc/self/exe").parent_path() / "baize-server").string();
  app.add_option("--server", flags.server, "The baize-server program")->capture_default_str();
  app.add_option("--db", flags.db, "Its --db (default: a fresh SQLite file)");
  app.add_option("--clients", flags.clients, "Clients at once")->check(CLI::Range(1, 1000))->capture_default_str();
  app.add_option("--submits", flags.submits, "Score submits, all clients together")->capture_default_str();
  app.add_option("--reads", flags.reads, "Table reads, all clients together")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  // mkdtemp overwrites the X's in place, so pattern holds the real directory name afterwards.
  std::string pattern = (fs::temp_directory_path() / "baize-load-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path dir = pattern;
  if (flags.db.empty()) flags.db = "sqlite:" + (dir / "load.db").string();
  const Server server = startServer(flags, dir);
  if (server.port == 0) {
    std::fprintf(stderr, "server_load: %s did not start\n", flags.server.c_str());
    return 1;
  }

  // Sized before any thread starts and not resized later, because the threads hold references to
  // its elements.
  std::vector<Record> records(flags.clients);
  std::vector<std::thread> clients;
  const auto started = Clock::now();
  for (int c = 0; c < flags.clients; ++c) {
    // The first clients take the remainder: 20000 submits over 64 clients are 313 for the first 32
    // and 312 for the rest.
    const int submits = flags.submits / flags.clients + (c < flags.submits % flags.clients ? 1 : 0);
    const int reads = flags.reads / flags.clients + (c < flags.reads % flags.clients ? 1 : 0);
    clients.emplace_back(runClient, server.port, c, submits, reads, 18u + c, std::ref(records[c]));
  }
  for (auto& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

  std::vector<double> latencies, submits, reads;
  int failures = 0, lost = 0;
  std::size_t uids = 0, rows = 0;
  for (int c = 0; c < flags.clients; ++c) {
    submits.insert(submits.end(), records[c].submitMs.begin(), records[c].submitMs.end());
    reads.insert(reads.end(), records[c].readMs.begin(), records[c].readMs.end());
    failures += records[c].failures;
    uids += records[c].acknowledged.size();
    lost += countLost(server.port, c, records[c], rows);
  }
  // The tables have been read by now, and waiting for the exit keeps the directory in place until
  // the server has finished with it.
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  fs::remove_all(dir);

  latencies = submits;
  latencies.insert(latencies.end(), reads.begin(), reads.end());
  for (auto* sample : {&latencies, &submits, &reads}) std::sort(sample->begin(), sample->end());
  std::printf("database      %s\n", flags.db.starts_with("sqlite:") ? "sqlite" : "postgresql");
  std::printf("clients       %d\n", flags.clients);
  std::printf("requests      %zu (%d submits, %d reads), %d failed\n", latencies.size(), flags.submits, flags.reads,
              failures);
  std::printf("requests/s    %.0f\n", latencies.size() / seconds);
  std::printf("latency ms    p50 %.2f  p99 %.2f  max %.2f\n", percentile(latencies, 0.50), percentile(latencies, 0.99),
              latencies.empty() ? 0.0 : latencies.back());
  std::printf("  submits     p50 %.2f  p99 %.2f\n", percentile(submits, 0.50), percentile(submits, 0.99));
  std::printf("  reads       p50 %.2f  p99 %.2f\n", percentile(reads, 0.50), percentile(reads, 0.99));
  std::printf("acknowledged  %zu players' best scores, %zu rows stored, %d lost\n", uids, rows, lost);
  // Exit status 2 means a lost score or a failed request; 1 is returned above when the set-up
  // fails.
  return lost == 0 && failures == 0 ? 0 : 2;
}
