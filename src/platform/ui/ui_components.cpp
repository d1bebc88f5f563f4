/*
 * Maps scene-file property names onto the fields and setters of the interface components.
 * registerUiComponents opens one builder per component type and chains its properties; the helper
 * templates above it add the groups that graphics and selectable controls share, so those names
 * stay the same across types. Colours, event bindings and sprites have reading rules of their own
 * and go through reader lambdas, which report bad input by returning false. Toggle, slider and
 * input field values are set through their WithoutNotify methods, so loading them raises no
 * value-changed event.
 */
#include "platform/ui/ui_components.h"

#include "platform/app/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/shade.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout.h"

namespace baize {

namespace {

using nlohmann::json;

// Goes through readColor instead of a plain vec4 field, so a colour may be written as a string or
// as three numbers too. The lambda captures only the member pointer and applies it to whichever
// component is being read.
template <class C>
void colorProperty(ComponentTypeBuilder<C>& b, const std::string& name, glm::vec4 C::*member) {
  b.property(name, [member](C& c, const json& j, PropertyReader& r) { return readColor(j, c.*member, r); });
}

// The table comes from the reader, not from the scene data, and is held as a bare pointer: it must
// outlive the event. UiEvent::invoke skips a binding whose table is null.
UiEvent::Binding toUiBinding(const OperationBinding& b, OperationTable* table) {
  return {table, b.operation, b.argument, b.passValue};
}

// Reads a list of operation bindings into one event. The same template serves payload-free events
// such as onClick and those that carry a value, because passValue travels inside each binding.
template <class C>
void eventProperty(ComponentTypeBuilder<C>& b, const std::string& name, UiEvent C::*member) {
  b.property(name, [member](C& c, const json& j, PropertyReader& r) {
    std::vector<OperationBinding> out;
    // The whole list is parsed before anything is bound, so a malformed one leaves the event as it
    // was.
    if (!r.bindings(j, out)) return false;
    // bind appends, so list order becomes call order, and reading the property twice on one
    // component would call each operation twice.
    for (const auto& one : out) (c.*member).bind(toUiBinding(one, r.operations()));
    return true;
  });
}

// Works on any type with `color` and `raycastTarget` members. The builder is taken by reference,
// so the caller can go on adding its own properties to it afterwards.
template <class C>
void graphicProperties(ComponentTypeBuilder<C>& b) {
  colorProperty<C>(b, "color", &C::color);
  b.template field<bool>("raycastTarget", &C::raycastTarget);
}

// The properties a control inherits from Selectable. C is the concrete control, so each lambda and
// member pointer is bound to that type; a new field in Selectable needs only one line here to
// reach every control that calls this.
template <class C>
void selectableProperties(ComponentTypeBuilder<C>& b) {
  b.template field<bool>("interactable", &C::interactable);
  b.template reference<Graphic>("targetGraphic", &C::targetGraphic);
  colorProperty<C>(b, "normalColor", &C::normalColor);
  colorProperty<C>(b, "pressedColor", &C::pressedColor);
  colorProperty<C>(b, "disabledColor", &C::disabledColor);
  b.template field<float>("pressedScale", &C::pressedScale);
  eventProperty<C>(b, "onPointerDown", &C::onPointerDown);
  eventProperty<C>(b, "onPointerUp", &C::onPointerUp);
}

}  // namespace

// Tries a string, then three numbers, then four, and fails with one message for everything else. A
// string that does not parse goes straight to that message and leaves `out` unchanged.
bool readColor(const nlohmann::json& j, glm::vec4& out, PropertyReader& r) {
  if (j.is_string()) {
    if (auto c = parseColor(j.get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (glm::vec3 rgb; readValue(j, rgb)) {
    // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    out = glm::vec4(rgb, 1.0f);
    return true;
  } else if (readValue(j, out)) {
    return true;
  }
  return r.fail("expected a colour (\"#rrggbb\" or a list of 3 or 4 numbers from 0 to 1)");
}

// The strings are the names scene files use, so renaming one breaks the scenes that mention it,
// while a C++ member can be renamed freely as long as its string stays.
void registerUiComponents(ComponentRegistry& registry) {
  // "anchor" hands one pair to setAnchors, while "anchorMin" and "anchorMax" write the two corners
  // separately.
  registry.add<RectTransform>("RectTransform")
      .field<glm::vec2>("anchorMin", &RectTransform::anchorMin)
      .field<glm::vec2>("anchorMax", &RectTransform::anchorMax)
      .value<glm::vec2>("anchor", [](RectTransform& r, glm::vec2 a) { r.setAnchors(a); })
      .field<glm::vec2>("pivot", &RectTransform::pivot)
      .field<glm::vec2>("anchoredPosition", &RectTransform::anchoredPosition)
      .field<glm::vec2>("sizeDelta", &RectTransform::sizeDelta);

  registry.add<Canvas>("Canvas")
      .field<glm::vec2>("referenceSize", &Canvas::referenceSize)
      .field<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field<bool>("expand", &Canvas::expand)
      .field<int>("sortOrder", &Canvas::sortOrder);

  // "interactable" and "ignoreParentGroups" feed the walk in Selectable::isInteractable, so they
  // affect controls anywhere below the group.
  registry.add<CanvasGroup>("CanvasGroup")
      .field<float>("alpha", &CanvasGroup::alpha)
      .field<bool>("interactable", &CanvasGroup::interactable)
      .field<bool>("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field<bool>("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // Kept in a variable because the shared helper needs the builder by reference before the chain
  // continues.
  auto image = registry.add<Image>("Image");
  graphicProperties(image);
  image
      .property("sprite",
                [](Image& i, const json& j, PropertyReader& r) {
                  // An explicit null clears the picture and counts as success; any other value
                  // that is not a string is an error.
                  if (j.is_null()) {
                    i.sprite = nullptr;
                    return true;
                  }
                  if (!j.is_string()) return r.fail("expected a sprite path such as \"UI/panel\"");
                  Engine* engine = r.scene().engine();
                  // A scene without an engine has nowhere to look sprites up, so the image is left
                  // without one and the read still succeeds.
                  i.sprite = engine ? engine->ui.sprite(j.get<std::string>()) : nullptr;
                  return true;
                })
      .choice<Image::Type>(
          "imageType",
          {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}},
          &Image::type)
      .choice<Image::FillMethod>("fillMethod",
                                 {{"Horizontal", Image::FillMethod::Horizontal},
                                  {"Vertical", Image::FillMethod::Vertical},
                                  {"Radial360", Image::FillMethod::Radial360}},
                                 &Image::fillMethod)
      .field<int>("fillOrigin", &Image::fillOrigin)
      .value<float>("fillAmount", [](Image& i, float v) { i.setFillAmount(v); })
      .field<bool>("fillClockwise", &Image::fillClockwise)
      .field<bool>("preserveAspect", &Image::preserveAspect)
      .field<float>("pixelsPerUnit", &Image::pixelsPerUnit)
      .value<glm::vec4>("sliceBorder", [](Image& i, glm::vec4 b) { i.sliceBorder = b; });

  // Shade adds no fields to Graphic, so the shared properties are all it needs.
  auto shade = registry.add<Shade>("Shade");
  graphicProperties(shade);

  auto label = registry.add<Label>("Label");
  graphicProperties(label);
  label.field<std::string>("text", &Label::text)
      .field<std::string>("font", &Label::font)
      .field<int>("fontSize", &Label::fontSize)
      .field<bool>("bold", &Label::bold)
      .choice<Label::HorizontalAlign>("horizontalAlign",
                                      {{"Left", Label::HorizontalAlign::Left},
                                       {"Center", Label::HorizontalAlign::Center},
                                       {"Right", Label::HorizontalAlign::Right}},
                                      &Label::horizontalAlign)
      .choice<Label::VerticalAlign>("verticalAlign",
                                    {{"Top", Label::VerticalAlign::Top},
                                     {"Middle", Label::VerticalAlign::Middle},
                                     {"Bottom", Label::VerticalAlign::Bottom}},
                                    &Label::verticalAlign)
      .field<bool>("wrap", &Label::wrap)
      .field<bool>("richText", &Label::richText)
      .field<float>("lineSpacing", &Label::lineSpacing);

  auto button = registry.add<Button>("Button");
  selectableProperties(button);
  eventProperty<Button>(button, "onClick", &Button::onClick);

  auto toggle = registry.add<Toggle>("Toggle");
  selectableProperties(toggle);
  // "isOn" redraws the mark and knob at once, using whichever references are set by then.
  // Toggle::awake draws them again, so references filled in between still end up showing the right
  // state.
  toggle.reference<Graphic>("graphic", &Toggle::graphic)
      .reference<RectTransform>("knob", &Toggle::knob)
      .field<float>("knobInset", &Toggle::knobInset)
      .value<bool>("isOn", [](Toggle& t, bool on) { t.setIsOnWithoutNotify(on); });
  eventProperty<Toggle>(toggle, "onValueChanged", &Toggle::onValueChanged);

  auto slider = registry.add<Slider>("Slider");
  selectableProperties(slider);
  // "value" is clamped against the range held at that moment, so the range has to be applied
  // first: 5 set while maxValue is still 1 is stored as 1, and the clamp in awake cannot bring it
  // back.
  slider
      .choice<Slider::Direction>("direction",
                                 {{"LeftToRight", Slider::Direction::LeftToRight},
                                  {"RightToLeft", Slider::Direction::RightToLeft},
                                  {"BottomToTop", Slider::Direction::BottomToTop},
                                  {"TopToBottom", Slider::Direction::TopToBottom}},
                                 &Slider::direction)
      .field<float>("minValue", &Slider::minValue)
      .field<float>("maxValue", &Slider::maxValue)
      .field<bool>("wholeNumbers", &Slider::wholeNumbers)
      .value<float>("value", [](Slider& s, float v) { s.setValueWithoutNotify(v); })
      .reference<RectTransform>("fillRect", &Slider::fillRect)
      .reference<RectTransform>("handleRect", &Slider::handleRect);
  eventProperty<Slider>(slider, "onValueChanged", &Slider::onValueChanged);

  // "text" goes through a setter because the field has more to do than store a string; the quiet
  // one is used so that the initial text does not look like typing to onValueChanged listeners.
  auto field = registry.add<InputField>("InputField");
  selectableProperties(field);
  field.reference<Label>("textComponent", &InputField::textComponent)
      .reference<Graphic>("placeholder", &InputField::placeholder)
      .field<int>("characterLimit", &InputField::characterLimit)
      .value<std::string>("text", [](InputField& f, std::string t) { f.setTextWithoutNotify(std::move(t)); });
  colorProperty<InputField>(field, "caretColor", &InputField::caretColor);
  eventProperty<InputField>(field, "onValueChanged", &InputField::onValueChanged);
  eventProperty<InputField>(field, "onEndEdit", &InputField::onEndEdit);

  registry.add<LayoutElement>("LayoutElement")
      .field<float>("minHeight", &LayoutElement::minHeight)
      .field<float>("preferredHeight", &LayoutElement::preferredHeight)
      .field<float>("preferredWidth", &LayoutElement::preferredWidth)
      .field<bool>("ignoreLayout", &LayoutElement::ignoreLayout);

  registry.add<VerticalLayoutGroup>("VerticalLayoutGroup")
      .field<glm::vec4>("padding", &VerticalLayoutGroup::padding)
      .field<float>("spacing", &VerticalLayoutGroup::spacing)
      .field<bool>("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
      .field<bool>("fitHeight", &VerticalLayoutGroup::fitHeight);

  // Without "content" the area takes no pointer input and its update does nothing.
  registry.add<ScrollArea>("ScrollArea")
      .reference<RectTransform>("content", &ScrollArea::content)
      .field<float>("decelerationRate", &ScrollArea::decelerationRate)
      .field<float>("wheelStep", &ScrollArea::wheelStep);
}

}  // namespace baize
