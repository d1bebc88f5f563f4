// The demo player: a small state machine over the controller's public state, one step a frame.
#include "app/demo_driver.h"

#include <array>
#include <cstdio>
#include <glm/geometric.hpp>

#include "core/ball_indices.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/node.h"
#include "platform/scene/rotation.h"
#include "platform/ui/input_field.h"
#include "rules/ball_number.h"

namespace baize {

namespace {

// A turn with no shot for this much game time is stuck, seconds.
constexpr double kStallTime = 60;
// How far the aim demo turns the aim each frame, degrees.
constexpr float kAimTurnPerFrame = 0.25f;
// A demo player looks at the table this long before each action, as a person would, seconds.
constexpr double kThinkTime = 0.5;
// The exhibition's power range and largest aim error either side, degrees.
constexpr float kBreakPowerMin = 0.85f;
constexpr float kPowerMin = 0.35f;
constexpr float kPowerMax = 0.9f;
constexpr float kAimErrorDegrees = 1.5f;
// Ball indices 0 to 14 are reds and 15 to 20 the colours in the order of the table below, so 15 is
// yellow and 20 is black.
constexpr int kSnookerRedsEnd = 15;
const std::array<const char*, 6> kSnookerColours{"yellow", "green", "brown", "blue", "pink", "black"};

// `pattern` must take exactly one double; a result longer than 31 characters is cut off.
std::string format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

std::optional<GAME_MODE> demoGameFromName(const std::string& name) {
  if (name == "8ball") return GAME_MODE::EIGHT_BALL;
  if (name == "9ball") return GAME_MODE::NINE_BALL;
  if (name == "uk8ball") return GAME_MODE::UK_EIGHT_BALL;
  if (name == "snooker") return GAME_MODE::SNOOKER;
  return std::nullopt;
}

// The random source is seeded from the options, so the same seed gives the same sequence of draws
// for power and aim error.
DemoDriver::DemoDriver(DemoOptions options, std::ostream& out) : options_(options), out_(out), random_(options.seed) {}

void DemoDriver::start() {
  game_ = node().getComponent<mainScript>();
  if (!game_) {
    out_ << "The demo needs the game's controller on the cue ball\n";
    summary_.stall = "no controller";
    finish();
    return;
  }
  startTime_ = engine().time.time;
  turnStart_ = startTime_;
}

// Runs one phase per frame. Menus and Naming lead to Table, which alternates with Rolling for each
// shot until the rack ends in GameOver; that returns to Table or finishes. Holding is where the
// demos that never strike remain.
void DemoDriver::update() {
  if (finished_) return;
  mainScript& g = *game_;
  const double now = engine().time.time;
  switch (phase_) {
    case Phase::Menus:
      // Start-up has put the menus up; choose the game as the menu buttons do.
      if (mainScript::curScreen != "MainMenu") break;
      // The demo players have played before: they chose their controls and know the help screen.
      g.userSelControlDone = true;
      g.playingFirstMatch = false;
      g.callOperation("setGameMode", toInt(options_.game));
      g.callOperation("setModeType", toInt(MODE_TYPE::TWO_PLAYER));
      g.callOperation("onRackSelected", 0);
      g.switchScreen("EnterName");
      phase_ = Phase::Naming;
      break;
    case Phase::Naming:
      // The screen change is waited for, since the name fields are filled on the EnterName screen.
      // A missing field is skipped, not treated as a failure.
      if (mainScript::curScreen != "EnterName") break;
      for (int p = 0; p < 2; ++p) {
        if (g.enterNamePlayerTexts[p]) g.enterNamePlayerTexts[p]->setText("Player " + std::to_string(p + 1));
      }
      g.callOperation("onClickStartGameBtn");
      phase_ = Phase::Table;
      turnStart_ = now;
      lastAction_ = now;
      break;
    case Phase::Table:
      playTurn();
      break;
    case Phase::Rolling:
      // Watching comes before the standing test, so a ball that leaves the table in the last frame
      // still gets into the shot's report.
      watchShot();
      if (g.ballIsStanding) shotEnded();
      break;
    case Phase::GameOver:
      if (mainScript::curScreen == "GameOver") rackEnded();
      break;
    case Phase::Holding:
      // The player turns the aim, as a slow drag would: the camera, the cue and the guide move.
      if (options_.kind == DemoKind::Aim) g.inputToRotTarget.x += kAimTurnPerFrame;
      break;
    case Phase::Done:
      break;
  }
  // Holding is exempt because it waits on purpose. In the other phases the clock restarts at each
  // strike, at the end of each shot and at each new rack, so the limit covers one wait and not the
  // whole run.
  if (!finished_ && phase_ != Phase::Holding && now - turnStart_ > kStallTime) {
    reportStall(phase_ == Phase::Rolling ? "the balls to stop" : "a shot");
  }
}

// Counts physics steps and looks for potted balls at each of them, so balls that drop in different
// steps of one frame are listed in the order they fell.
void DemoDriver::fixedUpdate() {
  if (phase_ != Phase::Rolling) return;
  shotSteps_ += 1;
  watchShot();
}

void DemoDriver::onCollisionEnter(const Collision& collision) {
  // Just the first ball met in a shot is kept: once firstContact_ is filled, later collisions are
  // ignored until strike() clears it.
  if (phase_ != Phase::Rolling || !firstContact_.empty() || !collision.collider) return;
  const Node& other = collision.collider->node();
  if (!other.compareTag("ballTag")) return;
  // Ball numbers start at 1 and indices at 0. A name without a number becomes index -1, which
  // ballName turns into "a ball", so the field is still filled.
  firstContact_ = ballName(parseBallNumber(other.name()).value_or(0) - 1);
}

void DemoDriver::playTurn() {
  mainScript& g = *game_;
  if (g.bGameOver) {
    phase_ = Phase::GameOver;
    return;
  }
  if (mainScript::curScreen != "InGame" || !g.bTossDone || g.bGamePaused || g.aiPlaying) return;
  const double now = engine().time.time;
  if (now - lastAction_ < kThinkTime) return;
  // Tested before the standing check, because the placement must be confirmed before a shot.
  // Resetting lastAction_ puts a fresh pause between placing the ball and striking.
  if (g.bBallInHand) {
    // The cue ball stays where the game put it down; the OK button confirms it.
    g.callOperation("onClickPlaceCueOkBtn");
    lastAction_ = now;
    return;
  }
  if (!g.ballIsStanding || !g.ballsReplaced) return;
  if (options_.kind == DemoKind::Table || options_.kind == DemoKind::Aim) {
    out_ << "At the table: " << playerName(g.currentTurn) << " to break\n";
    phase_ = Phase::Holding;
    return;
  }
  strike();
}

// Aims and chooses the power, refreshes the guide, takes a snapshot of the table and then hits.
// The snapshot has to come before the hit, as watchShot finds potted balls by comparing with it.
void DemoDriver::strike() {
  mainScript& g = *game_;
  const bool breakShot = g.strikeCount == 0;
  float power = 1.0f;
  if (options_.kind == DemoKind::Break) {
    // The break demo keeps full power and adds no aim error, so no random draw enters its shot.
    g.resetCueAndCamDirection(-1);
  } else {
    if (breakShot) {
      g.resetCueAndCamDirection(-1);
      power = random_.range(kBreakPowerMin, 1.0f);
    } else {
      g.doAutoTarget();
      power = random_.range(kPowerMin, kPowerMax);
    }
    // A small miss either side of the auto aim, as a person's hand would make.
    Node* pivot = g.cueParentObjTransform;
    if (pivot) {
      // A heading of 90 degrees ends up between 88.5 and 91.5.
      const float heading = pivot->eulerAngles().y + random_.range(-kAimErrorDegrees, kAimErrorDegrees);
      pivot->setRotation(eulerToQuat({0.0f, heading, 0.0f}));
      // cuePlacementUpdate turns the pivot to inputToRotValue.x on a human turn, so setting the
      // pivot alone would lose the error at its next run. The target gets the same heading so that
      // value and target agree.
      g.cueRotValueX = heading;
      g.inputToRotTarget.x = heading;
      g.inputToRotValue.x = heading;
    }
  }
  // The pivot has just moved, so the prediction is recorded again; otherwise the strike would read
  // the one made for the earlier aim.
  g.updateGuide();
  // Saved now because currentTurn may already name the next player when shotEnded writes its line.
  shooter_ = g.currentTurn;
  firstContact_.clear();
  firstTouched_.clear();
  potted_.clear();
  cueBallPotted_ = false;
  shotSteps_ = 0;
  for (int i = 0; i < mainScript::TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    onTable_[i] = onTable(g.ballsArray[i]);
  }
  g.hitTheBall(power);
  // When the strike itself has settled the first ball to be touched, that ball is reported;
  // otherwise firstTouched_ stays empty and shotEnded falls back on the collision.
  if (g.checkFixedUpdateBallTouch && g.firstTargetBallToHit) {
    firstTouched_ = ballName(parseBallNumber(g.firstTargetBallToHit->name()).value_or(0) - 1);
  }
  summary_.shots += 1;
  rackShots_ += 1;
  turnStart_ = engine().time.time;
  phase_ = Phase::Rolling;
}

// Called from both the frame and the physics step. Each call updates the snapshot, so a ball is
// reported once when it goes, and again if it is put back and potted a second time in the same
// shot.
void DemoDriver::watchShot() {
  mainScript& g = *game_;
  for (int i = 0; i < mainScript::TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    const bool on = onTable(g.ballsArray[i]);
    if (onTable_[i] && !on) {
      const std::string name = ballName(i);
      potted_ += (potted_.empty() ? "" : ", ") + name;
      if (options_.kind == DemoKind::Break) out_ << "Potted: " << name << "\n";
    }
    onTable_[i] = on;
  }
  // The game's flag can stay set over many calls, so cueBallPotted_ limits the cue ball to one
  // entry per shot.
  if (g.cueBallPotted && !cueBallPotted_) {
    cueBallPotted_ = true;
    potted_ += std::string(potted_.empty() ? "" : ", ") + "cue ball";
    if (options_.kind == DemoKind::Break) out_ << "Potted: cue ball\n";
  }
}

void DemoDriver::shotEnded() {
  mainScript& g = *game_;
  // The strike scripted no contact: the first ball the cue ball met is the one touched.
  if (firstTouched_.empty()) firstTouched_ = firstContact_.empty() ? "none" : firstContact_;
  const bool foul = g.foulInThisTurn;
  summary_.fouls += foul ? 1 : 0;
  // The break demo ends after this one shot with a fuller report; the exhibition writes one line
  // and plays on.
  if (options_.kind == DemoKind::Break) {
    summary_.physicsSteps = shotSteps_;
    out_ << "First ball touched: " << firstTouched_ << "\n"
         << "Fouls: " << (foul ? "foul" : "none") << "\n"
         << "Balls at a cushion: " << mainScript::railHitCountInThisShot << "\n"
         << "Balls potted: " << g.ballsPottedCount << (potted_.empty() ? "" : " (" + potted_ + ")") << "\n"
         << "Physics steps: " << shotSteps_ << "\n";
    finish();
    return;
  }
  out_ << "Shot " << summary_.shots << ": " << playerName(shooter_) << " hit " << firstTouched_ << ", potted "
       << (potted_.empty() ? "nothing" : potted_) << ", " << (foul ? "foul" : "no foul") << ", next "
       << (g.bGameOver ? "none (rack over)" : playerName(g.currentTurn)) << "\n";
  // Both clocks restart here: one gives the next turn its full stall time, the other makes the
  // next player pause before acting.
  turnStart_ = engine().time.time;
  lastAction_ = turnStart_;
  phase_ = g.bGameOver ? Phase::GameOver : Phase::Table;
}

void DemoDriver::rackEnded() {
  mainScript& g = *game_;
  summary_.racks += 1;
  out_ << "Rack " << summary_.racks << ": " << playerName(g.gameWinner) << " wins after " << rackShots_ << " shots\n";
  rackShots_ = 0;
  // The game time is stored before the summary line prints it, and finish() then leaves it as it
  // is.
  if (summary_.racks >= options_.racks) {
    summary_.gameTime = engine().time.time - startTime_;
    out_ << "Summary: " << summary_.racks << " racks, " << summary_.shots << " shots, " << summary_.fouls << " fouls, "
         << format("%.1f", summary_.gameTime) << " s of game time\n";
    finish();
    return;
  }
  // Playing again goes straight back to the table, so the menus and the naming are passed through
  // once per run.
  g.callOperation("onClickPlayAgainBtn");
  turnStart_ = engine().time.time;
  lastAction_ = turnStart_;
  phase_ = Phase::Table;
}

// Ends the run for success and stall alike. The Done phase also stops the physics and collision
// callbacks, which act just while Rolling. A game time of 0 means that none was stored yet, so it
// is measured here.
void DemoDriver::finish() {
  finished_ = true;
  phase_ = Phase::Done;
  if (summary_.gameTime == 0) summary_.gameTime = engine().time.time - startTime_;
  engine().quit();
}

// Gathers the conditions that playTurn and the Rolling phase wait on, so the message shows which
// of them held the demo up.
void DemoDriver::reportStall(const std::string& waitingFor) {
  const mainScript& g = *game_;
  std::string state = "screen " + mainScript::curScreen;
  if (!g.bTossDone) state += ", toss not done";
  if (g.bBallInHand) state += ", ball in hand";
  if (!g.ballIsStanding) state += ", balls moving:" + movingBalls();
  if (!g.ballsReplaced) state += ", re-rack pending";
  if (g.bGameOver) state += ", game over";
  if (g.bGamePaused) state += ", paused";
  summary_.stall = "waited " + format("%.0f", kStallTime) + " s of game time for " + waitingFor + " (" + state + ")";
  // summary_.racks counts finished racks, so with 2 finished the stall is reported in rack 3.
  out_ << "Stalled: seed " << options_.seed << ", rack " << summary_.racks + 1 << ", shot " << summary_.shots << ": "
       << *summary_.stall << "\n";
  finish();
}

std::string DemoDriver::movingBalls() const {
  const mainScript& g = *game_;
  std::string moving;
  const auto describe = [&](const std::string& name, const Node& ball, const RigidBody& body) {
    const glm::vec3 at = ball.position();
    const float speed = glm::length(body.velocity());
    // The same speed limit as the controller's constant for a standing ball: slower balls are left
    // out of the list.
    if (speed < mainScript::BALL_STANDING_VEL) return;
    moving += " " + name + " at (" + format("%.2f", at.x) + ", " + format("%.2f", at.y) + ", " + format("%.2f", at.z) +
              ") speed " + format("%.3f", speed) + ";";
  };
  if (g.thisTransform && g.thisRigidbody) describe("cue ball", *g.thisTransform, *g.thisRigidbody);
  // Spin is listed apart from speed, as a cue ball too slow for the list above may still be
  // turning.
  if (g.spinRotationY != 0) moving += " cue ball spinning " + format("%.1f", g.spinRotationY) + ";";
  for (int i = 0; i < mainScript::TOTAL_SNOOKER_BALLS_COUNT; ++i) {
    // Potted balls and empty slots are passed over, so the loop can run over the full snooker
    // count in every game.
    if (onTable(g.ballsArray[i]) && g.ballsRigidbodyArray[i]) {
      describe(ballName(i), *g.ballsArray[i], *g.ballsRigidbodyArray[i]);
    }
  }
  return moving;
}

std::string DemoDriver::playerName(TURN turn) const { return game_->playerNames[toInt(turn)]; }

// Takes an index, one less than the ball's number: index 0 is "ball 1" outside snooker, while in
// snooker index 17 is "brown". An index out of range gives a neutral name instead of reading past
// the table of colours.
std::string DemoDriver::ballName(int index) const {
  if (index < 0 || index >= mainScript::TOTAL_SNOOKER_BALLS_COUNT) return "a ball";
  if (options_.game != GAME_MODE::SNOOKER) return "ball " + std::to_string(index + 1);
  return index < kSnookerRedsEnd ? "red" : kSnookerColours[index - kSnookerRedsEnd];
}

}  // namespace baize
