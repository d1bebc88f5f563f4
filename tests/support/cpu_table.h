// Games against the computer on the game's own headless table: a game opened to its toss, and
// small arranged tables that hand the computer one position to play.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "support/game_fixture.h"

namespace baize::testing {

// Opens a game of `mode` against the computer at `level` and runs until the toss notice shows;
// the computer breaks when `cpuBreaks`, else the person does.
void openCpuGame(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY level, bool cpuBreaks);

// Opens a watched game of `mode`, the first computer at `first` and the second at `second`, with the
// operations the game selection and the name screen use; the toss follows.
void openWatchedCpuGame(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY first, AI_DIFFICULTY second);

// An object ball by index (ball number − 1) at a spot on the cloth (x, z).
struct PlacedBall {
  int index;
  glm::vec2 at;
};

// A game of `mode` at `level` past its break with only `balls` on the table and the cue ball at
// `cueBall`: no ball in hand, the computer to play, its turn begun and nothing scheduled yet.
void arrangeTable(GameFixture& f, GAME_MODE mode, AI_DIFFICULTY level, const std::vector<PlacedBall>& balls,
                  glm::vec2 cueBall);

// Runs frames until `done` holds or `seconds` of game time pass; whether it held.
bool runUntil(GameFixture& f, const std::function<bool()>& done, double seconds);

}  // namespace baize::testing
