// Feeds SDL's finger, mouse, wheel, key and text events into Input.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/input/input.h"

namespace baize {

// Translates one SDL event. `windowSize` is the window in SDL's window units and `pixelSize` its
// drawable size in pixels (they differ on high-density screens). Returns true if the event was
// input.
bool feedSdlEvent(Input& input, const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 pixelSize);

}  // namespace baize
