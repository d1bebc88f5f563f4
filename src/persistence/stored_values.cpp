// Reading the store defensively and writing flags as the game stores them.
#include "persistence/stored_values.h"

#include <algorithm>
#include <cmath>

#include "platform/store/store.h"

namespace baize {

// The store answers a key of another type with the fallback, so a wrong-typed key reads as absent.
bool readStoredBool(const Store& store, std::string_view key, bool current) {
  return store.getInt(key, current ? 1 : 0) == 1;
}

void writeStoredBool(Store& store, std::string_view key, bool value) { store.setInt(key, value ? 1 : 0); }

int readStoredInt(const Store& store, std::string_view key, int current, int lo, int hi) {
  return std::clamp(store.getInt(key, current), lo, hi);
}

float readStoredFloat(const Store& store, std::string_view key, float current, float lo, float hi) {
  const float value = store.getFloat(key, current);
  if (!std::isfinite(value)) return current;
  return std::clamp(value, lo, hi);
}

}  // namespace baize
