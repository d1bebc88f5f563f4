// A new player's first match: the control selection screen before the help, its choice kept.
#include <gtest/gtest.h>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

using testing::GameFixture;

// A first two-player eight-ball match started by a player who has not chosen a control yet.
void openControlSelection(GameFixture& f) {
  mainScript& g = f.controller();
  g.setGameMode(toInt(GAME_MODE::EIGHT_BALL));
  g.setModeType(toInt(MODE_TYPE::TWO_PLAYER));
  f.runFor(1.0);
  g.startNewGame();
  f.runFor(1.0);
}

TEST(ControlSelection, ANewPlayerChoosesAControlThenSeesTheHelp) {
  GameFixture f;
  mainScript& g = f.controller();
  ASSERT_FALSE(g.userSelControlDone);
  openControlSelection(f);
  ASSERT_EQ(mainScript::curScreen, "SelectControl");

  f.tap("Canvas/AllParent/SelectControl/BG/Group/ControlBtn1");
  f.runFor(0.5);
  EXPECT_EQ(g.controlMode[0], CONTROLS::POWER_FLICK);
  EXPECT_EQ(g.controlMode[1], CONTROLS::POWER_FLICK);
  EXPECT_EQ(g.selControlSelectedTrans->parent(), g.selControlBtnsTransArr[1]);

  f.tap("Canvas/AllParent/SelectControl/BG/ContinueBtn");
  f.runFor(1.0);
  EXPECT_EQ(mainScript::curScreen, "Help");
  EXPECT_TRUE(g.userSelControlDone);
  Store& store = f.engine().store;
  EXPECT_EQ(store.getInt("userSelControlDone", 0), 1);
  EXPECT_EQ(store.getInt("controlMode0", -1), toInt(CONTROLS::POWER_FLICK));
  EXPECT_EQ(store.getInt("controlMode1", -1), toInt(CONTROLS::POWER_FLICK));
}

// The third card chooses HIT WITH CUE, the marker moves onto it, and the first match is played
// with the cue itself; the settings name it.
TEST(ControlSelection, TheThirdCardChoosesHitWithCue) {
  GameFixture f;
  mainScript& g = f.controller();
  openControlSelection(f);
  ASSERT_EQ(mainScript::curScreen, "SelectControl");

  f.tap("Canvas/AllParent/SelectControl/BG/Group/ControlBtn2");
  f.runFor(0.5);
  EXPECT_EQ(g.controlMode[0], CONTROLS::DRAG_CUE);
  EXPECT_EQ(g.controlMode[1], CONTROLS::DRAG_CUE);
  EXPECT_EQ(g.selControlSelectedTrans->parent(), f.find("Canvas/AllParent/SelectControl/BG/Group/ControlBtn2"));
  EXPECT_EQ(g.settingsControlTexts[0]->text, "HIT WITH CUE");

  f.tap("Canvas/AllParent/SelectControl/BG/ContinueBtn");
  f.runFor(1.0);
  EXPECT_EQ(f.engine().store.getInt("controlMode0", -1), toInt(CONTROLS::DRAG_CUE));
}

}  // namespace
}  // namespace baize
