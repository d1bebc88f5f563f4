// Reading the store defensively, and writing only what the store does not already hold.
#include "persistence/stored_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/store/store.h"

namespace baize {

// The store answers a key of another type with the fallback, so a wrong-typed key reads as absent.
bool readStoredBool(const Store& store, std::string_view key, bool current) {
  return store.getInt(key, current ? 1 : 0) == 1;
}

// Each check reads with a fallback that differs from the value, so an absent or wrong-typed key
// is always written.
void writeStoredInt(Store& store, std::string_view key, int value) {
  if (store.getInt(key, value ^ 1) != value) store.setInt(key, value);
}

void writeStoredFloat(Store& store, std::string_view key, float value) {
  if (store.getFloat(key, std::numeric_limits<float>::quiet_NaN()) != value) store.setFloat(key, value);
}

void writeStoredString(Store& store, std::string_view key, std::string_view value) {
  if (store.getString(key, std::string(value) + '\x01') != value) store.setString(key, value);
}

void writeStoredBool(Store& store, std::string_view key, bool value) { writeStoredInt(store, key, value ? 1 : 0); }

int addStoredCount(Store& store, std::string_view key, int delta, int unsaved) {
  const std::optional<int> stored = store.addInt(key, delta);
  return stored ? std::max(*stored, 0) : unsaved;
}

int readStoredInt(const Store& store, std::string_view key, int current, int lo, int hi) {
  return std::clamp(store.getInt(key, current), lo, hi);
}

float readStoredFloat(const Store& store, std::string_view key, float current, float lo, float hi) {
  const float value = store.getFloat(key, current);
  if (!std::isfinite(value)) return current;
  return std::clamp(value, lo, hi);
}

}  // namespace baize
