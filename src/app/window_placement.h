// The desktop window's placement kept in the save file: read at start, written when the game ends.
#pragma once

#include "platform/app/sdl_backend.h"

namespace baize {

class Store;

// The stored placement, with `fallback` for whatever the store does not hold.
WindowPlacement storedWindowPlacement(const Store& store, const WindowPlacement& fallback);
// Writes the values that differ from the stored ones.
void storeWindowPlacement(Store& store, const WindowPlacement& placement);

}  // namespace baize
