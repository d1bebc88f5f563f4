/*
 * Keeps a refilling count of writes per address: take first credits the time since the address
 * last called, then spends one write or works out the wait.
 */
#include "rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace baize::server {
namespace {
constexpr std::size_t kRememberedAddresses = 10000;
}

int RateLimiter::take(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return 0;
  const double perSecond = perMinute_ / 60.0;
  std::lock_guard lock(mutex_);
  if (allowances_.size() >= kRememberedAddresses) forgetRested(now);
  auto [it, added] = allowances_.try_emplace(address, Allowance{static_cast<double>(perMinute_), now});
  Allowance& allowance = it->second;
  const double rested = std::chrono::duration<double>(now - allowance.at).count();
  allowance.writes = std::min<double>(perMinute_, allowance.writes + rested * perSecond);
  allowance.at = now;
  if (allowance.writes >= 1.0) {
    allowance.writes -= 1.0;
    return 0;
  }
  // With 10 a minute and 0.25 of a write left, 0.75 / (10 / 60) = 4.5 is rounded up to 5 seconds.
  return std::max(1, static_cast<int>(std::ceil((1.0 - allowance.writes) / perSecond)));
}

// Takes no lock itself, so mutex_ must be held. Dropping a full entry loses nothing, as take
// starts an unknown address full.
void RateLimiter::forgetRested(Clock::time_point now) {
  std::erase_if(allowances_, [&](const auto& entry) {
    const double rested = std::chrono::duration<double>(now - entry.second.at).count();
    return entry.second.writes + rested * perMinute_ / 60.0 >= perMinute_;
  });
}

}  // namespace baize::server
