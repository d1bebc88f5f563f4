// Touches, pointer and keys as the game reads them each frame, fed by the SDL source or by tests.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace baize {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen this frame. Positions are pixels with the origin at the bottom-left.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  // Movement since the last frame, pixels.
  glm::vec2 deltaPosition{0.0f};
  // Seconds of real time since the last frame.
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
  // The left mouse button held down, rather than a finger on a touch screen.
  bool mouse = false;
};

// Keys the game and the interface care about (either Shift is `Shift`).
enum class Key { Back, Return, Backspace, Delete, Left, Right, Home, End, Tab, Up, Down, Space, Shift, S, V, P, R, U };

class Input {
 public:
  // The touch id of the left mouse button; fingers of a touch screen take other ids.
  static constexpr int kMouseTouchId = 0;

  // Raw events, in the order they happened; they take effect at the next beginFrame.
  void fingerDown(int id, glm::vec2 position);
  void fingerMove(int id, glm::vec2 position);
  void fingerUp(int id, glm::vec2 position);
  void fingerCancel(int id);
  // The left mouse button pressed, dragged and let go: touch kMouseTouchId, marked as the mouse's.
  void mouseDown(glm::vec2 position);
  void mouseMove(glm::vec2 position) { fingerMove(kMouseTouchId, position); }
  void mouseUp(glm::vec2 position) { fingerUp(kMouseTouchId, position); }
  // Moves the pointer without a touch (a mouse hovering).
  void pointerMove(glm::vec2 position);
  // Secondary pointer buttons (1 right, 2 middle); the primary button is the first touch.
  void secondaryButton(int button, bool down);
  void wheel(float steps);
  void key(Key key, bool down);
  // The keyboard's repeat of a held key: pressed once more while it stays down.
  void keyRepeat(Key key);
  void text(const std::string& utf8);

  // Applies the events since the last frame; `deltaTime` is this frame's real time step.
  void beginFrame(float deltaTime);
  // Forgets every touch and key (focus lost, a new scene).
  void reset();

  // This frame's touches, in order of their beginning.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  const std::vector<Touch>& touches() const { return touches_; }

  // The pointer follows the first touch (or the mouse); button 0 is that touch.
  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld(int button = 0) const;
  bool pointerPressed(int button = 0) const;   // went down this frame
  bool pointerReleased(int button = 0) const;  // went up this frame

  bool keyHeld(Key key) const;
  bool keyPressed(Key key) const;
  bool keyReleased(Key key) const;
  // The device's back key (Escape on desktop).
  bool backPressed() const { return keyPressed(Key::Back); }
  bool backReleased() const { return keyReleased(Key::Back); }

  // Wheel steps this frame (positive away from the user).
  float wheelDelta() const { return wheel_; }
  // Text typed this frame, UTF-8.
  const std::string& typedText() const { return typed_; }
  // Whether any touch, pointer, key, wheel or text event arrived for this frame.
  bool eventsArrived() const { return eventsArrived_; }

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel, Pointer, Button, ButtonUp, Wheel, KeyDown, KeyUp, KeyRepeat, Text } kind;
    int id = 0;
    glm::vec2 position{0.0f};
    float amount = 0;
    std::string text;
    bool mouse = false;
  };
  static constexpr int kKeys = static_cast<int>(Key::U) + 1;
  static constexpr int kButtons = 3;
  Touch* find(int id);
  // Events held back to the next frame: the touches and keys in `blocked` (ids; a key as -1 - key).
  void apply(const Event& e, std::vector<Event>& deferred, std::vector<int>& blocked);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  int primaryId_ = -1;
  glm::vec2 pointer_{0.0f};
  bool buttons_[kButtons] = {};
  bool buttonsDown_[kButtons] = {};
  bool buttonsUp_[kButtons] = {};
  bool keys_[kKeys] = {};
  bool keysDown_[kKeys] = {};
  bool keysUp_[kKeys] = {};
  float wheel_ = 0;
  std::string typed_;
  bool eventsArrived_ = false;
};

}  // namespace baize
