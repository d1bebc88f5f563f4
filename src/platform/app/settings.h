// The game's settings: server addresses, shared keys, advertising units and store links, read from
// the shipped defaults, then the user's own file, then the file given on the command line.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace baize {

// The files read, each over the ones before it; an empty path is skipped.
struct SettingsFiles {
  // The defaults shipped beside the binary; see `Settings::shippedFile`.
  std::filesystem::path shipped;
  // The user's own overrides; a missing file is normal.
  std::filesystem::path user;
  // The file given with --config; it must exist.
  std::filesystem::path given;
};

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // config/baize.json beside the assets folder: beside the binary, or in share/baize.
  static std::filesystem::path shippedFile();
  // $XDG_CONFIG_HOME/baize/baize.json, else ~/.config/baize/baize.json.
  static std::filesystem::path userFile();

  // Replaces every setting with those of `files`. A file that is unreadable or not a JSON object is
  // logged and left out; false when a shipped or given file was left out.
  bool load(const SettingsFiles& files);
  // Reads one more file over the current settings, member by member (objects merge, other values
  // replace); false, logged, when it is missing or not a JSON object.
  bool merge(const std::filesystem::path& file);

  // The value at a dotted path ("servers.highScores"), or `fallback` when absent or of another
  // type. Values are never logged: they may be keys.
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  int getInt(std::string_view key, int fallback = 0) const;
  double getNumber(std::string_view key, double fallback = 0.0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  // Whether a value is set at `key`.
  bool has(std::string_view key) const;
  // Sets one value in memory (tests and tools); intermediate objects are created.
  void setString(std::string_view key, std::string_view value);

 private:
  const nlohmann::json* find(std::string_view key) const;
  std::unique_ptr<nlohmann::json> values_;
};

}  // namespace baize
