// Opens the game in a real window of the given size and checks that every screen fits it: each
// control shown (button, switch, slider, field) lies wholly inside the window and is at least
// 24 pixels tall. Walks every menu screen and each settings tab, then clicks a match open to the
// breaker's first shot with the power panel in, and saves a screenshot of the main menu and of
// the match.
// Usage: layout_check WIDTH HEIGHT MENU.png MATCH.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/ui_animator_power_meter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "window/game_window.h"

namespace {

using baize::mainScript;
using baize::window_check::GameWindow;

// The smallest control height a mouse or a finger can comfortably hit; a slider needs that length
// along its track.
constexpr float kMinControlPixels = 24.0f;

// Lists each control of the current screen that leaves the window or is too small; true when none.
bool controlsFit(GameWindow& run, const std::string& what) {
  baize::Engine& engine = run.engine();
  auto* canvas = engine.scene.find("Canvas")->getComponent<baize::Canvas>();
  const float scale = canvas->scale();
  const float w = static_cast<float>(engine.screen.width);
  const float h = static_cast<float>(engine.screen.height);
  const auto controls = engine.ui.shownControls(*canvas);
  bool ok = !controls.empty();
  if (!ok) std::fprintf(stderr, "%s: no control shown\n", what.c_str());
  for (const baize::ShownControl& c : controls) {
    const baize::Rect px{c.bounds.x * scale, c.bounds.y * scale, c.bounds.width * scale, c.bounds.height * scale};
    const bool inside = px.x >= -0.5f && px.y >= -0.5f && px.xMax() <= w + 0.5f && px.yMax() <= h + 0.5f;
    const bool slider = c.control->node().getComponent<baize::Slider>() != nullptr;
    const bool tall = (slider ? std::max(px.width, px.height) : px.height) >= kMinControlPixels;
    if (inside && tall) continue;
    ok = false;
    std::fprintf(stderr, "%s: %s at (%.0f, %.0f) %.0fx%.0f px %s\n", what.c_str(), c.control->node().path().c_str(),
                 px.x, px.y, px.width, px.height, inside ? "is too small" : "leaves the window");
  }
  std::printf("%s: %zu controls %s\n", what.c_str(), controls.size(), ok ? "fit" : "do not fit");
  return ok;
}

// Waits at most this long for a screen or a turn, seconds of wall time: a software rasteriser on
// a busy machine may draw only a few frames a second.
constexpr double kPatience = 30;

// Runs frames until `screen` is current and its transition has come in.
void waitForScreen(GameWindow& run, const std::string& screen) {
  run.framesUntil([&] { return mainScript::curScreen == screen && mainScript::btnAnimValue == 0.0f; }, kPatience);
  run.frames(0.1);
}

void showScreen(GameWindow& run, const std::string& screen) {
  run.controller().switchScreen(screen);
  waitForScreen(run, screen);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: layout_check WIDTH HEIGHT MENU.png MATCH.png\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  GameWindow run("Baize layout check", width, height);
  if (!run.ok()) return 1;
  mainScript& controller = run.controller();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  waitForScreen(run, "MainMenu");

  bool ok = controlsFit(run, size + " MainMenu");
  ok = run.screenshot(argv[3]) && ok;

  // Every menu screen; the message box and the table's own screens come up in play.
  for (const char* screen :
       {"MainMenu1", "SnookerRedSelect", "ModeTypeSelect", "EnterName", "EnterNameSolo", "SelectAvatar", "About",
        "SelectControl", "Stats", "Rules", "HighScores", "SelectCue", "Help", "Pause", "GameOver", "GameOverSolo"}) {
    showScreen(run, screen);
    // The help screen has no control: any click leaves it.
    if (std::string(screen) != "Help") ok = controlsFit(run, size + " " + screen) && ok;
  }
  showScreen(run, "Settings");
  for (int tab = 0; tab < 4; ++tab) {
    controller.switchSettingsGroup(tab);
    run.frames(0.2);
    ok = controlsFit(run, size + " Settings tab " + std::to_string(tab)) && ok;
  }
  run.controller().backButtonFunctions();
  waitForScreen(run, "MainMenu");

  // A match: the breaker's ball in hand placed, the power panel in.
  bool opened = run.click("MainMenu/Games/PlayBtn") && run.click("MainMenu1/Games/EightBallBtn") &&
                run.click("ModeTypeSelect/ButtonsParent/VsCpuBtn");
  controller.enterNamePlayerTexts[0]->setText("Ann");
  controller.enterNamePlayerTexts[1]->setText("Bob");
  opened = opened && run.click("EnterName/BG/Group/StartBtn") && run.click("Help");
  run.framesUntil([&] { return controller.bTossDone && controller.bBallInHand; }, kPatience);
  opened = opened && controller.bBallInHand && controlsFit(run, size + " InGame, ball in hand");
  opened = opened && run.click("InGame/OkBtnParent/OkBtn");
  // The power panel slides in.
  const auto* panel = controller.powerMetersParentRectTrans->node().getComponent<baize::uiAnimatorPowerMeter>();
  run.framesUntil([&] { return controller.powerMeterActive && panel && panel->animValue < 0.01f; }, kPatience);
  opened = opened && controller.powerMeterActive && controlsFit(run, size + " InGame, aiming");
  if (!opened) std::fprintf(stderr, "%s: the match did not open to its first shot\n", size.c_str());
  ok = run.screenshot(argv[4]) && opened && ok;
  std::printf("%s\n", ok ? "every screen fits the window" : "a screen does not fit the window");
  return ok ? 0 : 1;
}
