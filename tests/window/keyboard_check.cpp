// Plays the opening of a match from the keyboard alone in a real window under Xvfb, the keys going
// through SDL as a player's would: Tab walks the focus ring through the main menu, Enter presses
// PLAY, eight-ball, two players and START, leaves the help, confirms the cue ball's place,
// then the arrows aim, Down lowers the power and Space breaks. Saves a screenshot of the main menu
// with its focus ring and one of the break.
// Usage: keyboard_check MENU.png BREAK.png
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "window/game_window.h"

namespace {

using baize::mainScript;
using baize::window_check::GameWindow;

// Waits at most this long for a screen or a turn, seconds of wall time.
constexpr double kPatience = 30;

void pushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// Presses and releases a key with a few frames between.
void press(GameWindow& run, SDL_Keycode key) {
  pushKey(key, true);
  run.frames(0.05);
  pushKey(key, false);
  run.frames(0.05);
}

void hold(GameWindow& run, SDL_Keycode key, double seconds) {
  pushKey(key, true);
  run.frames(seconds);
  pushKey(key, false);
  run.frames(0.05);
}

std::string focused(GameWindow& run) {
  const mainScript& c = run.controller();
  return c.keyFocus && c.keyFocusShown ? c.keyFocus->node().name() : "none";
}

// Presses Tab until the focus is on `name` (at most a screen's worth); false when it never comes.
bool tabTo(GameWindow& run, const std::string& name) {
  for (int i = 0; i < 24 && focused(run) != name; ++i) press(run, SDLK_TAB);
  std::printf("focus on %s\n", focused(run).c_str());
  return focused(run) == name;
}

bool waitForScreen(GameWindow& run, const std::string& screen) {
  run.framesUntil([&] { return mainScript::curScreen == screen && mainScript::btnAnimValue == 0.0f; }, kPatience);
  std::printf("on %s\n", mainScript::curScreen.c_str());
  return mainScript::curScreen == screen;
}

// Tabs to `button`, presses Enter and waits for `next`.
bool choose(GameWindow& run, const std::string& button, const std::string& next) {
  if (!tabTo(run, button)) return false;
  press(run, SDLK_RETURN);
  return waitForScreen(run, next);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: keyboard_check MENU.png BREAK.png\n");
    return 2;
  }
  GameWindow run("Baize keyboard check");
  if (!run.ok()) return 1;
  mainScript& c = run.controller();
  bool ok = waitForScreen(run, "MainMenu");

  // The focus walks the main menu in reading order.
  std::string walked;
  for (int i = 0; i < 4; ++i) {
    press(run, SDLK_TAB);
    if (!walked.empty()) walked += ' ';
    walked += focused(run);
  }
  std::printf("Tab walks: %s\n", walked.c_str());
  ok = walked == "CloseBtn PlayBtn TimeTrialBtn MatrixBtn" && ok;
  ok = c.keyFocusRingObj && c.keyFocusRingObj->activeInHierarchy() && ok;
  ok = run.screenshot(argv[1]) && ok;

  ok = ok && choose(run, "PlayBtn", "MainMenu1") && choose(run, "EightBallBtn", "ModeTypeSelect") &&
       choose(run, "TwoPlayerBtn", "EnterName");
  // A first start has no names saved; typing them is the field's own business.
  c.enterNamePlayerTexts[0]->setText("Ann");
  c.enterNamePlayerTexts[1]->setText("Bob");
  ok = ok && choose(run, "StartBtn", "Help");
  if (ok) press(run, SDLK_RETURN);
  ok = ok && waitForScreen(run, "InGame");
  run.framesUntil([&] { return c.bTossDone && c.bBallInHand; }, kPatience);
  std::printf("toss done %d, ball in hand %d\n", c.bTossDone, c.bBallInHand);
  ok = ok && c.bBallInHand && !c.aiPlaying;
  if (!ok) {
    std::printf("no player has the break\n");
    return 1;
  }

  press(run, SDLK_RETURN);
  run.framesUntil([&] { return c.powerMeterActive; }, kPatience);
  const float aim = c.inputToRotTarget.x;
  hold(run, SDLK_LEFT, 0.3);
  const float power = c.strikePowerVal;
  hold(run, SDLK_DOWN, 0.3);
  std::printf("aim %.1f -> %.1f, power %.2f -> %.2f\n", aim, c.inputToRotTarget.x, power, c.strikePowerVal);
  ok = c.inputToRotTarget.x < aim && c.strikePowerVal < power && ok;
  const int strikes = c.strikeCount;
  press(run, SDLK_SPACE);
  run.frames(0.3);
  std::printf("strikes %d -> %d, balls rolling %d\n", strikes, c.strikeCount, !c.ballIsStanding);
  ok = c.strikeCount == strikes + 1 && !c.ballIsStanding && ok;
  ok = run.screenshot(argv[2]) && ok;
  std::printf("%s\n", ok ? "a break played from the keyboard" : "the keyboard did not play the break");
  return ok ? 0 : 1;
}
