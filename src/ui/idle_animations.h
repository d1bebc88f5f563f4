// Idle animations of interface elements: the breathing PLAY button, spinners, swinging arrows, bobbing
// hints and elements that slide back and forth. Each acts on its own element every frame while shown.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace baize {

class RectTransform;

// A slow wobble of the element's width (6 to 9 %) and height (1 %), on the time since the scene loaded.
class UIScale : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UIScale";
  std::string_view typeName() const override { return kTypeName; }

 protected:
  void start() override { update(); }
  void update() override;
};

// Turns the element about its own z axis at `speed` degrees per second of game time.
class RotateZ : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RotateZ";
  std::string_view typeName() const override { return kTypeName; }

  float speed = 0;
  // Picks a direction at random each time the element is shown.
  bool randomDirect = false;
  // 1 turns clockwise, -1 anticlockwise.
  int rotateRight = 1;

 protected:
  void onEnable() override;
  void update() override;
};

// Turns about its own axes by `rotationDir` x 7 degrees per second of game time while its width and
// height pulse between 0.8 and 1.2 in real time.
class rotateObject : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "rotateObject";
  std::string_view typeName() const override { return kTypeName; }

  glm::vec3 rotationDir{0.0f};
  Node* thisTransform = nullptr;

 protected:
  void awake() override;
  void update() override;
};

// A settings arrow swinging sideways in real time: the right one between x 0 and 10, the left one
// between 40 and 50.
class settingsArrowAnim : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "settingsArrowAnim";
  std::string_view typeName() const override { return kTypeName; }

  bool isRight = false;
  RectTransform* rectTransform = nullptr;

 protected:
  void awake() override;
  void update() override;
};

// A bob of scale and turn on game time, so it rests while the game is paused.
class uiBobAnim : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "uiBobAnim";
  std::string_view typeName() const override { return kTypeName; }

  bool animScale = false;
  bool animRotate = false;
  float scaleAmount = 0.2f;
  float scaleSpeed = 5;
  // Degrees.
  float rotateAmount = 10;
  float rotateSpeed = 5;
  RectTransform* rectTransform = nullptr;

 protected:
  void awake() override;
  void update() override;
};

// Swings the element `distanceVal` / 2 either side of where it was laid out, in real time, along x
// and/or y; `isFlipped` swings the other way round.
class uiPingPongAnim : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "uiPingPongAnim";
  std::string_view typeName() const override { return kTypeName; }

  bool isFlipped = false;
  float speedVal = 30;
  float distanceVal = 10;
  bool dirX = false;
  bool dirY = false;
  // The anchored position as laid out, read at start.
  glm::vec2 startPos{0.0f};
  RectTransform* rectTransform = nullptr;

 protected:
  void start() override;
  void update() override;
};

// Whether the element is a control held down by the pointer: elements that move stay put while
// pressed, so a press never slides away from under the pointer.
bool heldDown(const Node& node);

}  // namespace baize
