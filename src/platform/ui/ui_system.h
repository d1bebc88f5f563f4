// The interface service of one engine: fonts and sprites, the canvases, touch routing, keyboard
// focus and the text-input hook, and the drawing pass above the 3D view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace baize {

class Canvas;
class Engine;
class FrameSignature;
class Graphic;
class InputField;
class Node;
class Resources;
class Selectable;
class UiMesh;
class UiPainter;
struct Touch;

// One element as the layout pass found it this frame, in drawing order.
struct UiElement {
  Node* node = nullptr;
  Graphic* graphic = nullptr;     // null for a caret entry
  InputField* caretOf = nullptr;  // the focused field whose caret follows its children
  ElementFrame frame;
  std::optional<Rect> clip;  // canvas units
  float opacity = 1;
  bool blocksRaycasts = true;
};

// A control a finger could press now: shown, interactable, not faded out, not scrolled out of view.
struct ShownControl {
  Selectable* control = nullptr;
  Rect bounds;  // canvas units, within any scroll area's view
};

class UiSystem {
 public:
  explicit UiSystem(const Resources& resources);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  FontCache fonts;

  // The sprite at a resource path ("UI/panel"), or null when there is no such picture (an image
  // then draws a plain rectangle). Its size is read at once, its pixels when it is first drawn; a
  // file that cannot be decoded is logged then and drawn as a plain rectangle.
  std::shared_ptr<Sprite> sprite(std::string_view path);

  // Opens or closes the device's text input (the phone's keyboard); by default SDL's, in a window.
  std::function<void(bool open)> textInputHook;
  bool textInputOpen() const { return textInputOpen_; }

  // The field being edited, or null; focusing another ends the previous edit.
  InputField* focused() const { return focused_; }
  void focus(InputField* field);

  // Canvases report here while enabled.
  void attach(Canvas& canvas, Engine& engine);
  void detach(Canvas& canvas);
  // A control going away: no touch keeps pointing at it.
  void forget(PointerTarget* target);

  // The canvas's elements in drawing order (the first child first, behind its siblings),
  // after laying out its layout groups.
  std::vector<UiElement> layout(Canvas& canvas) const;
  // The topmost node under a canvas point that catches the pointer, or null.
  Node* raycast(Canvas& canvas, glm::vec2 canvasPoint) const;
  // The canvas's controls that carry a visible picture of their own, in drawing order.
  std::vector<ShownControl> shownControls(Canvas& canvas) const;
  // Routes this frame's touches and wheel to the controls of the topmost canvas under each
  // finger; runs once a frame, however many canvases ask.
  void route(Engine& engine);
  // The topmost canvas with an element under a screen position (pixels), or null.
  Canvas* canvasAt(glm::vec2 pixels) const;
  // A press at this screen position (pixels) would go to a control (a button, a slider...).
  bool controlAt(glm::vec2 pixels) const;
  // Builds the canvas's triangles for a screen `scale` pixels per canvas unit.
  void populate(Canvas& canvas, UiMesh& mesh, float scale) const;
  // Adds what `draw` would draw now to `signature`.
  void sign(FrameSignature& signature);
  // Draws every canvas (the render pass).
  void draw(Engine& engine);

 private:
  struct Press {
    Canvas* canvas = nullptr;
    PointerTarget* pressed = nullptr;
    Node* pressedNode = nullptr;
    PointerTarget* dragging = nullptr;
    glm::vec2 pressPosition{0.0f};  // canvas units
  };
  void press(const Touch& touch);
  void move(const Touch& touch);
  void release(const Touch& touch);
  PointerTarget* targetAt(Canvas& canvas, glm::vec2 point, Node** nodeOut) const;
  void setTextInput(bool open);
  void sortCanvases();

  const Resources& resources_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::vector<Canvas*> canvases_;
  std::map<int, Press> presses_;  // by finger
  std::uint64_t routedFrame_ = 0;
  InputField* focused_ = nullptr;
  bool textInputOpen_ = false;
  bool passAdded_ = false;
  std::unique_ptr<UiPainter> painter_;
};

}  // namespace baize
