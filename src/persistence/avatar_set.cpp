// The avatar set of a start.
#include "persistence/avatar_set.h"

#include "persistence/stored_keys.h"
#include "persistence/stored_values.h"
#include "platform/store/store.h"

namespace baize {

int avatarSetAtStart(Store& store, int startupCounter) {
  if (startupCounter < 2) {
    writeStoredInt(store, stored_keys::kUseAvatarSet2.name, 1);
    return 2;
  }
  return store.has(stored_keys::kUseAvatarSet2.name) ? 2 : 1;
}

}  // namespace baize
