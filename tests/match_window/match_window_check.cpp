// Plays the opening of an eight-ball match in a real window with the mouse: the menus clicked
// through, the names typed, the help screen left, the toss notice read, and the breaker's cue ball
// in hand, carried with the mouse in the view from above, then the pause button, then the rack's
// end. Saves a screenshot at the toss, one at the ball in hand, one of it carried in the top view,
// one of the pause screen over the blurred table and one of the result screen, and checks the game
// got there.
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>

#include "platform/render/camera.h"
#include "platform/ui/input_field.h"
#include "ui/notification_script.h"
#include "window/game_window.h"

int main(int argc, char** argv) {
  using baize::mainScript;
  if (argc != 6) {
    std::fprintf(stderr, "usage: match_window_check TOSS.png BALL_IN_HAND.png TOP_VIEW.png PAUSE.png RESULT.png\n");
    return 2;
  }
  baize::window_check::GameWindow run("Baize match check");
  if (!run.ok()) return 1;
  mainScript& controller = run.controller();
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

  // From above, the ball stays under the mouse as it is dragged.
  ok = ok && run.click("InGame/LeftSideBtns/CameraBtn") && controller.cameraMode == baize::CAMERA_MODE::TOP;
  const glm::vec2 from(controller.cameraObjCamera->worldToScreenPoint(controller.thisTransform->position()));
  const glm::vec2 to = from + glm::vec2(-160, 90);
  run.drag(from, to, 20);
  const glm::vec2 at(controller.cameraObjCamera->worldToScreenPoint(controller.thisTransform->position()));
  std::printf("dragged the cue ball to (%.0f, %.0f): it lies at (%.0f, %.0f)\n", to.x, to.y, at.x, at.y);
  ok = ok && glm::distance(at, to) < 3.0f;
  ok = run.screenshot(argv[3]) && ok;
  ok = ok && run.click("InGame/LeftSideBtns/CameraBtn") && controller.cameraMode == baize::CAMERA_MODE::NORMAL;

  ok = ok && run.click("InGame/LeftSideBtns/PauseBtn") && mainScript::curScreen == "Pause" && controller.bGamePaused;
  ok = run.screenshot(argv[4]) && ok;

  // Back to the table, and the rack ends with the player's win.
  ok = ok && run.click("Pause/BG/ResumeBtn") && !controller.bGamePaused;
  controller.gameWinner = baize::TURN::PLAYER_1;
  controller.calculateRacks();
  controller.scheduleGameOverWithNotif("8 Ball Pocketed");
  run.frames(5.0);
  std::printf("screen %s\n", mainScript::curScreen.c_str());
  ok = ok && mainScript::curScreen == "GameOver";
  ok = run.screenshot(argv[5]) && ok;
  std::printf("%s\n", ok ? "the match opened as a player opens it" : "the match did not open");
  return ok ? 0 : 1;
}
