/*
 * Checks the fields of each request in turn and stops at the first fault; when decimalField or
 * allowWrite reports failure, the reply is already set. Registrations and scores pass allowWrite
 * first, so even malformed ones use up allowance, while lookups do not. Store errors are caught in
 * the handlers and become a 503; promotion lists come from memory and touch no store. The store is
 * held by reference and must outlive the service.
 */
#include "routes.h"

#include <chrono>
#include <iostream>
#include <limits>
#include <optional>

#include "form_fields.h"
#include "shared_key.h"

namespace baize::server {
namespace {

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kTokenChars = 200;
constexpr const char* kText = "text/plain; charset=utf-8";

void answer(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text + "\n", kText);
}

// A form field from an url-encoded or a multipart body.
std::optional<std::string> field(const httplib::Request& req, const char* name) {
  // Serves the score table's query string too, since httplib keeps query and url-encoded body
  // parameters together.
  if (req.has_param(name)) return req.get_param_value(name);
  if (req.has_file(name)) return req.get_file_value(name).content;
  return std::nullopt;
}

// Reads the decimal field `name` in [low, high], answering 400 when it is missing or malformed.
std::optional<std::int64_t> decimalField(const httplib::Request& req, httplib::Response& res, const char* name,
                                         std::int64_t low, std::int64_t high) {
  const auto text = field(req, name);
  if (!text) {
    answer(res, 400, std::string("Missing field: ") + name);
    return std::nullopt;
  }
  const auto value = parseDecimal(*text, low, high);
  // The 400 is set here, so a caller must return at once on an empty result; a later answer would
  // overwrite it.
  if (!value) {
    answer(res, 400,
           std::string("Bad ") + name + ": a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void logLine(const std::string& line) {
  // One write per line, so lines from several threads do not interleave.
  std::cerr << ("baize-server: " + line + "\n") << std::flush;
}

void storageFailed(httplib::Response& res, const StoreError& e, const std::string& what) {
  // The database's own message goes to the log only; the client gets a general text.
  logLine(what + " failed: " + e.what());
  answer(res, 503, "Storage unavailable, try again later");
}

}  // namespace

// writes_ is set up from the member settings_, because the parameter has been moved from by then;
// this relies on settings_ being declared before writes_ in the class.
Service::Service(ServiceSettings settings, ScoreStore& store, Promotions promotions)
    : settings_(std::move(settings)),
      store_(store),
      promotions_(std::move(promotions)),
      writes_(settings_.writesPerMinute) {}

void Service::route(httplib::Server& server) {
  // The lambdas keep this, so the service must stay where it is and outlive the server's handling
  // of requests.
  const auto bind = [this](void (Service::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) { (this->*handler)(req, res); };
  };
  server.Get(R"(/morvex/service/app_link/tarnwick_splash/([^/]*))", bind(&Service::promotionList));
  server.Get(R"(/bristane/service/app_link/quellmark_splash/([^/]*))", bind(&Service::promotionList));
  server.Post("/morvex/service/dorv/tarnwick", bind(&Service::registration));
  server.Get("/games/highscores/get-scores.php", bind(&Service::scoreTable));
  server.Post("/games/highscores/submit-score.php", bind(&Service::submitScore));
}

void Service::promotionList(const httplib::Request& req, httplib::Response& res) {
  // Group 1 of the route pattern is the last path segment, which the pattern allows to be empty or
  // not a number.
  const auto id = parseDecimal(req.matches[1].str(), 0, kMaxInt);
  if (!id) return answer(res, 400, "Bad list id: a whole number from 0 to " + std::to_string(kMaxInt));
  res.set_content(promotions_.reply(*id), "application/json");
}

void Service::registration(const httplib::Request& req, httplib::Response& res) {
  if (!allowWrite(req, res)) return;
  const auto appId = decimalField(req, res, "app_id", 0, kMaxInt);
  if (!appId) return;
  const auto token = field(req, "device_token");
  if (!token) return answer(res, 400, "Missing field: device_token");
  const std::string cleanToken = cleanText(*token, kTokenChars, false);
  if (cleanToken.empty()) return answer(res, 400, "Bad device_token: empty");
  try {
    store_.addRegistration(*appId, cleanToken, nowMs() / 1000);
  } catch (const StoreError& e) {
    return storageFailed(res, e, "a registration");
  }
  answer(res, 200, "Registered");
}

void Service::scoreTable(const httplib::Request& req, httplib::Response& res) {
  const auto game = decimalField(req, res, "id", 0, kMaxInt);
  if (!game) return;
  if (!settings_.games.contains(*game)) return answer(res, 404, "Unknown game " + std::to_string(*game));
  std::vector<ScoreRow> rows;
  try {
    rows = store_.topScores(*game, kTableRows);
  } catch (const StoreError& e) {
    return storageFailed(res, e, "a table read");
  }
  std::string body;
  // The reply has kTableRows lines whatever is stored: 3 scores are followed by 22 lines of
  // "0,,0", and a known game without scores gets 25 of them.
  for (int i = 0; i < kTableRows; ++i) {
    if (i < static_cast<int>(rows.size())) {
      body += std::to_string(rows[i].uid) + "," + rows[i].name + "," + std::to_string(rows[i].score) + "\n";
    } else {
      body += "0,,0\n";
    }
  }
  // Keeps caches from serving a table that a later submit has changed.
  res.set_header("Cache-Control", "no-store");
  res.set_content(body, kText);
}

void Service::submitScore(const httplib::Request& req, httplib::Response& res) {
  if (!allowWrite(req, res)) return;
  const auto key = field(req, "secretKey");
  if (!key) return answer(res, 400, "Missing field: secretKey");
  // The key is checked before the other fields, so a wrong one gets 403 whatever else is missing,
  // and the store is not reached.
  if (!keyMatches(*key, settings_.key)) {
    logLine("refused a score with a wrong key from " + clientAddress(req));
    return answer(res, 403, "Wrong key");
  }
  const auto name = field(req, "playerName");
  if (!name) return answer(res, 400, "Missing field: playerName");
  const auto score = decimalField(req, res, "gameScore", 0, kMaxInt);
  if (!score) return;
  const auto game = decimalField(req, res, "gameId", 0, kMaxInt);
  if (!game) return;
  const auto uid = decimalField(req, res, "uid", 0, kMaxInt);
  if (!uid) return;
  if (!settings_.games.contains(*game)) return answer(res, 404, "Unknown game " + std::to_string(*game));

  const std::string player = cleanPlayerName(*name);
  SubmitOutcome outcome;
  try {
    outcome = store_.submitScore(*game, *uid, player, *score, nowMs());
  } catch (const StoreError& e) {
    return storageFailed(res, e, "a score");
  }
  const std::string scoreText = std::to_string(*score);
  if (!outcome.previousBest) return answer(res, 200, "Score " + scoreText + " saved for " + player);
  // With a previous best of 100, a score of 150 makes the best 150 and is new; a score of 100 also
  // equals the best but is not above the old one, so it is reported as kept.
  if (outcome.best == *score && *score > *outcome.previousBest) {
    return answer(
        res, 200,
        "New best " + scoreText + " saved for " + player + " (was " + std::to_string(*outcome.previousBest) + ")");
  }
  answer(res, 200,
         "Best score " + std::to_string(outcome.best) + " kept for " + player + "; " + scoreText + " is not above it");
}

std::string Service::clientAddress(const httplib::Request& req) const {
  if (settings_.behindProxy) {
    // The front appends the address it saw last; anything before it came from the client.
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    // From "a, b" this takes " b", then "b"; without a comma the whole value is used.
    const std::size_t comma = forwarded.rfind(',');
    std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    // If only blanks are left, find_first_not_of gives npos and erase empties the string, so the
    // connection's own address is used below.
    last.erase(0, last.find_first_not_of(' '));
    if (!last.empty()) return cleanText(last, 64, true);
  }
  return req.remote_addr;
}

bool Service::allowWrite(const httplib::Request& req, httplib::Response& res) {
  // take gives 0 when allowed and otherwise at least 1, so Retry-After never tells a client to
  // come back at once.
  const int wait = writes_.take(clientAddress(req));
  if (wait == 0) return true;
  res.set_header("Retry-After", std::to_string(wait));
  answer(res, 429, "Too many requests, try again in " + std::to_string(wait) + " s");
  return false;
}

}  // namespace baize::server
