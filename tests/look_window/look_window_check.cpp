// Walks the game in a real 1280x720 window with the mouse and saves what a new player looks at:
// the main menu, the settings' switches and table page, the solo name screen being typed into, the
// cue choice, a practice shot lined up on the blue cloth (white guide, then red), the spin panel,
// the cue ball in hand in the top view, and the table with the room switched on. Checks the
// pictures where a fault would show: each cue button shows its cue, each switch its knob.
#include <cstdio>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "window/game_window.h"
#include "window/picture.h"

namespace {

using baize::mainScript;
using baize::Node;
using baize::window_check::GameWindow;
using baize::window_check::Rgb;

// The screenshot "look_NAME.png" in the folder, saved and read back.
struct Shots {
  GameWindow& run;
  std::string folder;
  std::shared_ptr<baize::Texture> take(const char* name) {
    const std::string path = folder + "/look_" + name + ".png";
    if (!run.screenshot(path)) return nullptr;
    return baize::window_check::loadPicture(path);
  }
};

// The element's rectangle on the screenshot, y from the top, in pixels.
struct Box {
  int x0, y0, x1, y1;
};
Box boxOf(GameWindow& run, const std::string& path) {
  const Node* node = run.engine().scene.find("Canvas/AllParent/" + path);
  const float scale = run.engine().scene.find("Canvas")->getComponent<baize::Canvas>()->scale();
  const baize::Rect r = baize::frameOf(*node).canvasBounds();
  const int h = run.engine().screen.height;
  return {static_cast<int>(r.x * scale), h - static_cast<int>(r.yMax() * scale), static_cast<int>(r.xMax() * scale),
          h - static_cast<int>(r.y * scale)};
}

// How many distinct colours (in steps of 32) the box's middle row shows: a plain button shows one
// or two, a picture many.
int coloursAcross(const baize::Texture& shot, const Box& b) {
  bool seen[8 * 8 * 8] = {};
  int count = 0;
  const int y = (b.y0 + b.y1) / 2;
  for (int x = b.x0; x < b.x1; ++x) {
    const Rgb c = baize::window_check::at(shot, x, y);
    const int key = (c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32;
    if (!seen[key]) ++count;
    seen[key] = true;
  }
  return count;
}

bool isWhite(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }

// The mean of red, green and blue over a box.
float brightness(const baize::Texture& shot, const Box& b) {
  double sum = 0;
  int count = 0;
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      const Rgb c = baize::window_check::at(shot, x, y);
      sum += (c.r + c.g + c.b) / 3.0;
      ++count;
    }
  }
  return count ? static_cast<float>(sum / count) : 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: look_window_check FOLDER\n");
    return 2;
  }
  GameWindow run("Baize look check");
  if (!run.ok()) return 1;
  Shots shots{run, argv[1]};
  mainScript& controller = run.controller();
  run.frames(2.0);
  // The menu over the furnished room, then as it opens by default.
  controller.onRoomEnabledToggle(true);
  run.frames(0.2);
  bool ok = shots.take("main_menu_room") != nullptr;
  controller.onRoomEnabledToggle(false);
  run.frames(0.2);
  ok = shots.take("main_menu") != nullptr && ok;

  // Each switch shows a white knob.
  ok = ok && run.click("MainMenu/Entries/SettingsBtn") && run.click("Settings/Tabs/Tab3");
  if (auto shot = shots.take("settings_switches")) {
    for (const char* name : {"RedGuideToggle", "PinchZoomToggle", "TopViewToggle", "TapToAimToggle", "AutoAimToggle"}) {
      const Box knob = boxOf(run, std::string("Settings/BG/Group3/") + name + "/Knob");
      const bool white = isWhite(baize::window_check::at(*shot, (knob.x0 + knob.x1) / 2, (knob.y0 + knob.y1) / 2));
      std::printf("%s: knob %s\n", name, white ? "shown" : "missing");
      ok = ok && white;
    }
  }
  ok = ok && run.click("Settings/Tabs/Tab1");
  ok = shots.take("settings_table") != nullptr && ok;
  ok = ok && run.click("Settings/BackBtn");

  // The solo name screen with its empty name field being edited, then the cue choice.
  ok = ok && run.click("MainMenu/Games/PracticeBtn") && run.click("EnterNameSolo/BG/Group/NameField");
  ok = shots.take("enter_name_caret") != nullptr && ok;
  controller.enterSoloNamePlayerText->setText("Ann");
  ok = ok && run.click("EnterNameSolo/BG/Group/CueBtn");
  if (auto shot = shots.take("cue_choice")) {
    for (int k = 0; k < 6; ++k) {
      const std::string picture = "SelectCue/Cues/Cue" + std::to_string(k) + "/Picture";
      const int colours = coloursAcross(*shot, boxOf(run, picture));
      std::printf("cue %d: %d colours across its picture\n", k + 1, colours);
      ok = ok && colours >= 4;
    }
  }
  ok = ok && run.click("SelectCue/Cues/Cue3");

  // A practice shot on the blue cloth.
  controller.selectedTable = 1;
  controller.changeTableTexture();
  ok = ok && run.click("EnterNameSolo/BG/Group/StartBtn");
  if (mainScript::curScreen == "Help") ok = ok && run.click("Help");
  run.framesUntil([&] { return controller.bBallInHand; }, 12.0);
  run.frames(1.0);
  ok = ok && controller.bBallInHand && run.click("InGame/OkBtnParent/OkBtn");
  run.frames(1.0);
  const auto normalView = shots.take("guide_blue");
  ok = normalView != nullptr && ok;
  controller.setGuideColorRed();
  run.frames(0.3);
  ok = shots.take("guide_red_blue") != nullptr && ok;
  controller.setGuideColorWhite();

  ok = ok && run.click("InGame/LeftSideBtns/SpinBtn");
  ok = shots.take("spin_panel") != nullptr && ok;
  ok = ok && run.click("InGame/SpinControl/Group/OkArea/OkBtn");

  // The cue ball in hand, in the top view.
  mainScript::dontGoToTopBallInHand = false;
  ok = ok && run.click("InGame/LeftSideBtns/PlaceCueBtn");
  const auto topView = shots.take("ball_in_hand_top");
  ok = topView != nullptr && ok;
  // Placed a little off the baulk cushion, for the cue to lift over the rail below.
  controller.node().setPosition({2.0f, 13.95f, -23.3f});
  run.frames(0.2);
  if (normalView && topView) {
    // The blue cloth reads the same blue from above: a patch of cloth between the cue ball and
    // the rack in each view.
    const float normal = brightness(*normalView, {600, 250, 680, 330});
    const float top = brightness(*topView, {560, 460, 720, 540});
    std::printf("blue cloth: %.0f in the normal view, %.0f from above\n", normal, top);
    ok = ok && top > 0.8f * normal;
  }
  ok = ok && run.click("InGame/OkBtnParent/OkBtn");
  run.frames(1.0);

  // Aimed up the table from off the baulk cushion: the cue lifts over the rail.
  controller.inputToRotTarget.x = controller.inputToRotValue.x = 10.0f;
  run.frames(1.5);
  std::printf("cue tilt over the rail: %.1f degrees\n", controller.cueRotValueY);
  ok = shots.take("cue_over_rail") != nullptr && ok;

  // The furnished room.
  controller.onRoomEnabledToggle(true);
  run.frames(0.5);
  ok = shots.take("table_room") != nullptr && ok;
  std::printf("screen %s\n", mainScript::curScreen.c_str());
  std::printf("%s\n", ok ? "every screen looked as it should" : "a screen did not look right");
  return ok ? 0 : 1;
}
