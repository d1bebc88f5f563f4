// Registers the interface components with their scene-file properties.
#pragma once

namespace baize {

class ComponentRegistry;

// Adds RectTransform, Canvas, CanvasGroup, Image, Label, Button, Toggle, Slider, InputField,
// LayoutElement, VerticalLayoutGroup and ScrollArea to `registry`.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace baize
