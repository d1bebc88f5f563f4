// Plays the opening of an eight-ball match in a real window with the mouse: the menus clicked
// through, the names typed, the help screen left, the toss notice read, and the breaker's cue ball
// in hand, then the pause button, then the rack's end. Saves a screenshot at the toss, one at the
// ball in hand, one of the pause screen over the blurred table and one of the result screen, and
// checks the game got there.
#include <cstdio>
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/app/main_loop.h"
#include "platform/app/sdl_backend.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"
#include "ui/notification_script.h"

namespace {

using baize::mainScript;

struct Run {
  baize::Engine& engine;
  baize::SdlBackend& window;
  baize::MainLoop& loop;

  void frames(double seconds) {
    const double end = window.now() + seconds;
    while (window.now() < end) loop.runFrame();
  }

  // A left click at the centre of the interface element at `path`; false when it is not shown.
  bool click(const std::string& path) {
    baize::Node* node = engine.scene.find("Canvas/AllParent/" + path);
    if (!node || !node->activeInHierarchy()) {
      std::fprintf(stderr, "%s is not shown\n", path.c_str());
      return false;
    }
    const baize::Canvas* canvas = engine.scene.find("Canvas")->getComponent<baize::Canvas>();
    const glm::vec2 at = baize::frameOf(*node).canvasBounds().center() * canvas->scale();
    engine.input.fingerDown(0, at);
    loop.runFrame();
    engine.input.fingerUp(0, at);
    frames(1.5);
    std::printf("clicked %s at (%.0f, %.0f): now on %s\n", path.c_str(), at.x, at.y, mainScript::curScreen.c_str());
    return true;
  }

  bool screenshot(const std::string& file) {
    std::string error;
    if (window.saveScreenshot(engine, file, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: match_window_check TOSS.png BALL_IN_HAND.png PAUSE.png RESULT.png\n");
    return 2;
  }
  std::string error;
  auto window = baize::SdlBackend::open({"Baize match check", 1280, 720}, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  baize::EngineOptions options;
  options.headless = false;
  baize::Engine engine(options);
  // A player who has chosen a control before, so the first match goes straight to the help.
  engine.store.setInt("userSelControlDone", 1);
  const auto game = baize::loadGameScene(engine);
  if (!game->ok) {
    std::fprintf(stderr, "%s\n", game->error.c_str());
    return 1;
  }
  mainScript& controller = *game->controller;
  baize::MainLoop loop(engine, *window);
  Run run{engine, *window, loop};
  // The menu's buttons fly in after half a second of the scene.
  run.frames(2.0);

  bool ok = run.click("MainMenu/Games/PlayBtn") && run.click("MainMenu1/Games/EightBallBtn") &&
            run.click("ModeTypeSelect/ButtonsParent/VsCpuBtn");
  if (ok) {
    controller.enterNamePlayerTexts[0]->setText("Ann");
    controller.enterNamePlayerTexts[1]->setText("Bob");
    ok = run.click("EnterName/BG/Group/StartBtn") && mainScript::curScreen == "Help";
  }
  if (ok) ok = run.click("Help");
  run.frames(1.5);
  const std::string notice = baize::notificationScript::notifText;
  std::printf("screen %s, notice \"%s\"\n", mainScript::curScreen.c_str(), notice.c_str());
  ok = ok && mainScript::curScreen == "InGame" && notice == "Ann has won the toss\nand will break first.";
  ok = run.screenshot(argv[1]) && ok;

  run.frames(6.0);
  std::printf("toss done %d, ball in hand %d\n", controller.bTossDone, controller.bBallInHand);
  ok = ok && controller.bTossDone && controller.bBallInHand;
  ok = run.screenshot(argv[2]) && ok;

  ok = ok && run.click("InGame/LeftSideBtns/PauseBtn") && mainScript::curScreen == "Pause" && controller.bGamePaused;
  ok = run.screenshot(argv[3]) && ok;

  // Back to the table, and the rack ends with the player's win.
  ok = ok && run.click("Pause/BG/ResumeBtn") && !controller.bGamePaused;
  controller.gameWinner = baize::TURN::PLAYER_1;
  controller.calculateRacks();
  controller.scheduleGameOverWithNotif("8 Ball Pocketed");
  run.frames(5.0);
  std::printf("screen %s\n", mainScript::curScreen.c_str());
  ok = ok && mainScript::curScreen == "GameOver";
  ok = run.screenshot(argv[4]) && ok;
  std::printf("%s\n", ok ? "the match opened as a player opens it" : "the match did not open");
  return ok ? 0 : 1;
}
