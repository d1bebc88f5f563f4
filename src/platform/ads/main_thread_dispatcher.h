// Runs work handed over from other threads (an advertising SDK's callbacks) on the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace baize {

class MainThreadDispatcher {
 public:
  // Queues `action` to run on the main thread at the next frame; safe from any thread.
  void enqueue(std::function<void()> action);
  // Main loop: runs, in order, what was queued before this call; anything an action queues waits
  // for the next frame.
  void runQueued();
  // Actions waiting to run.
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace baize
