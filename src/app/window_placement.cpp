/*
 * Carries the window's size, position and fullscreen flag between the save store and a
 * WindowPlacement, using the same keys for reading and writing. Values are compared with the store
 * one by one before a write.
 */
#include "app/window_placement.h"

#include "persistence/stored_keys.h"
#include "platform/store/store.h"

namespace baize {

WindowPlacement storedWindowPlacement(const Store& store, const WindowPlacement& fallback) {
  using namespace stored_keys;
  WindowPlacement p = fallback;
  p.width = readKeyInt(store, kWindowWidth, fallback.width);
  p.height = readKeyInt(store, kWindowHeight, fallback.height);
  // Both coordinates must be stored; with only one, the fallback's position stays whole.
  if (store.has(kWindowX.at()) && store.has(kWindowY.at())) {
    p.position = glm::ivec2(readKeyInt(store, kWindowX), readKeyInt(store, kWindowY));
  }
  p.fullscreen = readKeyFlag(store, kWindowFullscreen, fallback.fullscreen);
  return p;
}

namespace {

// Each write is a synced commit: a window closed where it was opened writes nothing.
void keep(Store& store, const std::string& key, int value) {
  // An absent key is written whatever getInt would return for it.
  if (!store.has(key) || store.getInt(key) != value) store.setInt(key, value);
}

}  // namespace

void storeWindowPlacement(Store& store, const WindowPlacement& placement) {
  using namespace stored_keys;
  keep(store, kWindowWidth.at(), placement.width);
  keep(store, kWindowHeight.at(), placement.height);
  // Without a position the stored x and y stay, so the next read returns the earlier ones.
  if (placement.position) {
    keep(store, kWindowX.at(), placement.position->x);
    keep(store, kWindowY.at(), placement.position->y);
  }
  keep(store, kWindowFullscreen.at(), placement.fullscreen ? 1 : 0);
}

}  // namespace baize
