// The interface's small animations and bindings: each idle animation's formula on its own clock,
// resting while hidden; the tab entrance replayed on every showing, also while paused; the settings
// switches showing their settings whenever the screen opens; resetting everything from the
// statistics screen; and the click every menu button plays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "support/game_fixture.h"
#include "support/menu_canvas.h"
#include "support/service_fixtures.h"
#include "support/ui_fixture.h"
#include "ui/idle_animations.h"
#include "ui/tab_animate.h"

namespace baize::testing {
namespace {

// Angles compared on the circle, degrees.
float angleGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

struct IdleCase {
  const char* name;
  // Adds the animation to the element.
  std::function<void(Node&)> attach;
  // What the animation moves, and what its formula gives at the engine's current time.
  std::function<float(Node&)> observed;
  std::function<float(const Time&)> expected;
  // Runs on real time, so it keeps moving at time scale 0.
  bool realTime;
  bool angle = false;
};

float real(const Time& t) { return static_cast<float>(t.realtimeSinceStartup); }
float game(const Time& t) { return static_cast<float>(t.time); }
RectTransform& rectOf(Node& n) { return *n.getComponent<RectTransform>(); }

const IdleCase kIdleCases[] = {
    {"UIScale", [](Node& n) { n.addComponent<UIScale>(); }, [](Node& n) { return n.localScale().x; },
     [](const Time& t) {
       const auto s = static_cast<float>(t.timeSinceSceneLoad());
       const float m = std::max(pingPong(0.05f * s, 0.06f) - 0.03f, 0.02f);
       return 1 + 3 * m * std::cos(std::fmod(10 * s, 2 * std::numbers::pi_v<float>));
     },
     false},
    {"RotateZ",
     [](Node& n) {
       auto& r = n.addComponent<RotateZ>();
       r.speed = 90;
     },
     [](Node& n) { return n.localEulerAngles().z; }, [](const Time& t) { return -90 * game(t); }, false, true},
    {"rotateObject scale",
     [](Node& n) {
       n.addComponent<rotateObject>().rotationDir = {0, 0, 1};
     },
     [](Node& n) { return n.localScale().y; }, [](const Time& t) { return pingPong(real(t) / 3, 0.4f) + 0.8f; }, true},
    {"rotateObject turn",
     [](Node& n) {
       n.addComponent<rotateObject>().rotationDir = {0, 0, 1};
     },
     [](Node& n) { return n.localEulerAngles().z; }, [](const Time& t) { return 7 * game(t); }, false, true},
    {"settingsArrowAnim right", [](Node& n) { n.addComponent<settingsArrowAnim>().isRight = true; },
     [](Node& n) { return rectOf(n).anchoredPosition.x; }, [](const Time& t) { return pingPong(30 * real(t), 10); },
     true},
    {"settingsArrowAnim left", [](Node& n) { n.addComponent<settingsArrowAnim>(); },
     [](Node& n) { return rectOf(n).anchoredPosition.x; },
     [](const Time& t) { return 50 - pingPong(30 * real(t), 10); }, true},
    {"uiBobAnim scale", [](Node& n) { n.addComponent<uiBobAnim>().animScale = true; },
     [](Node& n) { return n.localScale().y; }, [](const Time& t) { return 1 + std::sin(game(t) * 5) * 0.2f; }, false},
    {"uiBobAnim turn", [](Node& n) { n.addComponent<uiBobAnim>().animRotate = true; },
     [](Node& n) { return n.localEulerAngles().z; }, [](const Time& t) { return std::sin(game(t) * 5) * 10; }, false,
     true},
    // Laid out at x 100: swings 5 either side; not flipped, it subtracts the wave.
    {"uiPingPongAnim", [](Node& n) { n.addComponent<uiPingPongAnim>().dirX = true; },
     [](Node& n) { return rectOf(n).anchoredPosition.x; },
     [](const Time& t) { return 100 - (pingPong(real(t) * 30, 10) - 5); }, true},
    {"uiPingPongAnim flipped",
     [](Node& n) {
       auto& a = n.addComponent<uiPingPongAnim>();
       a.dirY = true;
       a.isFlipped = true;
     },
     [](Node& n) { return rectOf(n).anchoredPosition.y; },
     [](const Time& t) { return 20 + (pingPong(real(t) * 30, 10) - 5); }, true},
};

TEST(IdleAnimations, EachFollowsItsFormulaOnItsClockAndRestsWhileHidden) {
  for (const IdleCase& c : kIdleCases) {
    SCOPED_TRACE(c.name);
    UiFixture ui;
    Node& element = ui.element("Element", {0.5f, 0.5f}, {100, 20}, {80, 40}).node();
    c.attach(element);
    auto check = [&] {
      const float want = c.expected(ui.app.time());
      const float got = c.observed(element);
      if (c.angle) {
        EXPECT_LT(angleGap(got, want), 0.05f) << got << " against " << want;
      } else {
        EXPECT_NEAR(got, want, 1e-3f);
      }
    };
    ui.app.step(37);
    check();
    // Paused: only the real-time animations go on.
    const float before = c.observed(element);
    ui.app.time().timeScale = 0;
    ui.app.step(11);
    check();
    if (c.realTime) {
      EXPECT_NE(c.observed(element), before);
    } else {
      EXPECT_FLOAT_EQ(c.observed(element), before);
    }
    // Hidden, nothing moves.
    ui.app.time().timeScale = 1;
    element.setActive(false);
    const float hidden = c.observed(element);
    ui.app.step(13);
    EXPECT_FLOAT_EQ(c.observed(element), hidden);
  }
}

TEST(IdleAnimations, ASpinnerShownWithARandomDirectionTurnsBothWaysOverManyShowings) {
  UiFixture ui;
  Node& spinner = ui.element("Spinner", {0.5f, 0.5f}, {0, 0}, {40, 40}).node();
  auto& rotate = spinner.addComponent<RotateZ>();
  rotate.randomDirect = true;
  bool seen[2] = {false, false};
  for (int showing = 0; showing < 40; ++showing) {
    spinner.setActive(false);
    spinner.setActive(true);
    ASSERT_TRUE(rotate.rotateRight == 1 || rotate.rotateRight == -1);
    seen[rotate.rotateRight > 0] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(IdleAnimations, AnArrowHeldDownStaysUnderThePointer) {
  UiFixture ui;
  Button& arrow = ui.button("Arrow", {640, 360}, {60, 60});
  auto& swing = arrow.node().addComponent<uiPingPongAnim>();
  swing.dirX = true;
  ui.app.step(3);
  const glm::vec2 pointer = ui.pixels({640, 360});
  ui.app.touchDown(pointer);
  ui.app.step();
  const float pressedAt = arrow.node().getComponent<RectTransform>()->anchoredPosition.x;
  ui.app.step(20);
  EXPECT_FLOAT_EQ(arrow.node().getComponent<RectTransform>()->anchoredPosition.x, pressedAt);
  ui.app.touchUp(pointer);
  ui.app.step(20);
  EXPECT_NE(arrow.node().getComponent<RectTransform>()->anchoredPosition.x, pressedAt);
}

// The entrance steps with the menu's unscaled frame time, so it plays while the game is paused.
TEST(TabEntrance, APageFadesInAndAMarkerUnfoldsEachTimeShownAlsoWhilePaused) {
  struct Case {
    const char* name;
    bool forGroup;
    float smoothing;
  };
  for (const Case& c : {Case{"page", true, 0.3f}, Case{"marker", false, 0.1f}}) {
    SCOPED_TRACE(c.name);
    MenuCanvas ui;
    Node& element = ui.screen("Rules").createChild("Element");
    element.addComponent<RectTransform>();
    auto& group = element.addComponent<CanvasGroup>();
    element.setActive(false);
    auto& entrance = element.addComponent<uiTabAnimate>();
    entrance.forGroup = c.forGroup;
    auto shown = [&] { return c.forGroup ? group.alpha : element.localScale().x; };
    ui.app.time().timeScale = 0;
    for (int showing = 0; showing < 2; ++showing) {
      element.setActive(true);
      EXPECT_FLOAT_EQ(shown(), 0);
      EXPECT_FLOAT_EQ(entrance.comingAnimTime, c.smoothing);
      for (int frame = 0; frame < 8; ++frame) {
        float value = entrance.comingAnimValue;
        float velocity = entrance.comingAnimVel;
        ui.app.step();
        value = smoothDamp(value, 1, velocity, c.smoothing, mainScript::deltaTimeCustom);
        EXPECT_FLOAT_EQ(shown(), value);
      }
      EXPECT_GT(shown(), 0.1f);
      ui.app.step(180);
      EXPECT_NEAR(shown(), 1, 1e-3f);
      element.setActive(false);
      ui.app.step(5);
      EXPECT_NEAR(shown(), 1, 1e-3f);
    }
  }
}

const std::string kSettings = "Canvas/AllParent/Settings/";

TEST(SettingsSwitches, ShowTheirSettingEachTimeTheScreenOpensWithTheOffLookOnlyWhileOff) {
  GameFixture f;
  f.runFor(1);
  Toggle& sound = *f.find(kSettings + "BG/Group2/SoundToggle")->getComponent<Toggle>();
  Node& offLook = *f.find(kSettings + "BG/Group2/SoundToggle/Background");
  auto openSoundPage = [&] {
    f.controller().goToSettings();
    f.runFor(1);
    f.tap(kSettings + "Tabs/Tab2");
    f.runFor(0.5);
  };
  for (bool setting : {false, true, false}) {
    SCOPED_TRACE(setting);
    // Changed elsewhere (the pause screen, another start) while the screen was closed.
    mainScript::soundEnabled = setting;
    openSoundPage();
    EXPECT_EQ(sound.isOn(), setting);
    EXPECT_EQ(offLook.getComponent<Image>()->enabled(), !setting);
    // The game's own handler wrote the same value back.
    EXPECT_EQ(mainScript::soundEnabled, setting);
    f.pressBack();
    f.runFor(1);
  }
  // A tap on the switch turns the off look with it.
  openSoundPage();
  f.tap(kSettings + "BG/Group2/SoundToggle");
  EXPECT_TRUE(mainScript::soundEnabled);
  EXPECT_FALSE(offLook.getComponent<Image>()->enabled());
}

TEST(ResetEverything, TheQuestionsNoKeepsAllAndYesEmptiesTheSaveAndZeroesTheStatistics) {
  TempDir dir;
  GameFixture f{GameFixture::Options{.beforeStart = [&](Store& store) {
    store.open(dir / "baize.db");
    store.setInt("totalBallsPocketed", 311);
    store.setInt("ttBestScore", 1250);
    store.setFloat("musicVolVal", 0.2f);
  }}};
  f.runFor(1);
  f.tap("Canvas/AllParent/MainMenu/Entries/StatsBtn");
  f.runFor(1);
  auto figure = [&](const std::string& name) {
    return f.find("Canvas/AllParent/Stats/BG/" + name + "/Value")->getComponent<Label>()->text;
  };
  auto ask = [&] {
    f.tap("Canvas/AllParent/Stats/BG/ResetAllBtn");
    f.runFor(1);
    ASSERT_EQ(mainScript::curScreen, "MessageBox");
    EXPECT_NE(f.find("Canvas/AllParent/MessageBox/BG/Message")->getComponent<Label>()->text.find("RESET"),
              std::string::npos);
  };
  ask();
  f.tap("Canvas/AllParent/MessageBox/BG/Buttons/Btn1");  // NO
  f.runFor(1);
  EXPECT_EQ(mainScript::curScreen, "Stats");
  EXPECT_EQ(figure("BallsPocketed"), "311");
  EXPECT_EQ(f.engine().store.getInt("totalBallsPocketed", -1), 311);
  EXPECT_FLOAT_EQ(f.engine().store.getFloat("musicVolVal", -1), 0.2f);

  ask();
  f.tap("Canvas/AllParent/MessageBox/BG/Buttons/Btn2");  // YES
  f.runFor(1);
  EXPECT_EQ(mainScript::curScreen, "Stats");
  EXPECT_EQ(figure("BallsPocketed"), "0");
  EXPECT_EQ(figure("TimeTrialBest"), "0");
  EXPECT_EQ(f.engine().store.getInt("totalBallsPocketed", -1), 0);
  EXPECT_FALSE(f.engine().store.has("musicVolVal"));
}

// How many button clicks are sounding now.
int clicksSounding(GameFixture& f) {
  int clicks = 0;
  for (const SoundingVoice& voice : f.engine().audio.sounding()) clicks += voice.clip == "Sounds/buttonClick";
  return clicks;
}

TEST(ButtonClicks, EveryMenuButtonClicksOnceWhenPressed) {
  GameFixture f;
  f.runFor(1);
  // A press as the player makes it, and a choice whose own operation plays the click.
  f.tap("Canvas/AllParent/MainMenu/Entries/SettingsBtn");
  EXPECT_EQ(clicksSounding(f), 1);
  f.runFor(1);
  f.controller().goToSelectAvatar(0);
  f.runFor(1);
  f.tap("Canvas/AllParent/SelectAvatar/Avatars/3");
  EXPECT_EQ(clicksSounding(f), 1);

  // Every other button of the menus binds the click once, ahead of its own operation; the strike
  // button and the held number buttons of the matrix game sound as play does.
  int buttons = 0;
  for (Button* button : f.scene().root().getComponentsInChildren<Button>(true)) {
    const std::string path = button->node().path();
    int clicks = 0;
    for (const auto& binding : button->onClick.bindings()) clicks += binding.operation == "playButtonClickSound";
    const bool playsItself =
        path.find("SelectAvatar/Avatars/") != std::string::npos || path.find("SelectCue/Cues/") != std::string::npos;
    const bool playing = path.find("StrikeBtn") != std::string::npos || path.find("MatrixBallNum") != std::string::npos;
    EXPECT_EQ(clicks, playsItself || playing ? 0 : 1) << path;
    buttons += clicks;
  }
  EXPECT_GT(buttons, 40);
}

}  // namespace
}  // namespace baize::testing
