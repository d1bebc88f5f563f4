/*
 * Edits a UTF-8 string at a byte caret and keeps a label in step with it. Focus gates the edit:
 * activate() takes it, update() applies the frame's typed text and keys while it is held, and
 * deactivate() gives it up and reports the final text. Text changes go through refreshLabel()
 * before onValueChanged fires, so a listener finds the label already matching. caret_ must stay
 * within the text and on a character boundary, since the insert and erase steps use it as it is.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/app/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace baize {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so masking the top two bits finds
// them.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// In "aé" (bytes 61 C3 A9) a caret at 3 steps to 2, a continuation byte, and then stops at 1.
std::size_t previousBoundary(const std::string& s, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && continuation(s[at])) --at;
  return at;
}

std::size_t nextBoundary(const std::string& s, std::size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && continuation(s[at])) ++at;
  return at;
}

// The first `count` characters of `s`.
std::string firstCharacters(const std::string& s, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < count && at < s.size(); ++k) at = nextBoundary(s, at);
  return s.substr(0, at);
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) {
    if (!continuation(c)) ++n;
  }
  return n;
}

void InputField::awake() {
  Selectable::awake();
  refreshLabel();
}

// Compares the stored text, after the cut to the limit, so a longer string that cuts down to the
// current one fires nothing.
void InputField::setText(std::string text) {
  const std::string before = text_;
  setTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string text) {
  if (characterLimit > 0 && utf8Length(text) > static_cast<std::size_t>(characterLimit)) {
    text = firstCharacters(text, static_cast<std::size_t>(characterLimit));
  }
  text_ = std::move(text);
  // The old caret may lie past the new text's end or inside one of its multi-byte characters, so
  // it is clamped and then walked back to a boundary.
  caret_ = std::min(caret_, text_.size());
  while (caret_ > 0 && caret_ < text_.size() && continuation(text_[caret_])) --caret_;
  refreshLabel();
}

void InputField::refreshLabel() {
  if (textComponent) {
    // One line, shown exactly as typed.
    textComponent->richText = false;
    textComponent->wrap = false;
    textComponent->text = text_;
  }
  if (placeholder) placeholder->visibility = text_.empty() ? 1.0f : 0.0f;
}

void InputField::activate() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  caretShownSince_ = engine().time.realtimeSinceStartup;
  engine().ui.focus(this);
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before the calls below, so a nested deactivate() returns at the guard and onEndEdit
  // fires once per edit.
  focused_ = false;
  if (engine().ui.focused() == this) engine().ui.focus(nullptr);
  onEndEdit.invoke(text_);
}

void InputField::onDisable() {
  deactivate();
  Selectable::onDisable();
}

void InputField::clicked(const PointerEvent&) { activate(); }

void InputField::insert(const std::string& typed) {
  std::string add;
  // Control characters never enter the text; a line break ends the edit instead.
  for (char c : typed) {
    // The cast keeps bytes from 0x80 up, which a signed char would make negative and the test
    // would drop.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) add += c;
  }
  if (characterLimit > 0) {
    // Limit 5 with 3 characters held leaves room for 2. The min holds the unsigned subtraction at
    // 0 when the text is already over a lowered limit.
    const std::size_t room = static_cast<std::size_t>(characterLimit) -
                             std::min(utf8Length(text_), static_cast<std::size_t>(characterLimit));
    add = firstCharacters(add, room);
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  refreshLabel();
  onValueChanged.invoke(text_);
}

void InputField::update() {
  Selectable::update();
  if (!focused_) return;
  const Input& in = engine().input;
  const std::size_t caretBefore = caret_;
  if (!in.typedText().empty()) insert(in.typedText());
  if (in.keyPressed(Key::Backspace) && caret_ > 0) {
    const std::size_t from = previousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    refreshLabel();
    onValueChanged.invoke(text_);
  }
  if (in.keyPressed(Key::Delete) && caret_ < text_.size()) {
    text_.erase(caret_, nextBoundary(text_, caret_) - caret_);
    refreshLabel();
    onValueChanged.invoke(text_);
  }
  if (in.keyPressed(Key::Left)) caret_ = previousBoundary(text_, caret_);
  if (in.keyPressed(Key::Right)) caret_ = nextBoundary(text_, caret_);
  if (in.keyPressed(Key::Home)) caret_ = 0;
  if (in.keyPressed(Key::End)) caret_ = text_.size();
  if (caret_ != caretBefore) caretShownSince_ = engine().time.realtimeSinceStartup;
  // Comes last so onEndEdit carries the edits made in this same frame.
  if (in.keyPressed(Key::Return)) deactivate();
}

void InputField::populateCaret(UiMesh& mesh, const ElementFrame& labelFrame, float opacity) const {
  if (!focused_ || !textComponent) return;
  // Shown for half a second after each move, then blinking at 1 Hz.
  const double since = engine().time.realtimeSinceStartup - caretShownSince_;
  if (std::fmod(since, 1.0) >= 0.5) return;
  const float w = 2;
  // An empty field shows its placeholder: the caret stands just before the placeholder's first
  // letter rather than in the middle of its words.
  const auto* hint = text_.empty() ? dynamic_cast<const Label*>(placeholder.get()) : nullptr;
  const bool beforeHint = hint && hint->visibility > 0.0f && hint->node().activeInHierarchy();
  const ElementFrame hintFrame = beforeHint ? frameOf(hint->node()) : ElementFrame{};
  const ElementFrame& frame = beforeHint ? hintFrame : labelFrame;
  const Label& shown = beforeHint ? *hint : *textComponent;
  // Before a hint, the 2-unit bar starts 4 units left of the first letter, leaving a gap of 2.
  const float x = frame.rect.x + (beforeHint ? shown.caretOffset(0) - w - 2 : shown.caretOffset(caret_));
  const float h = static_cast<float>(shown.fontSize) * 1.2f;
  const Rect& r = frame.rect;
  const float y = r.y + (r.height - h) * 0.5f;
  glm::vec4 c = caretColor;
  c.a *= opacity;
  const UiVertex q[4] = {{frame.toCanvasPoint({x, y}), {}, c},
                         {frame.toCanvasPoint({x + w, y}), {}, c},
                         {frame.toCanvasPoint({x + w, y + h}), {}, c},
                         {frame.toCanvasPoint({x, y + h}), {}, c}};
  mesh.quad(nullptr, q);
}

}  // namespace baize
