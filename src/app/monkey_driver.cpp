/*
 * Feeds random input to the game and judges the game's state once a frame. Each update first
 * checks what the frame before left behind, then takes one step off a queue and hands it to the
 * engine's input, so a gesture spans as many frames as it has steps. When the queue runs dry, a
 * new event is drawn and queues its own steps. The run ends at the first broken rule, or once the
 * wanted number of events has played out. Event choices share one seeded generator, so an added or
 * removed draw changes what follows for the same seed.
 */
#include "app/monkey_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <iterator>
#include <vector>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "scene/table_geometry.h"
#include "ui/message_box_script.h"

namespace baize {

namespace {

// How long the computer's turn may stand still with nothing pending, seconds of game time.
constexpr double kStallTime = 60;
// Slack round the cushions for a ball pressed into one, and round a pocket for one dropping in.
constexpr float kCushionSlack = 0.6f;
constexpr float kPocketSlack = 1.5f;
// The highest a ball may fly over the cloth.
constexpr float kHighestFlight = 20;

std::string where(const glm::vec3& p) {
  // A huge coordinate can need more room than this; snprintf then cuts the text short instead of
  // overrunning the buffer.
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// Distance is measured flat, in x and z only, so a ball already sinking below the bed still counts
// as near its pocket.
bool nearAPocket(const TableGeometry& table, const glm::vec3& p) {
  return std::any_of(table.pockets.begin(), table.pockets.end(), [&](const Pocket& pocket) {
    return glm::distance(glm::vec2(p.x, p.z), glm::vec2(pocket.centre.x, pocket.centre.z)) <
           pocket.radius + kPocketSlack;
  });
}

}  // namespace

// Returns the first broken rule it meets: balls in index order, then the screen, then the stalled
// turn.
std::optional<std::string> checkPlayState(const mainScript& game, double sinceStrike) {
  const TableGeometry& table = tableGeometry();
  for (std::size_t i = 0; i < game.ballsArray.size(); ++i) {
    const Node* ball = game.ballsArray[i];
    if (!ball || !ball->activeInHierarchy()) continue;
    const glm::vec3 p = ball->position();
    const std::string name = "ball " + std::to_string(i + 1);
    // This must come before the bounds: comparisons with NaN are false, so such a ball would pass
    // them all.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return name + " is at no position";
    // The table is centred on the origin, hence the absolute values, and the y of the half extents
    // is the reach along world z.
    const bool offCloth = std::abs(p.x) > table.cushionNoseHalfExtents.x + kCushionSlack ||
                          std::abs(p.z) > table.cushionNoseHalfExtents.y + kCushionSlack ||
                          p.y < table.bedHeight - table.ballRadius;
    // A pocket excuses a ball beyond the cushions or under the bed, but not one flying too high.
    if ((offCloth && !nearAPocket(table, p)) || p.y > table.railTopHeight + kHighestFlight) {
      return name + " left the table at " + where(p);
    }
  }
  const auto& screens = game.screensNameStringsArray;
  if (std::find(screens.begin(), screens.end(), mainScript::curScreen) == screens.end()) {
    return "the current screen \"" + mainScript::curScreen + "\" is none of the game's";
  }
  // A finished or paused game may wait for ever. The limit itself still passes: 60 s is accepted,
  // and 60.9 s is reported as 60.
  if (mainScript::curScreen == "InGame" && game.computersTurn() && !game.bGameOver && !game.bGamePaused &&
      sinceStrike > kStallTime) {
    return "the computer's turn stood still for " + std::to_string(static_cast<int>(sinceStrike)) + " s of game time";
  }
  return std::nullopt;
}

MonkeyDriver::MonkeyDriver(MonkeyOptions options, std::ostream& out)
    : options_(options), out_(out), random_(options.seed) {}

void MonkeyDriver::start() {
  // The controller is looked up on the driver's own node, so both must sit on the same one.
  game_ = node().getComponent<mainScript>();
  lastStrikeTime_ = engine().time.time;
}

glm::vec2 MonkeyDriver::randomPoint() {
  std::uniform_real_distribution<float> x(0.0f, static_cast<float>(engine().screen.width));
  std::uniform_real_distribution<float> y(0.0f, static_cast<float>(engine().screen.height));
  return {x(random_), y(random_)};
}

// Queues frames + 2 steps: finger down, the moves, finger up. From (0, 0) to (100, 0) in 4 frames,
// the moves go to x = 25, 50, 75 and 100, and the finger lifts at 100. The steps capture by value
// because they run after this call has returned.
void MonkeyDriver::gesture(glm::vec2 from, glm::vec2 to, int frames, int finger) {
  steps_.push_back([=](Input& in) { in.fingerDown(finger, from); });
  for (int i = 1; i <= frames; ++i) {
    const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    steps_.push_back([=](Input& in) { in.fingerMove(finger, at); });
  }
  steps_.push_back([=](Input& in) { in.fingerUp(finger, to); });
}

void MonkeyDriver::pressSomeControl(bool slidersOnly) {
  std::vector<const Selectable*> shown;
  for (const Selectable* s : scene().root().getComponentsInChildren<Selectable>()) {
    if (s->isInteractable() && (!slidersOnly || dynamic_cast<const Slider*>(s))) shown.push_back(s);
  }
  // With nothing to press the event queues no gesture; on an empty list size() - 1 below would
  // also wrap round.
  if (shown.empty()) return;
  const Selectable& pick = *shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
  const Canvas* canvas = nullptr;
  // Climbs from the control itself to the nearest canvas above it, whose scale is needed for the
  // touch point.
  for (const Node* n = &pick.node(); n && !canvas; n = n->parent()) canvas = n->getComponent<Canvas>();
  if (!canvas) return;
  // Canvas units become screen pixels: a centre of (400, 300) at scale 2 is touched at (800, 600).
  const glm::vec2 at = frameOf(pick.node()).canvasBounds().center() * canvas->scale();
  // A slider is pulled some way and let go, as the power control and the settings' sliders are.
  if (dynamic_cast<const Slider*>(&pick)) {
    std::uniform_real_distribution<float> pull(-400.0f, 400.0f);
    lastEvent_ = "pull of " + pick.node().path();
    gesture(at, at + glm::vec2(pull(random_), pull(random_)), 12, 0);
    return;
  }
  lastEvent_ = "press of " + pick.node().path();
  gesture(at, at, 1, 0);
}

void MonkeyDriver::nextEvent() {
  // Counted before the choice, so a fault report's number includes the event in progress.
  ++report_.events;
  // The question that closes the game is always answered no: the run goes on.
  if (mainScript::curScreen == "MessageBox" && messageBoxScript::msgConfirmCallback2 == "callbackCloseGame") {
    lastEvent_ = "back key (declining to close)";
    steps_.push_back([](Input& in) { in.key(Key::Back, true); });
    steps_.push_back([](Input& in) { in.key(Key::Back, false); });
    return;
  }
  // Out of 100, in play: 30 slider pulls, 10 presses of any control, 15 taps, 15 drags, 10 flicks,
  // 5 pinches, 3 typings, 3 wheel turns and 9 back keys. On other screens the first 40 all press
  // any control.
  const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
  std::uniform_int_distribution<int> frames(2, 20);
  // At the table, a good share of events work the power control, so shots are played.
  if (mainScript::curScreen == "InGame" && kind < 30) {
    pressSomeControl(true);
  } else if (kind < 40) {
    pressSomeControl(false);
  } else if (kind < 55) {
    const glm::vec2 at = randomPoint();
    lastEvent_ = "tap";
    gesture(at, at, 1, 0);
  } else if (kind < 70) {
    lastEvent_ = "drag";
    gesture(randomPoint(), randomPoint(), frames(random_), 0);
  } else if (kind < 80) {
    lastEvent_ = "flick";
    gesture(randomPoint(), randomPoint(), 2, 0);
  } else if (kind < 85) {
    lastEvent_ = "pinch";
    const glm::vec2 centre = randomPoint();
    // The fingers lie on a level line, and a negative spread swaps their sides.
    const glm::vec2 spread(std::uniform_real_distribution<float>(-300.0f, 300.0f)(random_), 0.0f);
    const int n = frames(random_);
    steps_.push_back([=](Input& in) {
      in.fingerDown(0, centre - spread * 0.2f);
      in.fingerDown(1, centre + spread * 0.2f);
    });
    for (int i = 1; i <= n; ++i) {
      // The pinch opens from a fifth of the spread to all of it: with n = 4, t is 0.4, 0.6, 0.8
      // and 1. For a spread of 300, each finger goes from 60 to 300 pixels off the centre.
      const float t = 0.2f + 0.8f * static_cast<float>(i) / static_cast<float>(n);
      steps_.push_back([=](Input& in) {
        in.fingerMove(0, centre - spread * t);
        in.fingerMove(1, centre + spread * t);
      });
    }
    steps_.push_back([=](Input& in) {
      in.fingerUp(0, centre - spread);
      in.fingerUp(1, centre + spread);
    });
  } else if (kind < 88) {
    lastEvent_ = "typing";
    static constexpr const char* kWords[] = {"Ann", "Bob", " ", "Zoë", "a very long name indeed", "x\n"};
    const char* word = kWords[std::uniform_int_distribution<std::size_t>(0, std::size(kWords) - 1)(random_)];
    // Only the pointer is captured; the literals it points to last for the whole run.
    steps_.push_back([word](Input& in) { in.text(word); });
  } else if (kind < 91) {
    lastEvent_ = "wheel";
    const float turn = std::uniform_real_distribution<float>(-3.0f, 3.0f)(random_);
    steps_.push_back([=](Input& in) { in.wheel(turn); });
  } else {
    lastEvent_ = "back key";
    steps_.push_back([](Input& in) { in.key(Key::Back, true); });
    steps_.push_back([](Input& in) { in.key(Key::Back, false); });
  }
  // Sometimes the player waits a while before the next thing.
  const int pause = std::uniform_int_distribution<int>(0, 9)(random_) == 0 ? 120 : 0;
  // Empty steps let 120 frames pass without input, while update goes on checking each of them.
  for (int i = 0; i < pause; ++i) steps_.push_back([](Input&) {});
}

void MonkeyDriver::update() {
  if (finished_) return;
  ++report_.frames;
  report_.screens.insert(mainScript::curScreen);
  // The state left by the frame before.
  if (game_->strikeCount != lastStrikeCount_) {
    lastStrikeCount_ = game_->strikeCount;
    lastStrikeTime_ = engine().time.time;
    ++report_.strikes;
  }
  // Time away from the table does not count towards a stall, so the clock restarts on each such
  // frame.
  if (mainScript::curScreen != "InGame") lastStrikeTime_ = engine().time.time;
  if (auto fault = checkPlayState(*game_, engine().time.time - lastStrikeTime_)) {
    report_.fault = "seed " + std::to_string(options_.seed) + ", event " + std::to_string(report_.events) + " (" +
                    lastEvent_ + "), frame " + std::to_string(report_.frames) + ": " + *fault;
    out_ << "Monkey fault: " << *report_.fault << "\nReplay: baize --headless --monkey " << report_.events << " --seed "
         << options_.seed << "\n";
    finish();
    return;
  }
  // The event budget is looked at only with the queue empty, so the last event plays out in full
  // and the check above has judged its final step.
  if (steps_.empty()) {
    if (report_.events >= options_.events) {
      std::string seen;
      for (const std::string& screen : report_.screens) seen += (seen.empty() ? "" : " ") + screen;
      out_ << "Monkey: " << report_.events << " events over " << report_.frames << " frames, " << report_.strikes
           << " strikes, screens " << seen << "; every frame held\n";
      finish();
      return;
    }
    nextEvent();
  }
  // The queue can still be empty here, when no control was there to press; the next frame then
  // draws another event.
  if (!steps_.empty()) {
    steps_.front()(engine().input);
    steps_.pop_front();
  }
}

void MonkeyDriver::finish() {
  // Makes any later update return at once, so nothing more is counted or sent after the quit.
  finished_ = true;
  engine().quit();
}

}  // namespace baize
