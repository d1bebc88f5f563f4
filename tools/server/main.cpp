// baize-server: serves the game's promotion lists, registrations and online high-score table.
#include <sys/socket.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <limits>
#include <thread>

#include "form_fields.h"
#include "routes.h"
#include "shared_key.h"

namespace {

using namespace baize::server;

struct Flags {
  std::string listen = "127.0.0.1";
  int port = 8390;
  std::string db = "sqlite:baize-server.db";
  std::string keyFile;
  int threads = 64;
  std::string promotions;
  std::string games = "34";
  int writesPerMinute = 10;
  bool behindProxy = false;
};

// "34" or "34,40-45": the game numbers that have a table.
std::set<std::int64_t> parseGames(const std::string& text) {
  std::set<std::int64_t> games;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    const auto first = parseDecimal(part.substr(0, dash), 0, std::numeric_limits<std::int32_t>::max());
    const auto last =
        !first || dash == std::string::npos ? first : parseDecimal(part.substr(dash + 1), *first, *first + 100000);
    if (!last) throw std::runtime_error("--games: \"" + part + "\" is not N or N-M (at most 100000 apart)");
    for (std::int64_t game = *first; game <= *last; ++game) games.insert(game);
    at = comma + 1;
  }
  return games;
}

int fail(const std::string& message) {
  std::cerr << "baize-server: " << message << "\n";
  return 1;
}

}  // namespace

// An exception out of main ends the server with its message, which is what an operator should see.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App app{"baize-server: the promotion lists, registrations and online high-score table of Baize"};
  // A flag given twice takes its last value, so a wrapper's defaults can be overridden.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  Flags flags;
  app.add_option("--listen", flags.listen, "Address to listen on")->capture_default_str();
  app.add_option("--port", flags.port, "Port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--db", flags.db, "sqlite:PATH or postgresql://... (created on first start)")->capture_default_str();
  app.add_option("--key-file", flags.keyFile, "File holding the shared key of the score form (required)");
  app.add_option("--threads", flags.threads, "Requests served at once")
      ->check(CLI::Range(1, 4096))
      ->capture_default_str();
  app.add_option("--promotions", flags.promotions, "JSON file of promotion lists: {\"ID\": [entries], ...}");
  app.add_option("--games", flags.games, "Game numbers that have a table, as N or N-M, comma-separated")
      ->capture_default_str();
  app.add_option("--submit-limit", flags.writesPerMinute, "Submits and registrations a minute per address; 0: no limit")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  app.add_flag("--behind-proxy", flags.behindProxy,
               "Take the client's address from X-Forwarded-For (only behind a front that sets it)");
  CLI11_PARSE(app, argc, argv);

  // Interrupts and terminations end the server in order: blocked here, before any thread starts, and
  // taken by the one thread that waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ServiceSettings settings;
  settings.writesPerMinute = flags.writesPerMinute;
  settings.behindProxy = flags.behindProxy;
  Promotions promotions;
  std::unique_ptr<ScoreStore> store;
  try {
    if (flags.keyFile.empty()) return fail("no shared key: give --key-file FILE (the key the game sends with scores)");
    settings.key = readKeyFile(flags.keyFile);
    settings.games = parseGames(flags.games);
    if (!flags.promotions.empty()) promotions = Promotions::load(flags.promotions);
    store = openStore(flags.db, flags.threads);
  } catch (const std::exception& e) {
    return fail(e.what());
  }

  httplib::Server server;
  const int threads = flags.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(1000);
  server.set_read_timeout(5);
  server.set_write_timeout(5);
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::cerr << ("baize-server: a request failed: " + std::string(e.what()) + "\n") << std::flush;
    }
    res.status = 500;
    res.set_content("Server error\n", "text/plain; charset=utf-8");
  });
  // The library listens with a backlog of 5: a burst of new connections would wait out SYN retries.
  // Raised once the socket is bound (listening again on Linux changes only the backlog).
  int listener = -1;
  server.set_socket_options([&listener](socket_t sock) {
    httplib::default_socket_options(sock);
    listener = sock;
  });
  Service service(std::move(settings), *store, std::move(promotions));
  service.route(server);

  const int port = flags.port == 0 ? server.bind_to_any_port(flags.listen) : flags.port;
  if (port < 0 || (flags.port != 0 && !server.bind_to_port(flags.listen, port))) {
    return fail("cannot listen on " + flags.listen + ":" + std::to_string(flags.port));
  }
  if (listener >= 0) ::listen(listener, SOMAXCONN);
  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  std::cout << "baize-server: listening on http://" << flags.listen << ":" << port << std::endl;
  const bool served = server.listen_after_bind();
  // A listener that ended on its own still has the stopper waiting: wake it. The stopper waits for
  // SIGTERM, so the signal is the one that wakes it.
  if (!served) pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  stopper.join();
  return served ? 0 : fail("the listener stopped");
}
