// The requests the game makes, answered on an HTTP server: the promotion lists, the registration form,
// and the high-score table and its submit form.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <set>
#include <string>

#include "promotions.h"
#include "rate_limiter.h"
#include "score_store.h"

namespace baize::server {

struct ServiceSettings {
  std::string key;               // the shared key of the score submit form
  std::set<std::int64_t> games;  // the game numbers that have a table
  int writesPerMinute = 10;      // per address, for submits and registrations; 0 for no limit
  bool behindProxy = false;      // take the client's address from X-Forwarded-For
};

// Largest request body accepted; larger ones are refused with 413.
constexpr std::size_t kMaxBodyBytes = std::size_t{16} * 1024;
// Rows in every table reply, padded with empty rows.
constexpr int kTableRows = 25;

class Service {
 public:
  Service(ServiceSettings settings, ScoreStore& store, Promotions promotions);

  // Adds the routes to `server`.
  void route(httplib::Server& server);

 private:
  void promotionList(const httplib::Request& req, httplib::Response& res);
  void registration(const httplib::Request& req, httplib::Response& res);
  void scoreTable(const httplib::Request& req, httplib::Response& res);
  void submitScore(const httplib::Request& req, httplib::Response& res);

  std::string clientAddress(const httplib::Request& req) const;
  // Spends one write of the client's allowance; answers 429 and returns false when none is left.
  bool allowWrite(const httplib::Request& req, httplib::Response& res);

  ServiceSettings settings_;
  ScoreStore& store_;
  Promotions promotions_;
  RateLimiter writes_;
};

}  // namespace baize::server
