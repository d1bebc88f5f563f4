#include "app/window_placement.h"

#include "persistence/stored_keys.h"
#include "platform/store/store.h"

namespace baize {

WindowPlacement storedWindowPlacement(const Store& store, const WindowPlacement& fallback) {
  using namespace stored_keys;
  WindowPlacement p = fallback;
  p.width = readKeyInt(store, kWindowWidth, fallback.width);
  p.height = readKeyInt(store, kWindowHeight, fallback.height);
  if (store.has(kWindowX.at()) && store.has(kWindowY.at())) {
    p.position = glm::ivec2(readKeyInt(store, kWindowX), readKeyInt(store, kWindowY));
  }
  p.fullscreen = readKeyFlag(store, kWindowFullscreen, fallback.fullscreen);
  return p;
}

void storeWindowPlacement(Store& store, const WindowPlacement& placement) {
  using namespace stored_keys;
  store.setInt(kWindowWidth.at(), placement.width);
  store.setInt(kWindowHeight.at(), placement.height);
  if (placement.position) {
    store.setInt(kWindowX.at(), placement.position->x);
    store.setInt(kWindowY.at(), placement.position->y);
  }
  store.setInt(kWindowFullscreen.at(), placement.fullscreen ? 1 : 0);
}

}  // namespace baize
