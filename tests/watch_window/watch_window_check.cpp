// Watches the computer play itself in a real window with the mouse: the game selection's WATCH
// choice, the two computers' levels, a nine-ball rack played by both to its result (its time run
// four times as fast), paused once on the way, and the back key from the result to the main menu.
// Saves a screenshot of the opponent choice, of the levels, of the table during play, of the pause
// screen and of the result.
#include <cstdio>
#include <string>

#include "platform/input/input.h"
#include "ui/notification_script.h"
#include "window/game_window.h"

int main(int argc, char** argv) {
  using baize::mainScript;
  if (argc != 6) {
    std::fprintf(stderr, "usage: watch_window_check CHOICE.png LEVELS.png TABLE.png PAUSE.png RESULT.png\n");
    return 2;
  }
  baize::window_check::GameWindow run("Baize watch check");
  if (!run.ok()) return 1;
  mainScript& controller = run.controller();
  // The menu's buttons fly in after half a second of the scene.
  run.frames(2.0);

  bool ok = run.click("MainMenu/Games/PlayBtn") && run.click("MainMenu1/Games/NineBallBtn");
  ok = run.screenshot(argv[1]) && ok;
  ok = ok && run.click("ModeTypeSelect/ButtonsParent/WatchBtn") && mainScript::curScreen == "EnterName";
  ok = ok && run.click("EnterName/BG/Group/ForWatch/Player1/Level2") &&
       run.click("EnterName/BG/Group/ForWatch/Player2/Level2");
  ok = run.screenshot(argv[2]) && ok;
  // A watched game goes straight to the table, even the first since the game started.
  ok = ok && run.click("EnterName/BG/Group/StartBtn") && mainScript::curScreen == "InGame";
  std::printf("players \"%s\" and \"%s\"\n", controller.playerNames[0].c_str(), controller.playerNames[1].c_str());

  // Four times as fast, as long as the game is not paused.
  baize::Engine& engine = run.engine();
  const auto fast = [&] {
    if (!controller.bGamePaused) engine.time.timeScale = 4;
  };
  int strikes = 0;
  run.framesUntil(
      [&] {
        fast();
        return controller.strikeCount >= 2 && controller.ballIsStanding &&
               !baize::notificationScript::notifText.empty();
      },
      120.0);
  strikes = controller.strikeCount;
  // The notice slides in.
  run.frames(0.4);
  std::printf("after %d strokes: notice \"%s\"\n", strikes, baize::notificationScript::notifText.c_str());
  ok = ok && strikes >= 2;
  ok = run.screenshot(argv[3]) && ok;

  ok = ok && run.click("InGame/LeftSideBtns/PauseBtn") && mainScript::curScreen == "Pause" && controller.bGamePaused;
  ok = run.screenshot(argv[4]) && ok;
  ok = ok && run.click("Pause/BG/ResumeBtn") && !controller.bGamePaused;

  run.framesUntil(
      [&] {
        fast();
        return mainScript::curScreen == "GameOver";
      },
      240.0);
  std::printf("screen %s after %d strokes\n", mainScript::curScreen.c_str(), controller.strikeCount);
  ok = ok && mainScript::curScreen == "GameOver";
  run.frames(1.5);
  ok = run.screenshot(argv[5]) && ok;

  // The back key, as from a match's result, leads to the main menu.
  engine.input.key(baize::Key::Back, true);
  run.loop().runFrame();
  engine.input.key(baize::Key::Back, false);
  run.frames(1.5);
  std::printf("after the back key: %s\n", mainScript::curScreen.c_str());
  ok = ok && mainScript::curScreen == "MainMenu";
  std::printf("%s\n", ok ? "the computer played itself from the menu back to it" : "the watched game went wrong");
  return ok ? 0 : 1;
}
