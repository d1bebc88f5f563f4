// A player that runs the game by itself: the break demo (one full-power break, its record printed),
// the exhibition (two players aimed by auto aim, rack after rack), the table (a match set up and
// left at its first shot, to look at) and the aim (the same with the aim turning, to time
// drawing), through the controller's own operations, as a person's taps would call them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/game_types.h"
#include "platform/app/random.h"
#include "platform/scene/behaviour.h"

namespace baize {

class mainScript;

// What the demo plays: one break, whole racks, nothing past the first shot's aim, or that aim
// turning slowly round the table for good.
enum class DemoKind { Break, Rack, Table, Aim };

struct DemoOptions {
  DemoKind kind = DemoKind::Break;
  GAME_MODE game = GAME_MODE::EIGHT_BALL;
  // Racks the exhibition plays, each a match of one rack.
  int racks = 1;
  // Seeds the demo players' power and aim error.
  std::uint64_t seed = 1;
};

// What a demo run did, for its summary line and for tests.
struct DemoSummary {
  int racks = 0;
  int shots = 0;
  int fouls = 0;
  // Physics steps from the strike until every ball stood (the break demo's shot).
  int physicsSteps = 0;
  // Game seconds from the first frame of the demo to its end.
  double gameTime = 0;
  // Set when a turn went a minute of game time without a shot: what the game was waiting for.
  std::optional<std::string> stall;
};

// The demo's name for a game on the command line ("8ball", "9ball", "uk8ball", "snooker"), or
// nothing for any other word.
std::optional<GAME_MODE> demoGameFromName(const std::string& name);

// Sits on the cue ball next to its controller, watches the controller's state each frame and
// calls its operations; quits the engine once the demo is over or has stalled.
class DemoDriver : public Behaviour {
 public:
  DemoDriver(DemoOptions options, std::ostream& out);

  std::string_view typeName() const override { return "DemoDriver"; }

  // The demo has ended: every rack played, the break's record printed, or a stall reported (the
  // table demo never ends by itself).
  bool finished() const { return finished_; }
  const DemoSummary& summary() const { return summary_; }

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  enum class Phase { Menus, Naming, Table, Rolling, GameOver, Holding, Done };

  void startMatch();
  void playTurn();
  void strike();
  void watchShot();
  void shotEnded();
  void rackEnded();
  void finish();
  void reportStall(const std::string& waitingFor);
  // The balls still moving (and the cue ball's spin), with where they are and how fast.
  std::string movingBalls() const;
  std::string playerName(TURN turn) const;
  std::string ballName(int index) const;

  DemoOptions options_;
  std::ostream& out_;
  Random random_;
  mainScript* game_ = nullptr;
  Phase phase_ = Phase::Menus;
  bool finished_ = false;
  DemoSummary summary_;
  double startTime_ = 0;
  // Game time the current turn began (the last shot ended or the rack started).
  double turnStart_ = 0;
  // Game time of the driver's last tap or the end of the last shot.
  double lastAction_ = 0;
  int rackShots_ = 0;
  int shotSteps_ = 0;
  TURN shooter_ = TURN::PLAYER_1;
  // The shot's first ball touched as the cue ball's contacts show it, when the strike scripted none.
  std::string firstContact_;
  std::string firstTouched_;
  std::string potted_;
  bool cueBallPotted_ = false;
  std::array<bool, 21> onTable_{};
};

}  // namespace baize
