// Reading the store defensively (flags stored as 0 or 1, numbers kept inside the ranges the game
// indexes with, a missing or wrong-typed key taken as the value the game already holds), and
// writing only what changed.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/game_types.h"

namespace baize {

class Store;

// The flag under `key`: true only when it holds exactly 1; `current` when the key is absent or
// not an integer.
bool readStoredBool(const Store& store, std::string_view key, bool current);
// Writes a value unless the store already holds exactly it, so saving a screen of settings where
// one changed costs one committed write, not one per setting. A flag is written as 1 or 0.
void writeStoredInt(Store& store, std::string_view key, int value);
void writeStoredFloat(Store& store, std::string_view key, float value);
void writeStoredString(Store& store, std::string_view key, std::string_view value);
void writeStoredBool(Store& store, std::string_view key, bool value);
// Adds `delta` to the counter under `key` in the store itself, so two games sharing the file both
// count, and gives the stored count (never below 0); `unsaved` when the store cannot take it.
int addStoredCount(Store& store, std::string_view key, int delta, int unsaved);
// The integer under `key` clamped into [lo, hi]; `current` (clamped too) when absent or not an integer.
int readStoredInt(const Store& store, std::string_view key, int current, int lo, int hi);
// The number under `key` clamped into [lo, hi]; `current` when absent, not a number, or not finite.
float readStoredFloat(const Store& store, std::string_view key, float current, float lo, float hi);

// One of the game's enumerations stored as its integer, clamped into [first, last].
template <class E>
requires std::is_enum_v<E> E readStoredEnum(const Store& store, std::string_view key, E current, E first, E last) {
  return static_cast<E>(readStoredInt(store, key, toInt(current), toInt(first), toInt(last)));
}

}  // namespace baize
