/*
 * Takes a started game to the point where a test can play, mixing direct controller calls with
 * taps on the interface. Frames are run between the steps so that screen changes and notices can
 * finish before the next one relies on them.
 */
#include "support/practice_rack.h"

#include <gtest/gtest.h>

#include "core/main_script.h"
#include "platform/store/store.h"
#include "platform/ui/input_field.h"

namespace baize::testing {

GameFixture::Options practiceOptions() {
  GameFixture::Options options;
  // These values have to be in the store before the scene loads, which is when the fixture calls
  // this.
  options.beforeStart = [](Store& store) {
    store.setInt("userSelControlDone", 1);
    store.setInt("dontGoToTopBallInHand", 1);
  };
  return options;
}

void openMatchAtTheToss(GameFixture& f, GAME_MODE mode, MODE_TYPE opponent, int racksChoice) {
  mainScript& g = f.controller();
  g.userSelControlDone = true;
  g.setGameMode(toInt(mode));
  g.setModeType(toInt(opponent));
  g.racksSelected = racksChoice;
  f.runFor(1.0);
  g.startNewGame();
  f.runFor(1.0);
  f.pressBack();  // the help screen of the first match
  f.runFor(1.6);
}

bool openSoloChallenge(GameFixture& f, const std::string& button, std::optional<CONTROLS> control) {
  mainScript& g = f.controller();
  f.runFor(1);
  f.tap("Canvas/AllParent/MainMenu/Games/" + button);
  f.runFor(1);
  g.enterSoloNamePlayerText->setText("Ann");
  f.tap("Canvas/AllParent/EnterNameSolo/BG/Group/StartBtn");
  f.runFor(1);
  // The point is the centre of the default 1280x720 screen.
  f.app.tap({640, 360});  // leaving the help screen
  f.runFor(8);            // the notice closes and the cue ball is in hand
  EXPECT_EQ(mainScript::curScreen, "InGame");
  EXPECT_TRUE(g.bBallInHand);
  // The expectations above only record a failure and carry on, so this check is what ends the walk
  // early.
  if (mainScript::curScreen != "InGame" || !g.bBallInHand) return false;
  // The control is set for the first player and applied before the placement is confirmed.
  if (control) {
    g.controlMode[0] = *control;
    g.switchControls();
  }
  // The placement is confirmed where the cue ball starts.
  f.tap("Canvas/AllParent/InGame/OkBtnParent/OkBtn");
  f.runFor(1);
  EXPECT_FALSE(g.bBallInHand);
  return !g.bBallInHand;
}

bool openPracticeRack(GameFixture& f, CONTROLS control) { return openSoloChallenge(f, "PracticeBtn", control); }

}  // namespace baize::testing
