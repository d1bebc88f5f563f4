// Plays the solo challenges in a real window with the mouse: a time trial opened from the main
// menu, three balls potted in one shot and the clock run out, then a matrix game with two balls
// potted, then the same matrix game played left-handed with the ball numbers held up. Saves the
// time trial's view, its result screen and the matrix game's two views, and checks the texts a
// player reads on them.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "window/game_window.h"

namespace {

using baize::mainScript;

struct Run {
  baize::window_check::GameWindow& window;
  mainScript& game;

  void frames(double seconds) { window.frames(seconds); }
  bool click(const std::string& path) { return window.click(path); }
  bool screenshot(const std::string& file) { return window.screenshot(file); }

  // From the main menu to the table of the challenge behind `button`, the cue ball confirmed.
  bool open(const std::string& button) {
    if (!click("MainMenu/Games/" + button)) return false;
    game.enterSoloNamePlayerText->setText("Ann");
    if (!click("EnterNameSolo/BG/Group/StartBtn")) return false;
    // The help screen comes up before the first game only.
    if (mainScript::curScreen == "Help" && !click("Help")) return false;
    // The start notice goes, then the cue ball is in hand and its OK button fades in.
    window.framesUntil([this] { return game.bBallInHand; }, 12.0);
    frames(1.5);
    return click("InGame/OkBtnParent/OkBtn") && !game.bBallInHand;
  }

  // One shot potting `balls` in order, judged once they stand.
  void pot(std::initializer_list<int> balls) {
    game.strikeCount += 1;
    game.ballPottedInThisTurn = false;
    for (int n : balls) game.holesTriggerOnEnter(n);
    game.onBallStand();
    frames(0.5);
  }

  // The text shown by the label at `path`, or "(none)".
  std::string text(const std::string& path) {
    baize::Node* node = window.engine().scene.find("Canvas/AllParent/" + path);
    const baize::Label* label = node ? node->getComponent<baize::Label>() : nullptr;
    return label && node->activeInHierarchy() ? label->text : "(none)";
  }

  bool expect(const std::string& path, const std::string& wanted) {
    const std::string shown = text(path);
    std::printf("%s shows \"%s\"\n", path.c_str(), shown.c_str());
    return shown == wanted;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: solo_window_check TIME_TRIAL.png RESULT.png MATRIX.png MATRIX_LEFT.png\n");
    return 2;
  }
  baize::window_check::GameWindow window("Baize solo check");
  if (!window.ok()) return 1;
  mainScript& controller = window.controller();
  Run run{window, controller};
  // The menu's buttons fly in after half a second of the scene.
  run.frames(2.0);

  bool ok = run.open("TimeTrialBtn");
  run.pot({3, 7, 12});
  ok = run.expect("InGame/ScoreDisplay", "750") && run.expect("InGame/ScoreDisplay/Multiplier", "x1") && ok;
  ok = run.screenshot(argv[1]) && ok;

  // The clock runs out: the notice, then the result screen.
  controller.ttCurrentTime -= 300;
  run.frames(5.0);
  ok = run.expect("GameOverSolo/BG/Score", "750") && ok;
  ok = run.expect("GameOverSolo/BG/Best", "<color=#f90>NEW</color> BEST SCORE: 750") && ok;
  ok = run.screenshot(argv[2]) && ok;

  ok = run.click("GameOverSolo/BG/MainMenuBtn") && mainScript::curScreen == "MainMenu" && ok;
  run.frames(1.0);
  ok = run.open("MatrixBtn") && ok;
  run.pot({2});
  run.pot({5});
  ok = run.expect("InGame/ScoreDisplay", "6") && run.expect("InGame/RightSide/Text", "1") && ok;
  ok = run.screenshot(argv[3]) && ok;

  // Left-handed, holding the ball-number button down.
  controller.handMode = {baize::HAND_MODE::Left, baize::HAND_MODE::Left};
  controller.switchControls();
  controller.matrixBallNumBtnPointerDown();
  run.frames(1.0);
  ok = run.screenshot(argv[4]) && ok;
  controller.matrixBallNumBtnPointerUp();
  std::printf("%s\n", ok ? "the solo challenges play as a player sees them" : "the solo challenges did not play");
  return ok ? 0 : 1;
}
