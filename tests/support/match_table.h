// A small headless game built in code for the match and frame-loop tests: the cue ball with its
// controller, display and cue pivot, the 21 balls on the rack spots with their mesh variants, the
// ball-in-hand marker, every screen, the name fields, the notification banner and the in-game
// labels the match set-up writes to.
#pragma once

#include <array>
#include <string>

#include "core/main_script.h"
#include "support/headless_app.h"

namespace baize::testing {

struct MatchTable {
  MatchTable();

  HeadlessApp app;
  mainScript* game = nullptr;
  Node* cueBall = nullptr;
  std::array<Node*, 21> balls{};

  // The node at `path` from the scene root, created with its missing parents.
  Node& make(const std::string& path);
  // Runs a second of frames, long enough for a screen change to finish.
  void settle() { app.runFor(1.0); }
  // Puts the game on the in-game screen with play open: the toss done and every ball standing.
  void openPlay();
  // Speed of the cue ball, units per second.
  float cueBallSpeed() const;
};

}  // namespace baize::testing
