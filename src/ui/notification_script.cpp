// The notification banner's slide in and out on a spring in game time, its timer and tap to dismiss.
#include "ui/notification_script.h"

#include <algorithm>

#include "core/extension_methods.h"
#include "core/main_script.h"
#include "core/scene_setters.h"
#include "platform/app/engine.h"
#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace baize {

namespace {

// The banner's spring, seconds of game time.
constexpr float kSlideSmoothTime = 0.2f;
// Leaving counts as done above this value; a tap dismisses only once the banner is in below this one.
constexpr float kGoneValue = 0.96f;
constexpr float kInForTapValue = 0.15f;
// Room around the text, canvas units.
constexpr float kTextMargin = 80;
// The plain "Player" picture, shown without an avatar holder.
constexpr int kPlainPlayerAvatar = 10;

}  // namespace

void notificationScript::awake() {
  rectTransform = node().getComponent<RectTransform>();
  if (rectTransform) targetPosY = rectTransform->anchoredPosition.y;
  placeAt(1 - notifAnimValue);
  if (Node* text = node().find("Text")) {
    notifTextComp = text->getComponent<Label>();
    notifTextLayoutElementComp = text->getComponent<LayoutElement>();
  }
  if (Node* cueBall = scene().find("cueBall")) mainScriptScript = cueBall->getComponent<mainScript>();
  if (!mainScriptScript) log::warning("the notification banner finds no mainScript on \"cueBall\"");
}

void notificationScript::showNotification() {
  if (notifText.empty()) return;
  notifAnimValue = 1;
  notifAnimTarget = 0;
  placeAt(1 - notifAnimValue);
  node().setActive(true);
  showTextAndAvatar();
  cancelInvoke("hideNotif");
  invoke("hideNotif", timeout);
}

void notificationScript::hideNotif() { notifAnimTarget = 1; }

void notificationScript::runInvoked(const std::string& name) {
  if (name == "hideNotif") {
    hideNotif();
  } else {
    Behaviour::runInvoked(name);
  }
}

void notificationScript::showTextAndAvatar() {
  if (notifTextComp) notifTextComp->text = notifText;
  const int turn = toInt(mainScript::currentTurn);
  const int avatar = mainScript::chosenAvatar[turn];
  if (avatarImages[turn] && avatar >= 0 && avatar < static_cast<int>(mainScript::avatarTexArray.size())) {
    const auto& picture = mainScript::avatarTexArray[avatar];
    showPicture(avatarImages[turn], picture);
  }
  for (int holder = 0; holder < 2; ++holder) {
    if (avatarObjs[holder]) avatarObjs[holder]->setActive(avatar != kPlainPlayerAvatar && holder == turn);
  }
  bool laidOut = false;
  startRoutine([this, laidOut]() mutable {
    if (!laidOut) {
      laidOut = true;
      return RoutineStep::EndOfFrame;
    }
    if (notifTextComp && notifTextLayoutElementComp) {
      notifTextLayoutElementComp->preferredHeight = notifTextComp->preferredHeight() + kTextMargin;
    }
    return RoutineStep::Done;
  });
}

void notificationScript::update() {
  placeAt(1 - 1.1f * notifAnimValue);
  notifAnimValue = smoothDamp(notifAnimValue, notifAnimTarget, notifAnimVel, kSlideSmoothTime, engine().time.deltaTime);
  if (notifAnimTarget == 1 && notifAnimValue > kGoneValue) {
    notifText.clear();
    notifAnimValue = 1;
    if (mainScriptScript) mainScriptScript->onNotificationComplete();
    node().setActive(false);
    return;
  }
  // A tap dismisses the banner, except in a watched game, where the table is none of the watcher's.
  const bool watching = mainScriptScript && mainScriptScript->modeType == MODE_TYPE::WATCH;
  if (notifAnimValue < kInForTapValue && !watching) {
    const auto& touches = engine().input.touches();
    if (std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; })) {
      cancelInvoke("hideNotif");
      notifAnimTarget = 1;
    }
  }
}

void notificationScript::placeAt(float slide) const {
  if (!rectTransform) return;
  rectTransform->anchoredPosition.y = targetPosY * slide;
}

}  // namespace baize
