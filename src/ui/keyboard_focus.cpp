// The keyboard on the menu screens: Tab and the arrows move a visible focus between the screen's
// controls, Enter or Space presses the focused one, Left and Right move a focused slider. The
// focus shows once a key moves it and goes when the pointer is used. On the help screen Enter or
// Space leaves as a click does; on the pause screen P resumes.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/main_script.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace baize {

namespace {

// The focus ring stands this far outside the control, canvas units.
constexpr float kFocusMargin = 6;
constexpr glm::vec4 kFocusColor{0.949f, 0.698f, 0.2f, 1.0f};
// Controls whose middles lie within this height of each other read as one row.
constexpr float kRowHeight = 40;
// Across-the-direction distance weighs this much more than along it, so an arrow prefers the
// control straight ahead.
constexpr float kAcrossWeight = 2;
// With nothing in line, a control counts as that way when it lies this many times further along
// than across.
constexpr float kOutOfLineRatio = 2;

// Reading order: rows from the top, each from the left.
void sortForReading(std::vector<ShownControl>& controls) {
  std::stable_sort(controls.begin(), controls.end(), [](const ShownControl& a, const ShownControl& b) {
    const float rowA = std::round(a.bounds.center().y / kRowHeight);
    const float rowB = std::round(b.bounds.center().y / kRowHeight);
    if (rowA != rowB) return rowA > rowB;
    return a.bounds.center().x < b.bounds.center().x;
  });
}

// Whether two rectangles share some of their extent across `dir` (a row for left and right, a
// column for up and down).
bool inLine(const Rect& a, const Rect& b, glm::vec2 dir) {
  if (dir.x != 0.0f) return a.y < b.yMax() && b.y < a.yMax();
  return a.x < b.xMax() && b.x < a.xMax();
}

// The control nearest `from` in direction `dir`: the nearest of those in line with it, else of
// those well that way; none at the edge of the screen.
std::optional<std::size_t> nearestToward(const std::vector<ShownControl>& controls, const Rect& from, glm::vec2 dir) {
  std::optional<std::size_t> best;
  bool bestInLine = false;
  float bestScore = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const glm::vec2 d = controls[i].bounds.center() - from.center();
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    const bool lined = inLine(controls[i].bounds, from, dir);
    if (along <= 1.0f || (!lined && along < kOutOfLineRatio * across)) continue;
    const float score = along + kAcrossWeight * across;
    if (!best || (lined && !bestInLine) || (lined == bestInLine && score < bestScore)) {
      best = i;
      bestInLine = lined;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

void mainScript::keyboardFocusUpdate() {
  Engine& e = engine();
  const Input& in = e.input;
  if (curScreen == "Help" && (in.keyPressed(Key::Return) || in.keyPressed(Key::Space))) {
    backButtonFunctions();
    return;
  }
  if (curScreen == "Pause" && in.keyPressed(Key::P)) {
    backButtonFunctions();
    return;
  }
  if (in.pointerPressed()) keyFocusShown = false;
  Node* canvasNode = e.scene.find("Canvas");
  Canvas* canvas = canvasNode ? canvasNode->getComponent<Canvas>() : nullptr;
  const bool navigate = in.keyPressed(Key::Tab) || in.keyPressed(Key::Up) || in.keyPressed(Key::Down) ||
                        in.keyPressed(Key::Left) || in.keyPressed(Key::Right);
  const bool pressKey = in.keyPressed(Key::Return) || in.keyPressed(Key::Space);
  // The table has keys of its own; a field being typed in keeps every key but Tab.
  const bool editing = e.ui.focused() != nullptr;
  if (canvas && curScreen != "InGame" && editing && in.keyPressed(Key::Return)) {
    focusPastEditedField(*canvas);
    return;
  }
  if (!canvas || curScreen == "InGame" || (editing && !in.keyPressed(Key::Tab))) {
    if (!canvas || curScreen == "InGame") keyFocusShown = false;
    placeKeyFocusRing(nullptr);
    return;
  }
  if (!keyFocusShown && !navigate && !pressKey) {
    placeKeyFocusRing(nullptr);
    return;
  }
  // A card over the whole screen (an advertisement's) takes the keys from the screen under it.
  const glm::vec2 middle(static_cast<float>(e.screen.width) * 0.5f, static_cast<float>(e.screen.height) * 0.5f);
  if (Canvas* top = e.ui.canvasAt(middle); top && top != canvas) {
    placeKeyFocusRing(nullptr);
    return;
  }

  std::vector<ShownControl> controls = e.ui.shownControls(*canvas);
  sortForReading(controls);
  auto current =
      std::find_if(controls.begin(), controls.end(), [this](const ShownControl& c) { return c.control == keyFocus; });
  const bool arrived = current != controls.end();
  keyFocusShown = true;
  // A screen still coming in, or gone: the focus waits for the next one's controls.
  if (btnAnimValue != 0.0f || controls.empty()) {
    placeKeyFocusRing(arrived ? &*current : nullptr);
    return;
  }
  if (!arrived) {
    // The first key, or a new screen: the focus starts on the first control.
    keyFocus = controls.front().control;
    placeKeyFocusRing(&controls.front());
    return;
  }
  auto* slider = current->control->node().getComponent<Slider>();
  std::optional<std::size_t> next;
  const std::size_t at = static_cast<std::size_t>(current - controls.begin());
  if (in.keyPressed(Key::Tab)) {
    const bool back = in.keyHeld(Key::Shift);
    next = back ? (at + controls.size() - 1) % controls.size() : (at + 1) % controls.size();
    if (editing) e.ui.focus(nullptr);
  } else if (slider && (in.keyPressed(Key::Left) || in.keyPressed(Key::Right))) {
    const float step = (slider->maxValue - slider->minValue) * kSliderKeyStep;
    slider->setValue(slider->value() + (in.keyPressed(Key::Right) ? step : -step));
  } else if (in.keyPressed(Key::Up)) {
    next = nearestToward(controls, current->bounds, {0, 1});
  } else if (in.keyPressed(Key::Down)) {
    next = nearestToward(controls, current->bounds, {0, -1});
  } else if (in.keyPressed(Key::Left)) {
    next = nearestToward(controls, current->bounds, {-1, 0});
  } else if (in.keyPressed(Key::Right)) {
    next = nearestToward(controls, current->bounds, {1, 0});
  } else if (pressKey && !slider) {
    placeKeyFocusRing(&*current);
    current->control->press();
    return;
  }
  if (next) keyFocus = controls[*next].control;
  placeKeyFocusRing(next ? &controls[*next] : &*current);
}

// Enter ends the edit of a name (the field lets go of it this frame): the focus goes on to the
// control after the field, as Tab would, so the next Enter presses that one (START on a solo name
// screen) and not the screen's first control, its back button.
void mainScript::focusPastEditedField(Canvas& canvas) {
  std::vector<ShownControl> controls = engine().ui.shownControls(canvas);
  sortForReading(controls);
  const Selectable* field = engine().ui.focused();
  auto at =
      std::find_if(controls.begin(), controls.end(), [field](const ShownControl& c) { return c.control == field; });
  if (at == controls.end()) return;
  const ShownControl& next = controls[static_cast<std::size_t>(at - controls.begin() + 1) % controls.size()];
  keyFocus = next.control;
  keyFocusShown = true;
  placeKeyFocusRing(&next);
}

void mainScript::placeKeyFocusRing(const ShownControl* control) {
  if (!control) {
    if (keyFocusRingObj) keyFocusRingObj->setActive(false);
    return;
  }
  if (!keyFocusRingObj) {
    Node* canvas = engine().scene.find("Canvas");
    if (!canvas) return;
    Node& ring = canvas->createChild("KeyFocus");
    auto& rect = ring.addComponent<RectTransform>();
    rect.setAnchors({0, 0});
    rect.pivot = {0, 0};
    auto& image = ring.addComponent<Image>();
    image.sprite = engine().ui.sprite("UI/focus_ring");
    image.type = Image::Type::Sliced;
    image.color = kFocusColor;
    image.raycastTarget = false;
    keyFocusRingObj = &ring;
  }
  auto* rect = keyFocusRingObj->getComponent<RectTransform>();
  rect->anchoredPosition = control->bounds.min() - glm::vec2(kFocusMargin);
  rect->sizeDelta = control->bounds.size() + glm::vec2(2 * kFocusMargin);
  // Last among the canvas's children, so it is drawn over the screens.
  keyFocusRingObj->setActive(true);
}

}  // namespace baize
