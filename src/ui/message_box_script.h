// The message box screen's behaviour, on its message text: shows the question the controller
// wrote into the static fields, with one OK button or two captioned buttons, and grows the box to
// fit the message.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "platform/scene/behaviour.h"

namespace baize {

class Label;
class LayoutElement;
class Node;

// The static fields of `messageBoxScript`, with their values before the first game.
struct MessageBoxStatics {
  std::string msgText;
  std::string msgConfirmCallback1;
  std::string msgConfirmCallback2;
  MESSAGE_TYPE messageType = MESSAGE_TYPE::OK;
  std::array<std::string, 2> msgBtnsText{"CANCEL", "YES"};
  // Whether the box shown last has had its answer (true while no box is up).
  bool msgAnswered = true;
};

class messageBoxScript : public Behaviour {
 private:
  static inline MessageBoxStatics statics_{};

 public:
  static constexpr std::string_view kTypeName = "messageBoxScript";
  std::string_view typeName() const override { return kTypeName; }

  // The message.
  static inline std::string& msgText = statics_.msgText;
  // Operations run by the first (or OK) button and by the second; empty for none.
  static inline std::string& msgConfirmCallback1 = statics_.msgConfirmCallback1;
  static inline std::string& msgConfirmCallback2 = statics_.msgConfirmCallback2;
  // One OK button, or two buttons captioned `msgBtnsText`.
  static inline MESSAGE_TYPE& messageType = statics_.messageType;
  static inline std::array<std::string, 2>& msgBtnsText = statics_.msgBtnsText;
  static inline bool& msgAnswered = statics_.msgAnswered;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = MessageBoxStatics{}; }

  // The message's text and layout element, on this object.
  Label* messageTextComp = nullptr;
  LayoutElement* messageTextLayoutElementComp = nullptr;
  // The two buttons' captions, the two buttons and the OK button.
  Label* btnTextComp1 = nullptr;
  Label* btnTextComp2 = nullptr;
  Node* btnObj1 = nullptr;
  Node* btnObj2 = nullptr;
  Node* okBtnObj = nullptr;

 protected:
  void awake() override;
  // The message box screen was shown: lays out the buttons and the message.
  void onEnable() override;
};

}  // namespace baize
