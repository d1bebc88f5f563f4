// A one-line text field: a tap focuses it and opens the device's keyboard; typed text, Backspace,
// Delete, arrows, Home and End edit at a blinking caret; Return or a tap elsewhere ends the edit.
#pragma once

#include <string>

#include "platform/ui/selectable.h"

namespace baize {

class Label;
class UiMesh;
struct ElementFrame;

class InputField : public Selectable {
 public:
  static constexpr std::string_view kTypeName = "InputField";
  std::string_view typeName() const override { return kTypeName; }

  // The label that shows the text (on one line, without rich-text tags).
  Handle<Label> textComponent;
  // Shown while the text is empty.
  Handle<Graphic> placeholder;
  // The most characters the text may hold; 0 for no limit.
  int characterLimit = 0;
  glm::vec4 caretColor{1, 1, 1, 1};
  // Fires with the text (string) after each edit.
  UiEvent onValueChanged;
  // Fires with the text (string) when editing ends.
  UiEvent onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit); a change fires value-changed.
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);

  bool focused() const { return focused_; }
  // Starts editing: the caret goes to the end and text input opens.
  void activate();
  // Ends editing (fires end-edit).
  void deactivate();
  // The caret's byte position in the text.
  std::size_t caret() const { return caret_; }
  // Adds the caret's bar while editing; the layout pass calls this after the field's children.
  void populateCaret(UiMesh& mesh, const ElementFrame& labelFrame, float opacity) const;

 protected:
  void awake() override;
  void onDisable() override;
  void update() override;
  void clicked(const PointerEvent&) override;

 private:
  void insert(const std::string& typed);
  void refreshLabel();
  bool focused_ = false;
  std::string text_;
  std::size_t caret_ = 0;
  double caretShownSince_ = 0;
};

// The number of characters (code points) in UTF-8 text.
std::size_t utf8Length(std::string_view text);

}  // namespace baize
