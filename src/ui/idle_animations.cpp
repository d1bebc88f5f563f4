// The idle animations' formulas, each on its own clock: game time stops while paused, real time does not.
#include "ui/idle_animations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/extension_methods.h"
#include "platform/app/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace baize {

namespace {

float realTime(const Component& c) { return static_cast<float>(c.engine().time.realtimeSinceStartup); }
float gameTime(const Component& c) { return static_cast<float>(c.engine().time.time); }

}  // namespace

bool heldDown(const Node& node) {
  // An element without a Selectable never counts as held, so plain pictures keep moving.
  const Selectable* control = node.getComponent<Selectable>();
  return control && control->pressed();
}

void UIScale::update() {
  if (heldDown(node())) return;
  const auto t = static_cast<float>(engine().time.timeSinceSceneLoad());
  // The angle advances 10 radians a second, so one wobble takes about 0.63 s.
  const float theta = std::fmod(10 * t, 2 * std::numbers::pi_v<float>);
  // The swing minus 0.03 runs from -0.03 to 0.03 and the floor lifts it to 0.02, so three times
  // `m` gives the 6 to 9 % of width. It exceeds the floor for only 0.4 s of each 2.4 s.
  const float m = std::max(pingPong(0.05f * t, 0.06f) - 0.03f, 0.02f);
  node().setLocalScale({1 + 3 * m * std::cos(theta), 1 + 0.01f * std::sin(theta), 0});
}

void RotateZ::onEnable() {
  if (randomDirect) rotateRight = engine().random.value() > 0.5f ? -1 : 1;
}

void RotateZ::update() {
  // A negative z angle turns clockwise, hence the minus sign: at speed 90, a 0.02 s frame with
  // `rotateRight` 1 turns by -1.8 degrees.
  node().rotateLocal({0, 0, -(engine().time.deltaTime * speed * static_cast<float>(rotateRight))});
}

void rotateObject::awake() { thisTransform = &node(); }

void rotateObject::update() {
  thisTransform->rotateLocal(rotationDir * 7.0f * engine().time.deltaTime);
  // Dividing the time by 3 makes a full pulse of 0.8 units last 2.4 s.
  const float s = pingPong(realTime(*this) / 3, 0.4f) + 0.8f;
  thisTransform->setLocalScale({s, s, thisTransform->localScale().z});
}

void settingsArrowAnim::awake() { rectTransform = node().getComponent<RectTransform>(); }

void settingsArrowAnim::update() {
  if (!rectTransform || heldDown(node())) return;
  const float swing = pingPong(30 * realTime(*this), 10);
  // The left arrow mirrors the right: 0.2 s in, the swing is 6, which puts the right one at 6 and
  // the left at 44.
  rectTransform->anchoredPosition.x = isRight ? swing : 50 - swing;
}

void uiBobAnim::awake() { rectTransform = node().getComponent<RectTransform>(); }

void uiBobAnim::update() {
  if (heldDown(node())) return;
  const float t = gameTime(*this);
  if (animScale) {
    const float s = 1 + std::sin(t * scaleSpeed) * scaleAmount;
    node().setLocalScale({s, s, 0});
  }
  if (animRotate) ExtensionMethods::SetLocalEulerAnglesZ(node(), std::sin(t * rotateSpeed) * rotateAmount);
}

void uiPingPongAnim::start() {
  rectTransform = node().getComponent<RectTransform>();
  // Must be read before the first update, which overwrites the position it is taken from.
  if (rectTransform) startPos = rectTransform->anchoredPosition;
}

void uiPingPongAnim::update() {
  if (!rectTransform || heldDown(node())) return;
  // Centres the swing on zero: a distance of 10 gives -5 to 5. The offset is added to `startPos`,
  // not to the current position, so it can't drift over time.
  const float w = pingPong(realTime(*this) * speedVal, distanceVal) - 0.5f * distanceVal;
  const float offset = isFlipped ? w : -w;
  if (dirX) rectTransform->anchoredPosition.x = startPos.x + offset;
  if (dirY) rectTransform->anchoredPosition.y = startPos.y + offset;
}

}  // namespace baize
