// Calls by name after a delay or on a period, in game time, and routines ticked once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace baize {

// Something whose operations can be scheduled by name (a behaviour).
class InvokeTarget {
 public:
  virtual ~InvokeTarget() = default;
  // Runs the operation called `name`.
  virtual void runInvoked(const std::string& name) = 0;
};

// What a routine asks for after one tick.
enum class RoutineStep {
  NextFrame,   // tick again next frame
  EndOfFrame,  // tick again at the end of this frame, after drawing
  Done,        // finished
};

// A routine that continues over frames: a small callable ticked until it says Done.
using Routine = std::function<RoutineStep()>;

using RoutineId = std::uint64_t;

class Scheduler {
 public:
  // Runs `name` on `target` once after `delay` seconds of game time. A delay of 0 runs after the
  // current operation returns, at the latest next frame, also while the time scale is 0.
  void invoke(InvokeTarget& target, const std::string& name, float delay);
  // Runs `name` after `delay`, then every `period` seconds; at most once per frame.
  void invokeRepeating(InvokeTarget& target, const std::string& name, float delay, float period);
  // Cancels every pending call of `name` on `target`.
  void cancelInvoke(InvokeTarget& target, const std::string& name);
  // Cancels every pending call on `target`.
  void cancelInvoke(InvokeTarget& target);
  // True while a call of `name` on `target` is pending.
  bool isInvoking(const InvokeTarget& target, const std::string& name) const;
  // True while any call on `target` is pending.
  bool isInvoking(const InvokeTarget& target) const;

  // Starts a routine owned by `owner` and ticks it once at once. Returns its id (0 if it finished
  // in that first tick).
  RoutineId startRoutine(const void* owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const void* owner);
  bool isRunning(RoutineId id) const;

  // Main loop: runs the calls due at game time `now` in frame `frame`.
  void runDue(double now, std::uint64_t frame);
  // Main loop: ticks the routines waiting for this frame, then those waiting for its end.
  void tickRoutines();
  void tickEndOfFrameRoutines();

  // Drops everything (a new scene).
  void clear();

  // Game time at which newly scheduled calls count their delay from; set by the main loop.
  void setNow(double now) { now_ = now; }

 private:
  struct Call {
    InvokeTarget* target;
    std::string name;
    double due;
    double period;  // < 0: once
    std::uint64_t sequence;
    std::uint64_t lastFrame;
    bool cancelled;
  };
  struct Running {
    RoutineId id;
    const void* owner;
    Routine routine;
    RoutineStep waiting;
    bool endOfNextFrame = false;  // asked, at a frame's end, for the end of the next frame
  };

  void add(InvokeTarget& target, const std::string& name, float delay, double period);
  void tick(RoutineStep phase);

  std::vector<Call> calls_;
  std::vector<Running> routines_;
  double now_ = 0;
  std::uint64_t sequence_ = 0;
  RoutineId nextRoutineId_ = 1;
};

}  // namespace baize
