// Registers the interface components with their scene-file properties.
#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace baize {

class ComponentRegistry;
class PropertyReader;

// Reads a colour property: "#rrggbb" (and the other forms rich text takes) or 3 or 4 numbers 0..1.
bool readColor(const nlohmann::json& j, glm::vec4& out, PropertyReader& r);

// Adds RectTransform, Canvas, CanvasGroup, Image, Label, Button, Toggle, Slider, InputField,
// LayoutElement, VerticalLayoutGroup and ScrollArea to `registry`.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace baize
