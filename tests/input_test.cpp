// Touch phases, the pointer that follows the first touch, and keys, from injected events.
#include <gtest/gtest.h>

#include "platform/input/sdl_input.h"
#include "support/headless_app.h"

namespace baize {
namespace {

using testing::HeadlessApp;

TEST(Touches, GoThroughBeganMovedStationaryEnded) {
  HeadlessApp app;
  Input& in = app.input();
  // Injected events take effect at the next step, so each phase is read after one.
  app.touchDown({100, 200});
  app.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointerPressed());

  app.touchMove({110, 195});
  app.touchMove({130, 190});
  app.step();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  // Two moves within one frame are reported as one, measured from the last frame's position: 130 −
  // 100 = 30 and 190 − 200 = −10.
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(30, -10));
  EXPECT_NEAR(in.touch(0).deltaTime, 1.0 / 60, 1e-6);
  EXPECT_EQ(in.pointerPosition(), glm::vec2(130, 190));

  // A step without a new event turns a held touch stationary and clears its movement.
  app.step();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(0, 0));

  app.touchUp({130, 190});
  app.step();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerReleased());
  app.step();
  // The ended touch is reported for exactly one frame, and the pointer's release goes with it.
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerReleased());
}

TEST(Touches, TheMouseButtonIsATouchMarkedAsTheMouses) {
  HeadlessApp app;
  Input& in = app.input();
  in.mouseDown({100, 200});
  app.touchDown({300, 200}, 2);
  app.step();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_TRUE(in.touch(0).mouse);
  // The mouse has a reserved finger id, which sets it apart from the real finger with id 2 that is
  // down at the same time.
  EXPECT_EQ(in.touch(0).fingerId, Input::kMouseTouchId);
  EXPECT_FALSE(in.touch(1).mouse);
  in.mouseMove({120, 200});
  app.step();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.pointerPosition(), glm::vec2(120, 200));
}

TEST(Touches, APressAndReleaseInOneFrameShowsBothPhases) {
  HeadlessApp app;
  app.touchDown({5, 5});
  app.touchUp({5, 5});
  app.step();
  ASSERT_EQ(app.input().touchCount(), 1);
  EXPECT_EQ(app.input().touch(0).phase, TouchPhase::Began);
  // The release waits for the second frame, so code that looks once a frame still sees both the
  // start and the end of a quick tap.
  app.step();
  ASSERT_EQ(app.input().touchCount(), 1);
  EXPECT_EQ(app.input().touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(app.input().pointerReleased());
}

TEST(Touches, TwoFingersAndACancel) {
  HeadlessApp app;
  app.touchDown({10, 10}, 1);
  app.touchDown({50, 50}, 2);
  app.step();
  EXPECT_EQ(app.input().touchCount(), 2);
  EXPECT_EQ(app.input().pointerPosition(), glm::vec2(10, 10));  // the first touch leads the pointer
  // Only the second finger is cancelled. It shows that phase for one frame and is then dropped,
  // while the first goes on moving under its own index.
  app.input().fingerCancel(2);
  app.touchMove({20, 10}, 1);
  app.step();
  EXPECT_EQ(app.input().touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(app.input().touch(1).phase, TouchPhase::Cancelled);
  app.step();
  EXPECT_EQ(app.input().touchCount(), 1);
}

TEST(Keys, BackIsPressedThenReleasedOnce) {
  HeadlessApp app;
  app.input().key(Key::Back, true);
  app.step();
  EXPECT_TRUE(app.input().backPressed());
  EXPECT_FALSE(app.input().backReleased());
  app.input().key(Key::Back, false);
  app.step();
  EXPECT_TRUE(app.input().backReleased());
  app.step();
  EXPECT_FALSE(app.input().backReleased());
}

TEST(Keys, EachOfSeveralTapsWithinOneFrameIsAPressOfItsOwn) {
  HeadlessApp app;
  for (int i = 0; i < 3; ++i) {
    app.input().key(Key::Backspace, true);
    app.input().key(Key::Backspace, false);
  }
  app.input().key(Key::S, true);
  // Three taps of one key take three frames, one press and one release in each, so quick typing
  // loses no letters.
  for (int frame = 0; frame < 3; ++frame) {
    app.step();
    EXPECT_TRUE(app.input().keyPressed(Key::Backspace)) << frame;
    EXPECT_TRUE(app.input().keyReleased(Key::Backspace)) << frame;
    EXPECT_EQ(app.input().keyPressed(Key::S), frame == 0) << frame;  // other keys are not held back
  }
  app.step();
  EXPECT_FALSE(app.input().keyPressed(Key::Backspace));
}

TEST(Keys, TheKeyboardsRepeatPressesAHeldKeyAgainOnceAFrame) {
  HeadlessApp app;
  app.input().key(Key::Backspace, true);
  app.step();
  // A held key counts as pressed only in its first frame, so this second step clears the press
  // before the repeats are tried.
  app.step();
  EXPECT_FALSE(app.input().keyPressed(Key::Backspace));
  app.input().keyRepeat(Key::Backspace);
  // Two repeats in one frame give a single press. Unlike whole taps they are not queued, so
  // deleting stops soon after the key is let go.
  app.input().keyRepeat(Key::Backspace);
  app.step();
  EXPECT_TRUE(app.input().keyPressed(Key::Backspace));
  app.step();
  EXPECT_FALSE(app.input().keyPressed(Key::Backspace));  // the second repeat did not wait
  app.input().key(Key::Backspace, false);
  app.input().keyRepeat(Key::Backspace);  // late, after the release
  app.step();
  EXPECT_FALSE(app.input().keyPressed(Key::Backspace));
}

TEST(Keys, OnlyBackspaceAndDeleteRepeatWhenHeld) {
  // A bare input without an app, so the SDL events pass through the same translation as real ones
  // and the test starts each frame itself.
  Input input;
  auto feed = [&input](SDL_Keycode code, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    feedSdlEvent(input, event, {1280, 720}, {1280, 720});
  };
  const struct {
    SDL_Keycode code;
    Key key;
    bool repeats;
  } cases[] = {{SDLK_BACKSPACE, Key::Backspace, true},
               {SDLK_DELETE, Key::Delete, true},
               {SDLK_LEFT, Key::Left, false},
               {SDLK_s, Key::S, false},
               {SDLK_RETURN, Key::Return, false}};
  for (const auto& c : cases) {
    feed(c.code, false);
    input.beginFrame(0);
    EXPECT_TRUE(input.keyPressed(c.key)) << c.code;
    // No key-up event was sent, so the key is still held and this event is purely the keyboard's
    // repeat. Only the keys marked `repeats` turn it into another press.
    feed(c.code, true);
    input.beginFrame(0);
    EXPECT_EQ(input.keyPressed(c.key), c.repeats) << c.code;
  }
}

TEST(Pointer, HoverMovesThePointerWithoutATouch) {
  HeadlessApp app;
  // Moves the pointer with no button down: the position follows, but no touch is created.
  app.input().pointerMove({300, 400});
  app.input().wheel(2);
  app.step();
  EXPECT_EQ(app.input().touchCount(), 0);
  EXPECT_EQ(app.input().pointerPosition(), glm::vec2(300, 400));
  EXPECT_FLOAT_EQ(app.input().wheelDelta(), 2.0f);
}

}  // namespace
}  // namespace baize
