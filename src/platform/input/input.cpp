/*
 * Turns raw input events into the state the game reads during a frame. The feeding methods only
 * append to queue_; beginFrame clears the one-frame flags, drops touches that ended, then passes
 * the queued events in order to apply. Events that would hide an earlier change of the same finger
 * or key are put back into queue_ for the next frame. The first touch also drives the pointer and
 * button 0.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace baize {

void Input::fingerDown(int id, glm::vec2 position) { queue_.push_back({Event::Down, id, position}); }
void Input::fingerMove(int id, glm::vec2 position) { queue_.push_back({Event::Move, id, position}); }
void Input::fingerUp(int id, glm::vec2 position) { queue_.push_back({Event::Up, id, position}); }
void Input::fingerCancel(int id) { queue_.push_back({Event::Cancel, id}); }
void Input::mouseDown(glm::vec2 position) {
  queue_.push_back({.kind = Event::Down, .id = kMouseTouchId, .position = position, .mouse = true});
}
void Input::pointerMove(glm::vec2 position) { queue_.push_back({Event::Pointer, 0, position}); }
void Input::secondaryButton(int button, bool down) {
  // Held to 1..2 so it can index the button arrays and never reaches 0, which belongs to the
  // primary touch.
  queue_.push_back({down ? Event::Button : Event::ButtonUp, std::clamp(button, 1, kButtons - 1)});
}
void Input::wheel(float steps) { queue_.push_back({Event::Wheel, 0, {}, steps}); }
void Input::key(Key key, bool down) { queue_.push_back({down ? Event::KeyDown : Event::KeyUp, static_cast<int>(key)}); }
void Input::keyRepeat(Key key) { queue_.push_back({Event::KeyRepeat, static_cast<int>(key)}); }
void Input::text(const std::string& utf8) { queue_.push_back({Event::Text, 0, {}, 0, utf8}); }

Touch* Input::find(int id) {
  for (Touch& t : touches_) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

void Input::beginFrame(float deltaTime) {
  std::fill(std::begin(buttonsDown_), std::end(buttonsDown_), false);
  std::fill(std::begin(buttonsUp_), std::end(buttonsUp_), false);
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(keysUp_), std::end(keysUp_), false);
  wheel_ = 0;
  typed_.clear();

  // An ended touch stays listed for one frame so its last phase can be read, and goes here. Its
  // primary role is freed only now, so a finger landing in the frame of the release does not
  // become primary, and fingers already down are not promoted.
  std::erase_if(touches_, [&](const Touch& t) {
    const bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    if (gone && t.fingerId == primaryId_) primaryId_ = -1;
    return gone;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
    t.deltaTime = deltaTime;
  }

  // A touch that begins and ends within one frame still shows as began in this frame and ended
  // in the next: its later events wait a frame. A key pressed again within the frame it was
  // pressed in is pressed again in the next one, so quick taps each count.
  std::vector<Event> deferred;
  std::vector<int> blocked;
  std::vector<Event> events;
  events.swap(queue_);
  eventsArrived_ = !events.empty();
  for (const Event& e : events) apply(e, deferred, blocked);
  // Set again for touches begun by the events just applied, which start with 0.
  for (Touch& t : touches_) t.deltaTime = deltaTime;
  // Deferred events go in ahead of whatever arrives later, so the order is kept.
  queue_ = std::move(deferred);
}

void Input::apply(const Event& e, std::vector<Event>& deferred, std::vector<int>& blocked) {
  const bool touchEvent =
      e.kind == Event::Down || e.kind == Event::Move || e.kind == Event::Up || e.kind == Event::Cancel;
  const bool keyEvent = e.kind == Event::KeyDown || e.kind == Event::KeyUp || e.kind == Event::KeyRepeat;
  // Keys share the blocked list with touches as negative ids: key 0 becomes -1, key 3 becomes -4.
  const int blockId = keyEvent ? -1 - e.id : e.id;
  // Once one event of a finger or key waits, its later ones must wait too, or they would overtake
  // it.
  if ((touchEvent || keyEvent) && std::find(blocked.begin(), blocked.end(), blockId) != blocked.end()) {
    deferred.push_back(e);
    return;
  }
  Touch* t = touchEvent ? find(e.id) : nullptr;
  const bool primary = touchEvent && e.id == primaryId_;
  switch (e.kind) {
    case Event::Down:
      if (t) {  // the same finger again after ending this frame: next frame
        blocked.push_back(e.id);
        deferred.push_back(e);
        return;
      }
      touches_.push_back(Touch{e.id, e.position, glm::vec2(0.0f), 0, TouchPhase::Began, e.mouse});
      if (primaryId_ < 0) {
        primaryId_ = e.id;
        pointer_ = e.position;
        buttons_[0] = true;
        buttonsDown_[0] = true;
      }
      break;
    case Event::Move:
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return;
      if (e.position == t->position) return;
      // Several moves in a frame add up: from 10 to 13 to 18 gives 8.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // Only Stationary changes, so a touch that moves in its first frame still reads as Began.
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      if (primary) pointer_ = e.position;
      break;
    case Event::Up:
    case Event::Cancel:
      if (!t) return;
      // With Down and Up in one batch the Up waits; the next frame turns the touch Stationary, and
      // the Up then ends it.
      if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) {
        blocked.push_back(e.id);
        deferred.push_back(e);
        return;
      }
      if (e.kind == Event::Up) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
      } else {
        t->phase = TouchPhase::Cancelled;
      }
      if (primary) {
        if (e.kind == Event::Up) pointer_ = e.position;
        buttons_[0] = false;
        // A cancelled touch lets go of the button without reporting a release, so it does not read
        // as a click.
        buttonsUp_[0] = e.kind == Event::Up;
      }
      break;
    case Event::Pointer:
      // Hovering cannot pull the pointer from a touch that holds it.
      if (primaryId_ < 0) pointer_ = e.position;
      break;
    case Event::Button:
      buttons_[e.id] = true;
      buttonsDown_[e.id] = true;
      break;
    case Event::ButtonUp:
      // Only a held button can be released; an up that follows a reset is ignored.
      if (buttons_[e.id]) buttonsUp_[e.id] = true;
      buttons_[e.id] = false;
      break;
    case Event::Wheel:
      wheel_ += e.amount;
      break;
    case Event::KeyDown:
      if (keysDown_[e.id] && !keys_[e.id]) {  // pressed, let go and pressed again this frame
        blocked.push_back(blockId);
        deferred.push_back(e);
        return;
      }
      if (!keys_[e.id]) keysDown_[e.id] = true;
      keys_[e.id] = true;
      break;
    case Event::KeyRepeat:
      // One press a frame at most: repeats faster than the frames would pile up past the release.
      if (keys_[e.id]) keysDown_[e.id] = true;
      break;
    case Event::KeyUp:
      if (keys_[e.id]) keysUp_[e.id] = true;
      keys_[e.id] = false;
      break;
    case Event::Text:
      typed_ += e.text;
      break;
  }
}

// Empties queue_ before calling beginFrame, which then only clears the one-frame state such as
// flags, wheel and text. No releases are reported, and pointer_ keeps its position.
void Input::reset() {
  queue_.clear();
  touches_.clear();
  primaryId_ = -1;
  std::fill(std::begin(buttons_), std::end(buttons_), false);
  std::fill(std::begin(keys_), std::end(keys_), false);
  beginFrame(0);
}

static bool inRange(int i, int n) { return i >= 0 && i < n; }

bool Input::pointerHeld(int button) const { return inRange(button, kButtons) && buttons_[button]; }
bool Input::pointerPressed(int button) const { return inRange(button, kButtons) && buttonsDown_[button]; }
bool Input::pointerReleased(int button) const { return inRange(button, kButtons) && buttonsUp_[button]; }
bool Input::keyHeld(Key key) const { return keys_[static_cast<int>(key)]; }
bool Input::keyPressed(Key key) const { return keysDown_[static_cast<int>(key)]; }
bool Input::keyReleased(Key key) const { return keysUp_[static_cast<int>(key)]; }

}  // namespace baize
