// A per-address allowance of writes: each address may make `perMinute` of them in a burst, and earns
// them back evenly over a minute.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace baize::server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 lets every request through.
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

  // Spends one write of `address`: 0 when allowed, else the whole seconds until the next is earned.
  int take(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Allowance {
    double writes;
    Clock::time_point at;
  };
  // Forgets addresses whose allowance is full again, so a stream of new addresses cannot grow the map.
  void forgetRested(Clock::time_point now);

  const int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Allowance> allowances_;
};

}  // namespace baize::server
