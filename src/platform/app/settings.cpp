// Settings files in JSON, merged member by member; only file names and keys are ever logged.
#include "platform/app/settings.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/log.h"
#include "platform/app/resources.h"
#include "platform/net/json_text.h"

namespace baize {
namespace {

// A settings file larger than this is not a settings file.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// Objects found on both sides are merged key by key; anything else, arrays included, replaces the
// old value whole. Merging {"a":{"y":3}} into {"a":{"x":1,"y":2}} gives {"a":{"x":1,"y":3}}. A
// null replaces too, and `find` then treats the key as absent, so a later file can cancel an
// earlier setting.
void mergeInto(nlohmann::json& into, const nlohmann::json& from) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
      mergeInto(into[it.key()], *it);
    } else {
      into[it.key()] = *it;
    }
  }
}

}  // namespace

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// Defined here, where the JSON type is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Settings::~Settings() = default;

std::filesystem::path Settings::shippedFile() {
  return Resources::defaultRoot().parent_path() / "config" / "baize.json";
}

std::filesystem::path Settings::userFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::filesystem::path(config) / "baize" / "baize.json";
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset; with no HOME either, the path is relative to the working
  // directory.
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "baize" / "baize.json";
}

bool Settings::load(const SettingsFiles& files) {
  *values_ = nlohmann::json::object();
  bool complete = true;
  // `merge` runs whatever `complete` already holds, so a bad shipped file does not keep the later
  // files from being read.
  if (!files.shipped.empty()) complete &= merge(files.shipped);
  std::error_code ec;
  if (!files.user.empty() && std::filesystem::exists(files.user, ec)) merge(files.user);
  if (!files.given.empty()) complete &= merge(files.given);
  return complete;
}

// Each failure returns before `mergeInto`, so a rejected file leaves the current values as they
// were.
bool Settings::merge(const std::filesystem::path& file) {
  // Only a plain file is read: a pipe or a device would hang the start or never end.
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    log::error("settings: " + file.string() + " is not a regular file; its settings are not used");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::error("settings: cannot read " + file.string());
    return false;
  }
  // One byte more than the limit is asked for, so an oversized file shows itself: 1048576 bytes
  // pass, 1048577 do not. A shorter file ends the read early, and gcount gives its real length.
  std::string text(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
    log::error("settings: " + file.string() + " is too large to be a settings file");
    return false;
  }
  std::string why;
  const std::optional<nlohmann::json> parsed = parseJsonText(text, why);
  if (!parsed || !parsed->is_object()) {
    log::error("settings: " + file.string() + " is not a JSON object" + (why.empty() ? "" : " (" + why + ")") +
               "; its settings are not used");
    return false;
  }
  mergeInto(*values_, *parsed);
  return true;
}

// Takes one dotted part per turn: "servers.highScores" looks up "servers", drops 8 characters,
// then looks up "highScores" and stops. A missing part or a non-object on the way gives null, as
// does a stored JSON null. The pointer leads into `values_`, so it must not be kept across a load,
// merge or set.
const nlohmann::json* Settings::find(std::string_view key) const {
  const nlohmann::json* node = values_.get();
  while (node) {
    const std::size_t dot = key.find('.');
    const std::string_view part = key.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto found = node->find(part);
    node = found == node->end() ? nullptr : &*found;
    if (dot == std::string_view::npos) break;
    key.remove_prefix(dot + 1);
  }
  return node && !node->is_null() ? node : nullptr;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = find(key);
  if (value && value->is_string()) return value->get<std::string>();
  if (value) log::warning("settings: \"" + std::string(key) + "\" is not text; using its default");
  return std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
  const nlohmann::json* value = find(key);
  // The range is checked before narrowing: 3000000000 is whole but above the int maximum of
  // 2147483647, so it gives the fallback. So does 3.0, which JSON parsing stores as a
  // floating-point number.
  if (value && value->is_number_integer() && value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
      value->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
    return value->get<int>();
  }
  if (value) log::warning("settings: \"" + std::string(key) + "\" is not a whole number; using its default");
  return fallback;
}

double Settings::getNumber(std::string_view key, double fallback) const {
  const nlohmann::json* value = find(key);
  if (value && value->is_number()) return value->get<double>();
  if (value) log::warning("settings: \"" + std::string(key) + "\" is not a number; using its default");
  return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = find(key);
  if (value && value->is_boolean()) return value->get<bool>();
  if (value) log::warning("settings: \"" + std::string(key) + "\" is not true or false; using its default");
  return fallback;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

void Settings::setString(std::string_view key, std::string_view value) {
  nlohmann::json* node = values_.get();
  while (true) {
    const std::size_t dot = key.find('.');
    const std::string part(key.substr(0, dot));
    // Unlike `find`, this makes its own way: a part just created is null and becomes an object,
    // and a text or number in the way is discarded for one.
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[part];
    if (dot == std::string_view::npos) break;
    key.remove_prefix(dot + 1);
  }
  *node = std::string(value);
}

}  // namespace baize
