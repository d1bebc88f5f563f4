// The directional light of the scene: it shines along its node's forward direction.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/scene/component.h"

namespace baize {

class Light : public Component {
 public:
  std::string_view typeName() const override { return "Light"; }
  // The light's colour, scaled by its intensity.
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
};

}  // namespace baize
