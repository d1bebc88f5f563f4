// The JSON record reader on nlohmann-json, parsing without exceptions.
#include "platform/net/json_record.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/net/json_text.h"

namespace baize {

// A child record shares root_ and error_ with its parent. The first keeps the document alive for
// the plain object_ pointer; the second makes a failure in a nested record stop the parent's reads
// too.
JsonRecord::JsonRecord(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* object, std::string path,
                       std::shared_ptr<std::string> error)
    : root_(std::move(root)), object_(object), path_(std::move(path)), error_(std::move(error)) {}

std::optional<JsonRecord> JsonRecord::parse(std::string_view text, std::string& error) {
  std::optional<nlohmann::json> parsed = parseJsonText(text, error);
  if (!parsed) return std::nullopt;
  auto root = std::make_shared<nlohmann::json>(std::move(*parsed));
  if (!root->is_object()) {
    error = std::string("expected a JSON object, found ") + root->type_name();
    return std::nullopt;
  }
  error.clear();
  // Taken before the call because the order in which arguments are evaluated is not fixed, and
  // root is moved from there.
  const nlohmann::json* top = root.get();
  return JsonRecord(std::move(root), top, "", std::make_shared<std::string>());
}

// Null means an earlier failure, an absent field or a JSON null. The readers tell the first from
// the others by testing error_: a set error makes them return false, otherwise they succeed and
// leave `out` alone.
const nlohmann::json* JsonRecord::field(std::string_view name) const {
  if (!error_->empty()) return nullptr;
  auto found = object_->find(name);
  if (found == object_->end() || found->is_null()) return nullptr;
  return &*found;
}

// Returns false in every case so that readers can return its result directly. For path "player"
// and a string in "age", the text is: field "player.age" is string, expected an integer.
bool JsonRecord::fail(std::string_view name, const char* expected) {
  auto found = object_->find(name);
  const char* type = found == object_->end() ? "missing" : found->type_name();
  *error_ =
      "field \"" + path_ + (path_.empty() ? "" : ".") + std::string(name) + "\" is " + type + ", expected " + expected;
  return false;
}

bool JsonRecord::read(std::string_view name, std::string& out) {
  const nlohmann::json* value = field(name);
  if (!value) return error_->empty();
  if (!value->is_string()) return fail(name, "a string");
  out = value->get<std::string>();
  return true;
}

bool JsonRecord::read(std::string_view name, int& out) {
  const nlohmann::json* value = field(name);
  if (!value) return error_->empty();
  if (!value->is_number()) return fail(name, "an integer");
  const double number = value->get<double>();
  // A float without a fraction counts as an integer: 3.0 is read as 3, 3.5 is refused.
  if (value->is_number_float() && number != std::trunc(number)) return fail(name, "an integer");
  // Unsigned values are compared as 64-bit integers, the rest as doubles, which hold both int
  // limits exactly. 3000000000 is refused, so the casts below cannot overflow.
  if (value->is_number_unsigned()
          ? value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
          : number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return fail(name, "an integer in range");
  }
  out = value->is_number_float() ? static_cast<int>(number) : static_cast<int>(value->get<std::int64_t>());
  return true;
}

bool JsonRecord::read(std::string_view name, double& out) {
  const nlohmann::json* value = field(name);
  if (!value) return error_->empty();
  if (!value->is_number()) return fail(name, "a number");
  out = value->get<double>();
  return true;
}

bool JsonRecord::read(std::string_view name, bool& out) {
  const nlohmann::json* value = field(name);
  if (!value) return error_->empty();
  if (!value->is_boolean()) return fail(name, "true or false");
  out = value->get<bool>();
  return true;
}

bool JsonRecord::readRecord(std::string_view name, const std::function<bool(JsonRecord&)>& fill) {
  const nlohmann::json* value = field(name);
  if (!value) return error_->empty();
  if (!value->is_object()) return fail(name, "an object");
  JsonRecord child(root_, value, path_ + (path_.empty() ? "" : ".") + std::string(name), error_);
  // The shared error is tested as well, so a fill that ignores a failed read and returns true
  // still fails.
  return fill(child) && error_->empty();
}

// Visits elements in order and stops at the first failure. Paths count from zero, so the third
// element of "cards" is "cards[2]". An empty array succeeds without calling `each`.
bool JsonRecord::forEach(std::string_view name, const std::function<bool(JsonRecord&)>& each) {
  const nlohmann::json* value = field(name);
  if (!value) return error_->empty();
  if (!value->is_array()) return fail(name, "a list");
  const std::string listPath = path_ + (path_.empty() ? "" : ".") + std::string(name);
  for (std::size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& element = (*value)[i];
    const std::string elementPath = listPath + "[" + std::to_string(i) + "]";
    if (!element.is_object()) {
      *error_ = "field \"" + elementPath + "\" is " + element.type_name() + ", expected an object";
      return false;
    }
    JsonRecord child(root_, &element, elementPath, error_);
    if (!each(child) || !error_->empty()) {
      // A callback may refuse an element without any read having failed; this gives that case a
      // message, and keeps a more exact one if there is one.
      if (error_->empty()) *error_ = "field \"" + elementPath + "\" was refused";
      return false;
    }
  }
  return true;
}

}  // namespace baize
