// The avatar set of a start.
#include "persistence/avatar_set.h"

#include "platform/store/store.h"

namespace baize {

int avatarSetAtStart(Store& store, int startupCounter) {
  if (startupCounter < 2) {
    store.setInt("useAvatarSet2", 1);
    return 2;
  }
  return store.has("useAvatarSet2") ? 2 : 1;
}

}  // namespace baize
