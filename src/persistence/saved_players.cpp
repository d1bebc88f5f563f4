// The players' choices in the store: names, avatars and cues.
#include <string>

#include "core/main_script.h"
#include "platform/app/engine.h"

namespace baize {

void mainScript::saveSelectedCue() {
  Store& store = engine().store;
  for (int p = 0; p < 2; ++p) store.setInt("selectedCue" + std::to_string(p), selectedCue[p]);
}

}  // namespace baize
