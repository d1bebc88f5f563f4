// The avatar set of a start.
#include "persistence/avatar_set.h"

#include "persistence/stored_values.h"
#include "platform/store/store.h"

namespace baize {

int avatarSetAtStart(Store& store, int startupCounter) {
  if (startupCounter < 2) {
    writeStoredInt(store, "useAvatarSet2", 1);
    return 2;
  }
  return store.has("useAvatarSet2") ? 2 : 1;
}

}  // namespace baize
