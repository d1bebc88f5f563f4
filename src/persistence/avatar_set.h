// Which avatar pictures a start shows, decided from the store as the game starts.
#pragma once

namespace baize {

class Store;

// The avatar set, 1 or 2: on the first two starts set 2, recorded under "useAvatarSet2" so it stays;
// later starts use set 2 only when that record exists (players from before it keep set 1).
int avatarSetAtStart(Store& store, int startupCounter);

}  // namespace baize
