/*
 * Translates SDL events into calls on Input, which queues them for its next frame. Touch and mouse
 * positions are both converted to pixels with the origin at the bottom-left, the left button
 * becomes a touch, and keys outside keyOf's table are dropped. The return value says whether the
 * kind of event belongs to input, not whether it had an effect.
 */
#include "platform/input/sdl_input.h"

#include <glm/vec2.hpp>
#include <optional>

namespace baize {
namespace {

// The left mouse button is a touch of its own (Input::kMouseTouchId, 0); real fingers keep SDL's
// ids shifted past it.
int fingerIdOf(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff) + Input::kMouseTouchId + 1; }

// Scales window units to pixels and flips y. With an 800x600 window over 1600x1200 pixels, (100,
// 50) becomes (200, 1100). A zero window size falls back to a scale of 1 instead of dividing by
// zero.
glm::vec2 fromWindow(int x, int y, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  const float sx = windowSize.x > 0 ? static_cast<float>(pixelSize.x) / windowSize.x : 1.0f;
  const float sy = windowSize.y > 0 ? static_cast<float>(pixelSize.y) / windowSize.y : 1.0f;
  return {x * sx, pixelSize.y - y * sy};
}

// SDL gives finger positions as fractions of the window, so only the pixel size is needed: (0.25,
// 0.25) of 1600x1200 is (400, 900).
glm::vec2 fromNormalised(float x, float y, glm::ivec2 pixelSize) {
  return {x * pixelSize.x, pixelSize.y - y * pixelSize.y};
}

std::optional<Key> keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_s:
      return Key::S;
    case SDLK_v:
      return Key::V;
    case SDLK_p:
      return Key::P;
    case SDLK_r:
      return Key::R;
    case SDLK_u:
      return Key::U;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool feedSdlEvent(Input& input, const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  switch (event.type) {
    case SDL_FINGERDOWN:
      input.fingerDown(fingerIdOf(event.tfinger.fingerId), fromNormalised(event.tfinger.x, event.tfinger.y, pixelSize));
      return true;
    case SDL_FINGERMOTION:
      input.fingerMove(fingerIdOf(event.tfinger.fingerId), fromNormalised(event.tfinger.x, event.tfinger.y, pixelSize));
      return true;
    case SDL_FINGERUP:
      input.fingerUp(fingerIdOf(event.tfinger.fingerId), fromNormalised(event.tfinger.x, event.tfinger.y, pixelSize));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a finger
      const glm::vec2 p = fromWindow(event.button.x, event.button.y, windowSize, pixelSize);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (down) {
          input.mouseDown(p);
        } else {
          input.mouseUp(p);
        }
      } else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
        // Moved first, so the pointer is at the click when the button changes; Input ignores the
        // move while a touch holds the pointer.
        input.pointerMove(p);
        input.secondaryButton(event.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      const glm::vec2 p = fromWindow(event.motion.x, event.motion.y, windowSize, pixelSize);
      // With the left button down the motion is a drag of its touch; otherwise it is a hover.
      if (event.motion.state & SDL_BUTTON_LMASK) {
        input.mouseMove(p);
      } else {
        input.pointerMove(p);
      }
      return true;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // A flipped wheel reports reversed signs; negating restores positive as away from the user.
      input.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto k = keyOf(event.key.keysym.sym)) {
        // Held, Backspace and Delete go on deleting as in any text field; other keys act once.
        if (!event.key.repeat) {
          input.key(*k, event.type == SDL_KEYDOWN);
        } else if (event.type == SDL_KEYDOWN && (*k == Key::Backspace || *k == Key::Delete)) {
          input.keyRepeat(*k);
        }
      }
      return true;
    case SDL_TEXTINPUT:
      input.text(event.text.text);
      return true;
    case SDL_WINDOWEVENT:
      // The button's release may go to another window, which would leave the touch held.
      // Cancelling ends it without a click and does nothing when no such touch exists. The result
      // is still false, as for other window events.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.fingerCancel(Input::kMouseTouchId);
      return false;
    default:
      return false;
  }
}

}  // namespace baize
