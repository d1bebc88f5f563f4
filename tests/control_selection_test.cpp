// A new player's first match: the control selection screen before the help, its choice kept.
#include <gtest/gtest.h>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace baize {
namespace {

using testing::GameFixture;

const std::string kScreen = "Canvas/AllParent/SelectControl/";

// A first match of `game` started by a player who has not chosen a control yet.
void openControlSelection(GameFixture& f, GAME_MODE game = GAME_MODE::EIGHT_BALL,
                          MODE_TYPE opponent = MODE_TYPE::TWO_PLAYER) {
  mainScript& g = f.controller();
  g.setGameMode(toInt(game));
  g.setModeType(toInt(opponent));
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

// Each card holds its picture, its name and its line wholly, and the back button sits clear of the
// title, at the window shapes a player meets.
TEST(ControlSelection, EveryCardHoldsItsPictureAndTextsAtTheCommonWindowShapes) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1280, 720}, Size{1024, 768}}) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    GameFixture::Options options;
    options.width = size.width;
    options.height = size.height;
    GameFixture f(options);
    openControlSelection(f);
    ASSERT_EQ(mainScript::curScreen, "SelectControl");
    for (int card = 0; card < 3; ++card) {
      const std::string path = kScreen + "BG/Group/ControlBtn" + std::to_string(card);
      const Rect box = frameOf(*f.find(path)).canvasBounds();
      for (const char* part : {"Picture", "Text", "Sub"}) {
        const Rect inner = frameOf(*f.find(path + "/" + part)).canvasBounds();
        EXPECT_TRUE(inner.x >= box.x && inner.xMax() <= box.xMax() && inner.y >= box.y && inner.yMax() <= box.yMax())
            << "card " << card << ": " << part << " at x " << inner.x << ".." << inner.xMax() << " in a card at x "
            << box.x << ".." << box.xMax();
      }
    }
    const Rect canvas = frameOf(*f.find("Canvas")).canvasBounds();
    const Rect back = frameOf(*f.find(kScreen + "BackBtn")).canvasBounds();
    const Rect title = frameOf(*f.find(kScreen + "Title")).canvasBounds();
    EXPECT_TRUE(back.x >= canvas.x && back.xMax() <= canvas.xMax() && back.y >= canvas.y &&
                back.yMax() <= canvas.yMax());
    const Rect overlap = back.intersect(title);
    EXPECT_TRUE(overlap.width <= 0.5f || overlap.height <= 0.5f) << "the back button lies on the title";
  }
}

// The back key, and the screen's own back button, put the rack laid behind the choice away and
// return to the name screen the match was started from; starting again brings the choice back.
TEST(ControlSelection, BackReturnsToTheNameScreenTheMatchWasStartedFrom) {
  struct Case {
    GAME_MODE game;
    MODE_TYPE opponent;
    const char* nameScreen;
    bool key;
  };
  for (const Case c : {Case{GAME_MODE::EIGHT_BALL, MODE_TYPE::TWO_PLAYER, "EnterName", true},
                       Case{GAME_MODE::NINE_BALL, MODE_TYPE::SINGLE_PLAYER, "EnterName", false},
                       Case{GAME_MODE::PRACTICE, MODE_TYPE::SOLO, "EnterNameSolo", true}}) {
    SCOPED_TRACE(::testing::Message() << c.nameScreen << (c.key ? ", back key" : ", back button"));
    GameFixture f;
    mainScript& g = f.controller();
    openControlSelection(f, c.game, c.opponent);
    ASSERT_EQ(mainScript::curScreen, "SelectControl");
    ASSERT_TRUE(g.cueBallParentObj->activeSelf());

    if (c.key) {
      f.pressBack();
    } else {
      f.tap(kScreen + "BackBtn");
    }
    f.runFor(1.0);
    EXPECT_EQ(mainScript::curScreen, c.nameScreen);
    EXPECT_FALSE(g.cueBallParentObj->activeSelf()) << "the rack stays laid behind the name screen";
    EXPECT_FALSE(g.userSelControlDone);

    g.startNewGame();
    f.runFor(1.0);
    EXPECT_EQ(mainScript::curScreen, "SelectControl");
  }
}

}  // namespace
}  // namespace baize
