// Replays a break in a real window under Xvfb: clicks an eight-ball match open, breaks, waits for
// the balls to stop and saves a screenshot of the table with its REPLAY button, clicks it and
// saves one in the middle of the replay, where the balls are drawn where they were then and not
// where they stopped, each of its frames drawn (the screen is not left alone as for a still table).
// The window then closes with the replay still playing, as a player's would.
// Usage: replay_check AFTER.png REPLAY.png
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>

#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "window/game_window.h"

namespace {

using baize::mainScript;
using baize::window_check::GameWindow;

// Waits at most this long for a screen, a turn or the balls, seconds of the game's clock.
constexpr double kPatience = 60;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: replay_check AFTER.png REPLAY.png\n");
    return 2;
  }
  GameWindow run("Baize replay check");
  if (!run.ok()) return 1;
  mainScript& c = run.controller();
  run.framesUntil([] { return mainScript::curScreen == "MainMenu" && mainScript::btnAnimValue == 0.0f; }, kPatience);
  bool ok = run.click("MainMenu/Games/PlayBtn") && run.click("MainMenu1/Games/EightBallBtn") &&
            run.click("ModeTypeSelect/ButtonsParent/TwoPlayerBtn");
  c.enterNamePlayerTexts[0]->setText("Ann");
  c.enterNamePlayerTexts[1]->setText("Bob");
  ok = ok && run.click("EnterName/BG/Group/StartBtn") && run.click("Help/BG");
  run.framesUntil([&] { return c.bTossDone && c.bBallInHand; }, kPatience);
  ok = ok && c.bBallInHand && run.click("InGame/OkBtnParent/OkBtn") &&
       run.click("InGame/PowerMeters/SetPower/StrikeBtn");
  run.framesUntil([&] { return c.strikeCount == 1 && c.ballIsStanding; }, kPatience);
  std::printf("break played %d, balls standing %d\n", c.strikeCount, c.ballIsStanding);
  run.frames(0.5);
  ok = ok && c.ballIsStanding && run.screenshot(argv[1]) && run.click("InGame/LeftSideBtns/ReplayBtn");
  if (!ok || !c.replayPlaying) {
    std::printf("no replay of the break\n");
    return 1;
  }

  // The click's own frames have run into the replay, the rack breaking up; a little more of it.
  const long long drawnBefore = run.window().framesDrawn();
  const std::uint64_t framesBefore = run.engine().time.frameCount;
  const double from = c.replayTime;
  run.framesUntil([&] { return c.replayTime > from + 0.3; }, kPatience);
  const long long drawn = run.window().framesDrawn() - drawnBefore;
  const auto frames = static_cast<long long>(run.engine().time.frameCount - framesBefore);
  std::printf("%lld of %lld frames drawn while the balls move in the replay\n", drawn, frames);
  const baize::ShotFrame& shown = c.shotRecording[c.replayFrame];
  const baize::ShotFrame& last = c.shotRecording[c.shotRecording.size() - 1];
  float apart = 0;
  for (std::size_t i = 0; i < baize::ShotFrame::kBalls; ++i) {
    if (shown.balls[i].shown && last.balls[i].shown) {
      apart = std::max(apart, glm::distance(shown.balls[i].position, last.balls[i].position));
    }
  }
  std::printf("replay at %.2f s, frame %zu of %zu, a ball %.1f from where it stopped\n", c.replayTime, c.replayFrame,
              c.shotRecording.size(), apart);
  ok = c.replayPlaying && apart > 1.0f && c.bottomBlinkingTextText->text == "Replay" && frames > 0 && drawn == frames;
  ok = run.screenshot(argv[2]) && ok;
  std::printf("%s\n", ok ? "the break replays in the window" : "the replay did not show");
  return ok ? 0 : 1;
}
