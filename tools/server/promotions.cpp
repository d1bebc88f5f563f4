/*
 * Turns a JSON object of promotion lists into finished reply texts, one for each numeric id.
 * Loading checks ids, lists and entries, and throws at the first fault with its place in the
 * message, so a caller gets a complete set or none. Serialising happens once, during loading; a
 * lookup only finds a string.
 */
#include "promotions.h"

#include <array>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "form_fields.h"

namespace baize::server {
namespace {

constexpr std::array<const char*, 7> kEntryFields = {
    "app_id", "application_name", "application_link", "banner", "icon_link", "desc", "status"};

nlohmann::json entryOf(const nlohmann::json& given, const std::string& where) {
  if (!given.is_object()) throw std::runtime_error(where + " is not an object");
  nlohmann::json entry = nlohmann::json::object();
  // Filling in the fields first does two jobs: those left out become "", and the contains() test
  // below knows the permitted names. An entry with only "desc" still comes out with all seven
  // members.
  for (const char* field : kEntryFields) entry[field] = "";
  for (const auto& [key, value] : given.items()) {
    if (!entry.contains(key)) throw std::runtime_error(where + " has an unknown member \"" + key + "\"");
    if (!value.is_string()) throw std::runtime_error(where + "." + key + " is not a string");
    entry[key] = value;
  }
  return entry;
}

}  // namespace

Promotions Promotions::load(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the promotions file " + path);
  // With exceptions off, bad JSON gives a discarded value, so the error can name the file.
  nlohmann::json lists = nlohmann::json::parse(file, nullptr, false);
  if (lists.is_discarded()) throw std::runtime_error("the promotions file " + path + " is not valid JSON");
  if (!lists.is_object()) throw std::runtime_error("the promotions file " + path + " is not an object of lists");
  Promotions promotions;
  for (const auto& [key, entries] : lists.items()) {
    const auto id = parseDecimal(key, 0, std::numeric_limits<std::int32_t>::max());
    if (!id) throw std::runtime_error("promotion list id \"" + key + "\" is not a decimal number");
    if (!entries.is_array()) throw std::runtime_error("promotion list " + key + " is not an array");
    nlohmann::json data = nlohmann::json::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      data.push_back(entryOf(entries[i], "promotion list " + key + " entry " + std::to_string(i)));
    }
    promotions.replies_[*id] = nlohmann::json{{"data", data}}.dump();
  }
  return promotions;
}

const std::string& Promotions::reply(std::int64_t id) const {
  // Static because a reference is returned. An unknown id is no error and gets an empty list.
  static const std::string empty = R"({"data":[]})";
  const auto it = replies_.find(id);
  return it == replies_.end() ? empty : it->second;
}

}  // namespace baize::server
