// Reads records field by field from JSON text: a missing field leaves its member as it was, a field
// of the wrong type or broken text is a reported failure, never a crash.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baize {

// One JSON object being read into a record. Reads stop at the first failure; `error` names it.
class JsonRecord {
 public:
  // The object at the top of `text`; nothing (and `error` set) when the text is not JSON, nests
  // deeper than the reader follows, or holds something other than an object at the top.
  static std::optional<JsonRecord> parse(std::string_view text, std::string& error);

  // Whether the field `name` is present and not null.
  bool has(std::string_view name) const { return field(name) != nullptr; }
  // Fills `out` from the field `name` when it is present and not null; false when it holds another
  // type (a number outside an int's range, or with a fraction, is not an int).
  bool read(std::string_view name, std::string& out);
  bool read(std::string_view name, int& out);
  bool read(std::string_view name, double& out);
  bool read(std::string_view name, bool& out);
  // Fills a nested record through `fill`.
  bool readRecord(std::string_view name, const std::function<bool(JsonRecord&)>& fill);
  // Fills a list of records: one `T` per element object of the array `name`, through `fill`.
  template <typename T>
  bool readList(std::string_view name, std::vector<T>& out, const std::function<bool(JsonRecord&, T&)>& fill) {
    std::vector<T> items;
    const bool read = forEach(name, [&](JsonRecord& element) {
      T item{};
      if (!fill(element, item)) return false;
      items.push_back(std::move(item));
      return true;
    });
    if (read) out = std::move(items);
    return read;
  }

  // What failed, naming the field; empty while every read succeeded.
  const std::string& error() const { return *error_; }

 private:
  JsonRecord(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* object, std::string path,
             std::shared_ptr<std::string> error);
  const nlohmann::json* field(std::string_view name) const;
  bool fail(std::string_view name, const char* expected);
  bool forEach(std::string_view name, const std::function<bool(JsonRecord&)>& each);

  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* object_;
  std::string path_;
  std::shared_ptr<std::string> error_;
};

}  // namespace baize
