// The controls as a player uses them: buttons, sliders, toggles, text fields and the scroll area.
#include <gtest/gtest.h>

#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_mesh.h"
#include "support/ui_fixture.h"

namespace baize {
namespace {

using testing::UiFixture;

// Drives the controls with simulated touches, keys and wheel turns, then checks both their state
// and the events they raise. Listeners append to vectors or bump counters, so a test can compare
// the order and number of events as well as the final value. Raw calls such as touchDown, touchUp
// and key need a step() before their result is read, while tap and drag are followed directly by
// checks. SliderFixture, FieldFixture and ListFixture extend UiFixture with one ready control and
// the journals its listeners fill. Positions are canvas units with y growing upwards, so a larger
// y is higher on the screen.
TEST(UiButton, TapClicksOnceWithPointerDownAndUp) {
  UiFixture ui;
  Button& b = ui.button("Play", {640, 360}, {200, 80});
  std::vector<std::string> events;
  b.onPointerDown.addListener([&](const auto&) { events.push_back("down"); });
  b.onPointerUp.addListener([&](const auto&) { events.push_back("up"); });
  b.onClick.addListener([&](const auto&) { events.push_back("click"); });

  ui.app.touchDown({640, 360});
  ui.app.step();
  // The press is checked between the two touches, because tap() would leave no moment at which the
  // button is still held.
  EXPECT_TRUE(b.pressed());
  EXPECT_LT(b.visualScale(), 1.0f);
  ui.app.touchUp({640, 360});
  ui.app.step();
  // The order is part of the contract: the release is reported before the click, so a click
  // listener can count on the up handler having run.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_FALSE(b.pressed());
}

TEST(UiButton, PressThatLeavesTheButtonDoesNotClick) {
  UiFixture ui;
  Button& b = ui.button("Play", {640, 360}, {200, 80});
  int clicks = 0, ups = 0;
  b.onClick.addListener([&](const auto&) { ++clicks; });
  b.onPointerUp.addListener([&](const auto&) { ++ups; });
  // The button covers y 320 to 400, so the finger is lifted 200 units above its top edge. The
  // button that took the press still gets the up event, which lets it drop its pressed look, but
  // the click needs the release to land on it.
  ui.app.drag({640, 360}, {640, 600}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 1);
}

TEST(UiButton, NotInteractableShowsDisabledAndIgnoresTaps) {
  UiFixture ui;
  Button& b = ui.button("Play", {640, 360}, {200, 80});
  int clicks = 0;
  b.onClick.addListener([&](const auto&) { ++clicks; });
  b.interactable = false;
  ui.app.tap({640, 360});
  EXPECT_EQ(clicks, 0);
  // Being disabled shows in the graphic's tint, and the tap must not replace it with a pressed
  // colour.
  EXPECT_EQ(b.targetGraphic->tint, b.disabledColor);
}

// The two buttons lie on the same spot of two screens, so the finger goes down on one and comes up
// over the other. The release must not count as a press of the button that has just appeared.
TEST(UiButton, ButtonThatSwitchesScreensLeavesTheNextScreenAlone) {
  UiFixture ui;
  RectTransform& menu = ui.element("MainMenu", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  RectTransform& settings = ui.element("Settings", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // Settings starts hidden, so the touch can only go down on the menu's button.
  settings.node().setActive(false);
  Button& open = ui.button("Open", {640, 360}, {200, 80}, &menu.node());
  Button& back = ui.button("Back", {640, 360}, {200, 80}, &settings.node());
  // Anchored to the bottom-left corner of a 1280x720 panel, the position {640, 360} is the panel's
  // centre. Both buttons need this, or they would not overlap and the test would prove nothing.
  open.node().getComponent<RectTransform>()->setAnchors({0, 0});
  back.node().getComponent<RectTransform>()->setAnchors({0, 0});
  int backEvents = 0;
  back.onPointerUp.addListener([&](const auto&) { ++backEvents; });
  back.onClick.addListener([&](const auto&) { ++backEvents; });
  // The screen swaps as soon as the finger goes down.
  open.onPointerDown.addListener([&](const auto&) {
    menu.node().setActive(false);
    settings.node().setActive(true);
  });

  ui.app.tap({640, 360});
  EXPECT_TRUE(settings.node().activeSelf());
  EXPECT_EQ(backEvents, 0);
  // Its screen was hidden in the middle of the press, and even so the button must not stay
  // pressed, or it would look held when the menu returns.
  EXPECT_FALSE(open.pressed());
}

TEST(UiButton, TwoFingersPressTwoButtons) {
  UiFixture ui;
  Button& left = ui.button("Left", {300, 360}, {200, 80});
  Button& right = ui.button("Right", {900, 360}, {200, 80});
  // The last argument tells the fingers apart. Both go down before the same step, so the presses
  // have to be tracked per finger; lifting finger 0 later releases the left button and leaves the
  // right one held.
  ui.app.touchDown({300, 360}, 0);
  ui.app.touchDown({900, 360}, 1);
  ui.app.step();
  EXPECT_TRUE(left.pressed());
  EXPECT_TRUE(right.pressed());
  ui.app.touchUp({300, 360}, 0);
  ui.app.step();
  EXPECT_FALSE(left.pressed());
  EXPECT_TRUE(right.pressed());
}

// A 400-unit slider along x from 440 to 840 at y 360, with a fill.
struct SliderFixture : UiFixture {
  SliderFixture() {
    RectTransform& track = element("Power", {0, 0}, {640, 360}, {400, 40});
    track.node().addComponent<Image>();
    RectTransform& fill = element("Fill", {0, 0}, {0, 0}, {0, 0}, &track.node());
    // The anchors span the track's full height and no width, and the size is zero, so the fill
    // starts out empty.
    fill.anchorMax = {0, 1};
    fill.node().addComponent<Image>();
    slider = &track.node().addComponent<Slider>();
    slider->fillRect = &fill;
    // The listener keeps the fixture's address, so a fixture must stay where it was built.
    // std::get throws if the event carries anything but a float, which also checks the argument's
    // type.
    slider->onValueChanged.addListener([this](const OperationArgument& v) { values.push_back(std::get<float>(v)); });
  }
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST(UiSlider, PressSetsTheValueAndFillFollows) {
  SliderFixture ui;
  // The track starts at x 440 and is 400 wide, so 540 gives (540 - 440) / 400 = 0.25, and the fill
  // becomes 0.25 * 400 = 100 wide. The single recorded value shows that the release does not
  // report it again.
  ui.app.tap({540, 360});
  ASSERT_EQ(ui.values.size(), 1u);
  EXPECT_NEAR(ui.values[0], 0.25f, 1e-4f);
  EXPECT_NEAR(ui.slider->fillRect->frame().canvasBounds().width, 100, 0.01f);
}

TEST(UiSlider, DragThatLeavesTheSliderKeepsIt) {
  SliderFixture ui;
  // A button that the finger crosses on the way must not react.
  Button& other = ui.button("Other", {1000, 500}, {200, 200});
  int otherEvents = 0;
  other.onPointerDown.addListener([&](const auto&) { ++otherEvents; });
  other.onClick.addListener([&](const auto&) { ++otherEvents; });

  // The drag ends at the centre of the other button, which spans 900 to 1100 by 400 to 600.
  // Unclamped the value would be (1000 - 440) / 400 = 1.4; it stops at 1, and the slider holds the
  // finger until it is lifted.
  ui.app.drag({640, 360}, {1000, 500}, 6);
  EXPECT_FLOAT_EQ(ui.slider->value(), 1.0f);
  EXPECT_EQ(otherEvents, 0);
  // Once at the end the value stops changing, and so do the events: one per change.
  for (std::size_t i = 1; i < ui.values.size(); ++i) EXPECT_NE(ui.values[i], ui.values[i - 1]);
  EXPECT_FLOAT_EQ(ui.values.back(), 1.0f);
}

TEST(UiSlider, SettingTheValueFiresOnlyOnAChange) {
  SliderFixture ui;
  ui.slider->setValue(0.5f);
  ui.slider->setValue(0.5f);
  ui.slider->setValue(7);  // kept in range
  ui.slider->setValueWithoutNotify(0.2f);
  // Four calls leave two events: the repeated 0.5 is no change, 7 is cut to the maximum of 1, and
  // the 0.2 is set silently.
  EXPECT_EQ(ui.values, (std::vector<float>{0.5f, 1.0f}));

  ui.slider->minValue = 0;
  // The range has to be widened before the value is set, since 3.4 would be cut to 1 under the old
  // maximum. With whole numbers on, it is then rounded to 3.
  ui.slider->maxValue = 10;
  ui.slider->wholeNumbers = true;
  ui.slider->setValue(3.4f);
  EXPECT_FLOAT_EQ(ui.slider->value(), 3);
}

TEST(UiSlider, VerticalSliderFromTopToBottom) {
  SliderFixture ui;
  ui.slider->direction = Slider::Direction::TopToBottom;
  ui.slider->node().getComponent<RectTransform>()->sizeDelta = {40, 400};  // y 160..560
  // Measured down from the top edge, the tap is at (560 - 460) / 400 = 0.25. A slider that still
  // ran upwards would give 0.75, so the point tells the two directions apart.
  ui.app.tap({640, 460});
  EXPECT_NEAR(ui.slider->value(), 0.25f, 1e-4f);
}

TEST(UiToggle, TapFlipsItAndReportsEachChangeOnce) {
  UiFixture ui;
  RectTransform& rt = ui.element("Sound", {0, 0}, {640, 360}, {80, 80});
  rt.node().addComponent<Image>();
  RectTransform& mark = ui.element("Checkmark", {0.5f, 0.5f}, {0, 0}, {40, 40}, &rt.node());
  auto& tick = mark.node().addComponent<Image>();
  auto& toggle = rt.node().addComponent<Toggle>();
  toggle.graphic = &tick;
  std::vector<bool> changes;
  toggle.onValueChanged.addListener([&](const OperationArgument& v) { changes.push_back(std::get<bool>(v)); });

  // A new toggle is on, so the first tap turns it off.
  ui.app.tap({640, 360});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(tick.visibility, 0.0f);
  ui.app.tap({640, 360});
  toggle.setIsOn(true);  // no change
  toggle.setIsOn(false);
  // Two taps and the last call make three changes. Setting the state it already has reports
  // nothing.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
}

TEST(UiToggle, ItsKnobStandsAtTheEndOfItsState) {
  UiFixture ui;
  RectTransform& rt = ui.element("Switch", {0, 0}, {640, 360}, {96, 44});
  rt.node().addComponent<Image>();
  RectTransform& knob = ui.element("Knob", {0.5f, 0.5f}, {0, 0}, {36, 36}, &rt.node());
  knob.node().addComponent<Image>();
  auto& toggle = rt.node().addComponent<Toggle>();
  toggle.knob = &knob;
  toggle.setIsOn(false);
  // The switch spans x 592 to 688. The gap of 4 equals the one above and below the knob, (44 - 36)
  // / 2, and is kept at the right end too when the toggle is on.
  EXPECT_FLOAT_EQ(frameOf(knob.node()).canvasBounds().x, 592 + 4);
  ui.app.tap({640, 360});
  ASSERT_TRUE(toggle.isOn());
  EXPECT_FLOAT_EQ(frameOf(knob.node()).canvasBounds().xMax(), 688 - 4);
}

// A name field with its label, the text input hook recorded.
struct FieldFixture : UiFixture {
  FieldFixture() {
    RectTransform& rt = element("Name", {0, 0}, {640, 360}, {400, 60});
    rt.node().addComponent<Image>();
    RectTransform& textRt = element("Text", {0.5f, 0.5f}, {0, 0}, {380, 60}, &rt.node());
    label = &textRt.node().addComponent<Label>();
    field = &rt.node().addComponent<InputField>();
    field->textComponent = label;
    field->onEndEdit.addListener([this](const OperationArgument& v) { ended.push_back(std::get<std::string>(v)); });
    app.engine().ui.textInputHook = [this](bool open) { keyboard.push_back(open); };
  }
  // The field still ends its edit while the scene is torn down, so that happens while the
  // journals below are alive.
  ~FieldFixture() { app.scene().clear(); }
  // Sends the text as one input and runs a frame, so the field has handled it by the time the
  // caller checks.
  void type(const std::string& text) {
    app.input().text(text);
    app.step();
  }
  // Press and release get a frame each, so consecutive calls are separate keystrokes rather than a
  // held key.
  void press(Key key) {
    app.input().key(key, true);
    app.step();
    app.input().key(key, false);
    app.step();
  }
  Label* label = nullptr;
  InputField* field = nullptr;
  // C++ destroys these members before the UiFixture base, so a scene left to the base would report
  // into vectors that are already gone.
  std::vector<std::string> ended;
  std::vector<bool> keyboard;
};

TEST(UiInputField, TypingEditsAtTheCaretAndReturnEnds) {
  FieldFixture ui;
  ui.field->setTextWithoutNotify("Jo");
  ui.app.tap({640, 360});
  EXPECT_TRUE(ui.field->focused());
  EXPECT_EQ(ui.keyboard, (std::vector<bool>{true}));

  // With the caret at the end this makes "John"; Home and "Big " give "Big John", and End with
  // Backspace leaves "Big Joh". Left then puts the caret before the h, which Delete removes.
  ui.type("hn");
  ui.press(Key::Home);
  ui.type("Big ");
  ui.press(Key::End);
  ui.press(Key::Backspace);
  EXPECT_EQ(ui.field->text(), "Big Joh");
  EXPECT_EQ(ui.label->text, "Big Joh");
  ui.press(Key::Left);
  ui.press(Key::Delete);
  EXPECT_EQ(ui.field->text(), "Big Jo");

  ui.press(Key::Return);
  EXPECT_FALSE(ui.field->focused());
  EXPECT_EQ(ui.ended, (std::vector<std::string>{"Big Jo"}));
  EXPECT_EQ(ui.keyboard, (std::vector<bool>{true, false}));
  // Typing after the edit has ended changes nothing.
  ui.type("x");
  EXPECT_EQ(ui.field->text(), "Big Jo");
}

TEST(UiInputField, LimitCountsCharactersAndBackspaceRemovesWholeOnes) {
  FieldFixture ui;
  ui.field->characterLimit = 5;
  ui.app.tap({640, 360});
  // In UTF-8 the ë takes two bytes, and Backspace must remove both or leave a broken character
  // behind.
  ui.type("Zoë");
  ui.press(Key::Backspace);
  EXPECT_EQ(ui.field->text(), "Zo");
  // Three places are left after "Zo", so é, A and l fit and the rest is dropped. The result is
  // five characters but six bytes, which shows that the limit does not count bytes.
  ui.type("éAlexandra");
  EXPECT_EQ(ui.field->text(), "ZoéAl");
  ui.type("\t\x7f");
  EXPECT_EQ(ui.field->text(), "ZoéAl");
}

TEST(UiInputField, QuickBackspacesWithinOneFrameEachDeleteACharacter) {
  FieldFixture ui;
  ui.field->setTextWithoutNotify("Annie");
  ui.app.tap({640, 360});
  // All three presses and releases arrive before a frame runs. Looking only at whether the key is
  // down at frame time would miss them; each must still take one letter off "Annie".
  for (int i = 0; i < 3; ++i) {
    ui.app.input().key(Key::Backspace, true);
    ui.app.input().key(Key::Backspace, false);
  }
  for (int frame = 0; frame < 3; ++frame) ui.app.step();
  EXPECT_EQ(ui.field->text(), "An");
  // Held, the keyboard's repeat goes on deleting.
  ui.app.input().key(Key::Backspace, true);
  ui.app.step();
  ui.app.input().keyRepeat(Key::Backspace);
  ui.app.step();
  EXPECT_EQ(ui.field->text(), "");
}

TEST(UiInputField, TappingAnotherFieldMovesTheEditThere) {
  FieldFixture ui;
  RectTransform& rt = ui.element("Name2", {0, 0}, {640, 200}, {400, 60});
  rt.node().addComponent<Image>();
  auto& second = rt.node().addComponent<InputField>();
  int secondEnded = 0;
  second.onEndEdit.addListener([&](const auto&) { ++secondEnded; });

  ui.app.tap({640, 360});
  // One tap both ends the first edit and starts the second, so only the first field reports an
  // end.
  ui.app.tap({640, 200});
  EXPECT_FALSE(ui.field->focused());
  EXPECT_TRUE(second.focused());
  EXPECT_EQ(ui.ended.size(), 1u);
  EXPECT_EQ(secondEnded, 0);
  // The keyboard stays open from one field to the next.
  EXPECT_EQ(ui.keyboard, (std::vector<bool>{true}));
  ui.type("Bo");
  EXPECT_EQ(second.text(), "Bo");
  EXPECT_EQ(ui.field->text(), "");
}

TEST(UiInputField, TapElsewhereEndsTheEditAndPlayerTextIsNeverRichText) {
  FieldFixture ui;
  ui.app.tap({640, 360});
  ui.type("<color=red>Al</color>");
  ui.app.tap({100, 100});
  EXPECT_FALSE(ui.field->focused());
  ASSERT_EQ(ui.ended.size(), 1u);
  EXPECT_FALSE(ui.label->richText);
  // The tags stay in the label as typed characters, so a player cannot colour a name through the
  // field.
  EXPECT_EQ(ui.label->text, "<color=red>Al</color>");
}

// The caret's left edge, in canvas units, while the field is edited.
float caretLeft(FieldFixture& ui) {
  UiMesh mesh;
  ui.field->populateCaret(mesh, frameOf(ui.label->node()), 1.0f);
  EXPECT_EQ(mesh.vertices().size(), 4u);
  return mesh.vertices().empty() ? 0.0f : mesh.vertices()[0].position.x;
}

TEST(UiInputField, AnEmptyFieldsCaretStandsBeforeItsPlaceholder) {
  FieldFixture ui;
  ui.label->horizontalAlign = Label::HorizontalAlign::Center;
  // The hint shares the label's parent, anchors and size, so both texts are laid out in the same
  // rectangle.
  RectTransform& hintRt = ui.element("Placeholder", {0.5f, 0.5f}, {0, 0}, {380, 60}, ui.label->node().parent());
  auto& hint = hintRt.node().addComponent<Label>();
  hint.text = "Enter a name";
  hint.horizontalAlign = Label::HorizontalAlign::Center;
  ui.field->placeholder = &hint;
  ui.app.tap({640, 360});
  ASSERT_TRUE(ui.field->focused());
  const ElementFrame hintFrame = frameOf(hint.node());
  // caretOffset counts from the left edge of the label's rectangle, so rect.x is added before the
  // point is turned into canvas units.
  const float hintStart = hintFrame.toCanvasPoint({hintFrame.rect.x + hint.caretOffset(0), 0}).x;
  // Centred and empty, the caret would otherwise stand in the middle of "Enter a name".
  EXPECT_LE(caretLeft(ui), hintStart - 2.0f);
  // Together the two bounds place the caret 2 to 12 units left of the hint: clear of its first
  // letter, yet still beside it.
  EXPECT_GT(caretLeft(ui), hintStart - 12.0f);
  ui.type("Al");
  const ElementFrame textFrame = frameOf(ui.label->node());
  const float textEnd = textFrame.toCanvasPoint({textFrame.rect.x + ui.label->caretOffset(2), 0}).x;
  // Once there is text, the caret follows the text's own end and no longer the hint.
  EXPECT_NEAR(caretLeft(ui), textEnd, 0.01f);
}

// Twenty rows of 80 under a 400-high area; each row a button.
struct ListFixture : UiFixture {
  ListFixture() {
    RectTransform& area = element("ScrollArea", {0, 0}, {640, 360}, {600, 400});
    area.node().addComponent<Image>();
    RectTransform& contents = element("Contents", {0.5f, 1}, {0, 0}, {600, 1600}, &area.node());
    contents.pivot = {0.5f, 1};
    scroll = &area.node().addComponent<ScrollArea>();
    scroll->content = &contents;
    for (int i = 0; i < 20; ++i) {
      Button& row = button("Row" + std::to_string(i), {0, -80.0f * static_cast<float>(i)}, {600, 80}, &contents.node());
      auto* rt = row.node().getComponent<RectTransform>();
      // Hanging each row from the top middle makes its position the offset of its top edge, so row
      // i begins 80 * i below the top of the contents.
      rt->setAnchors({0.5f, 1});
      rt->pivot = {0.5f, 1};
      row.onClick.addListener([this, i](const auto&) { clicked.push_back(i); });
    }
  }
  ScrollArea* scroll = nullptr;
  std::vector<int> clicked;
};

TEST(UiScrollArea, DragOnARowScrollsInsteadOfClicking) {
  ListFixture ui;
  ui.app.tap({640, 520});  // the first row
  EXPECT_EQ(ui.clicked, (std::vector<int>{0}));

  // The finger goes down on a row and moves up 200 units. The check asks for a little less than
  // 200, leaving room for movement spent before the drag takes over from the press.
  ui.app.drag({640, 400}, {640, 600}, 10);
  EXPECT_EQ(ui.clicked.size(), 1u);
  const float released = ui.scroll->scrollPosition();
  EXPECT_GT(released, 170);
  // It glides on after the finger leaves, then settles within the contents.
  ui.app.runFor(4);
  const float settled = ui.scroll->scrollPosition();
  EXPECT_GT(settled, released);
  EXPECT_LE(settled, ui.scroll->maxScroll());
  ui.app.step(10);
  EXPECT_EQ(ui.scroll->scrollPosition(), settled);

  // Rows outside the area are clipped: a touch below it reaches nothing.
  EXPECT_EQ(ui.canvas->raycast({640, 100}), nullptr);
}

TEST(UiScrollArea, ScrollStaysWithinTheContents) {
  ListFixture ui;
  // Dragging down at the top would pull the contents below their start, so the position stays at
  // 0.
  ui.app.drag({640, 400}, {640, 300}, 4);
  EXPECT_EQ(ui.scroll->scrollPosition(), 0);
  ui.scroll->scrollTo(5000);
  // The contents are 20 * 80 = 1600 high and the area shows 400, which leaves 1200 to scroll.
  EXPECT_EQ(ui.scroll->scrollPosition(), 1200);
  // The wheel acts on what lies under the pointer, so the pointer is moved over the area first.
  ui.app.input().pointerMove({640, 360});
  ui.app.input().wheel(2);
  ui.app.step();
  EXPECT_EQ(ui.scroll->scrollPosition(), 1200 - 2 * ui.scroll->wheelStep);
}

}  // namespace
}  // namespace baize
