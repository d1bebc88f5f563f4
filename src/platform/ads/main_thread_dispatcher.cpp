/*
 * Hands callbacks from any thread to the main loop through one mutex-guarded queue.
 */
#include "platform/ads/main_thread_dispatcher.h"

namespace baize {

void MainThreadDispatcher::enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadDispatcher::runQueued() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping lets actions run unlocked, so one may call `enqueue` without deadlocking.
    batch.swap(queue_);
  }
  for (auto& action : batch) action();
}

std::size_t MainThreadDispatcher::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace baize
