// A careless player for finding faults: random taps, drags, flicks, pinches, wheel turns, back
// keys and presses of whatever control is under a random point, across every screen, with the
// game's state checked after every frame. Run by `baize --headless --monkey N --seed S`.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "platform/scene/behaviour.h"

namespace baize {

class Input;
class mainScript;

struct MonkeyOptions {
  // Random events to play.
  long long events = 1000;
  std::uint64_t seed = 1;
};

// What a monkey run did.
struct MonkeyReport {
  long long events = 0;
  long long frames = 0;
  long long strikes = 0;
  std::set<std::string> screens;
  // The first broken rule, with the event and frame it showed after; nothing when none broke.
  std::optional<std::string> fault;
};

// What is wrong with the game's state now, or nothing: a ball at no position, a ball off the table
// that is not dropping into a pocket, a screen the game does not have, or the computer's turn
// going a minute of game time (`sinceStrike`) without a shot.
std::optional<std::string> checkPlayState(const mainScript& game, double sinceStrike);

// Sits on the cue ball next to its controller; quits the engine when its events are played or a
// rule broke.
class MonkeyDriver : public Behaviour {
 public:
  MonkeyDriver(MonkeyOptions options, std::ostream& out);

  std::string_view typeName() const override { return "MonkeyDriver"; }
  const MonkeyReport& report() const { return report_; }
  bool finished() const { return finished_; }

 protected:
  void start() override;
  void update() override;

 private:
  using Step = std::function<void(Input&)>;
  void nextEvent();
  // Presses a shown control (pulls a slider), or only pulls one of the shown sliders.
  void pressSomeControl(bool slidersOnly);
  void gesture(glm::vec2 from, glm::vec2 to, int frames, int finger);
  glm::vec2 randomPoint();
  void finish();

  MonkeyOptions options_;
  std::ostream& out_;
  std::mt19937_64 random_;
  mainScript* game_ = nullptr;
  std::deque<Step> steps_;
  std::string lastEvent_;
  int lastStrikeCount_ = 0;
  double lastStrikeTime_ = 0;
  bool finished_ = false;
  MonkeyReport report_;
};

}  // namespace baize
