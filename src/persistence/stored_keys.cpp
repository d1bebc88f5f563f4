/*
 * Each reader picks the value for an absent key, the caller's field or a default, then reads the
 * store under the player's key name.
 */
#include "persistence/stored_keys.h"

#include "persistence/stored_values.h"
#include "platform/store/store.h"

namespace baize {

int readKeyInt(const Store& store, const StoredKey& key, int field, int player) {
  const int absent = key.keepsField ? field : static_cast<int>(key.fallback);
  // `absent` is clamped too: kWindowWidth read without a field starts from 0 and gives 160, not
  // its fallback 1280.
  return readStoredInt(store, key.at(player), absent, static_cast<int>(key.lo), static_cast<int>(key.hi));
}

float readKeyFloat(const Store& store, const StoredKey& key, float field, int player) {
  const float absent = key.keepsField ? field : static_cast<float>(key.fallback);
  // A stored NaN or infinity gives `absent` back unclamped, so a kept field must already be in
  // range.
  return readStoredFloat(store, key.at(player), absent, static_cast<float>(key.lo), static_cast<float>(key.hi));
}

bool readKeyFlag(const Store& store, const StoredKey& key, bool field, int player) {
  return readStoredBool(store, key.at(player), key.keepsField ? field : key.fallback == 1);
}

std::string readKeyText(const Store& store, const StoredKey& key, const std::string& field, int player) {
  return store.getString(key.at(player), key.keepsField ? field : std::string());
}

}  // namespace baize
