// The in-game notification banner: slides in with a text and the avatar of the player to move,
// leaves after its time or at a tap, and then tells the controller it has finished.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class Image;
class Label;
class LayoutElement;
class Node;
class RectTransform;
class mainScript;

// The static fields of `notificationScript`, with their values before the first game.
struct NotificationStatics {
  std::string notifText;
  float timeout = 0;
};

class notificationScript : public Behaviour {
 private:
  static inline NotificationStatics statics_{};

 public:
  static constexpr std::string_view kTypeName = "notificationScript";
  std::string_view typeName() const override { return kTypeName; }

  // The text to show; empty while nothing is shown.
  static inline std::string& notifText = statics_.notifText;
  // Seconds of game time before the banner leaves by itself.
  static inline float& timeout = statics_.timeout;
  // Puts the static fields back to their values before the first game.
  static void resetStatics() { statics_ = NotificationStatics{}; }

  // The banner and its shown height (its anchored y as laid out in the scene).
  RectTransform* rectTransform = nullptr;
  float targetPosY = 0;
  // The text and layout element of the child "Text".
  Label* notifTextComp = nullptr;
  LayoutElement* notifTextLayoutElementComp = nullptr;
  // Avatar holders and their pictures, set in the scene: 0 for player 1, 1 for player 2.
  std::array<Node*, 2> avatarObjs{};
  std::array<Image*, 2> avatarImages{};
  // 0 shown .. 1 hidden, its spring's velocity, and where it heads (0 show, 1 hide).
  float notifAnimValue = 1;
  float notifAnimVel = 0;
  float notifAnimTarget = 0;
  // The controller on "cueBall", told when the banner has gone.
  mainScript* mainScriptScript = nullptr;

  // Shows `notifText` for `timeout` seconds; nothing when the text is empty.
  void showNotification();
  // Starts the slide-out.
  void hideNotif();
  // Shows a changed `notifText` and the avatar of the player to move; the banner and its time go on.
  void retext() { showTextAndAvatar(); }

  void runInvoked(const std::string& name) override;

 protected:
  void awake() override;
  void update() override;

 private:
  // Sets the text and the avatar of the player to move, and sizes the text at the end of the frame.
  void showTextAndAvatar();
  void placeAt(float slide) const;
};

}  // namespace baize
