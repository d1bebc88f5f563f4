// The message box screen: buttons by kind, captions, and the box's height following its message.
#include "ui/message_box_script.h"

#include "platform/app/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"

namespace baize {

namespace {

// Ends in a slash because part names are appended directly: "Btn1/Text" gives
// "Canvas/AllParent/MessageBox/BG/Buttons/Btn1/Text".
constexpr std::string_view kButtons = "Canvas/AllParent/MessageBox/BG/Buttons/";

// A missing part is logged and returned as null, so every use of the result has to test it.
Node* findButtonPart(Scene& scene, std::string_view part) {
  const std::string path = std::string(kButtons) + std::string(part);
  Node* found = scene.find(path);
  if (!found) log::warning("the message box has no " + path);
  return found;
}

}  // namespace

void messageBoxScript::awake() {
  messageTextComp = node().getComponent<Label>();
  messageTextLayoutElementComp = node().getComponent<LayoutElement>();
  Scene& s = scene();
  btnObj1 = findButtonPart(s, "Btn1");
  btnObj2 = findButtonPart(s, "Btn2");
  okBtnObj = findButtonPart(s, "OkBtn");
  if (Node* caption = findButtonPart(s, "Btn1/Text")) btnTextComp1 = caption->getComponent<Label>();
  if (Node* caption = findButtonPart(s, "Btn2/Text")) btnTextComp2 = caption->getComponent<Label>();
}

// Reads the static fields that `messageBoxOk` or `messageBoxCancelYes` fills before asking for the
// screen switch.
void messageBoxScript::onEnable() {
  // Any kind other than CANCEL_YES falls back to the single OK button.
  const bool twoButtons = messageType == MESSAGE_TYPE::CANCEL_YES;
  if (btnObj1) btnObj1->setActive(twoButtons);
  if (btnObj2) btnObj2->setActive(twoButtons);
  if (okBtnObj) okBtnObj->setActive(!twoButtons);
  if (twoButtons) {
    if (btnTextComp1) btnTextComp1->text = msgBtnsText[0];
    if (btnTextComp2) btnTextComp2->text = msgBtnsText[1];
  }
  if (messageTextComp) messageTextComp->text = msgText;
  // The text is laid out by the end of the frame; then the box takes the text's height.
  bool laidOut = false;
  // `laidOut` is captured by value, since `onEnable` has returned by the second call, and
  // `mutable` lets the copy remember that the first call has passed. The first call only waits;
  // the second measures and finishes.
  startRoutine([this, laidOut]() mutable {
    if (!laidOut) {
      laidOut = true;
      return RoutineStep::EndOfFrame;
    }
    if (messageTextComp && messageTextLayoutElementComp) {
      messageTextLayoutElementComp->preferredHeight = messageTextComp->preferredHeight();
    }
    return RoutineStep::Done;
  });
}

}  // namespace baize
