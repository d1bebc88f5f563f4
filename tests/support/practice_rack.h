// The whole game taken to a solo challenge, the cue ball placed where it starts and the player free
// to aim, or to a match's toss, for tests that play through the game view's own interface.
#pragma once

#include <optional>
#include <string>

#include "core/game_types.h"
#include "support/game_fixture.h"

namespace baize::testing {

// A game that opens on the main menu with a control already chosen and ball in hand kept in the
// normal view.
GameFixture::Options practiceOptions();

// Taps through the menus to the solo challenge behind the main menu's `button` ("PracticeBtn",
// "TimeTrialBtn", "MatrixBtn"), waits for the cue ball in hand, confirms it where it lies and gives
// player 1 the shot, with `control` when one is given. False (with a test failure) if the game did
// not get there.
bool openSoloChallenge(GameFixture& game, const std::string& button, std::optional<CONTROLS> control = {});

// The same for a practice rack.
bool openPracticeRack(GameFixture& game, CONTROLS control);

// Starts a match of `mode` against `opponent` (with the name screen's `racksChoice`) by the
// operations the selection screens call, leaves the first match's help screen and waits for the toss.
void openMatchAtTheToss(GameFixture& game, GAME_MODE mode, MODE_TYPE opponent, int racksChoice = 0);

}  // namespace baize::testing
