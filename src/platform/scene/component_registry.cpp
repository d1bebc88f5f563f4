/*
 * Turns JSON values from scene files into typed values, object references, layer masks and
 * operation bindings, and looks up component types by name. The PropertyReader methods check each
 * value against the scene, the layer names or the operation table, and leave a message in error_
 * when they return false. The plain readValue() functions only return false, so their caller words
 * the error.
 */
#include "platform/scene/component_registry.h"

#include "platform/scene/scene.h"

namespace baize {

bool PropertyReader::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// The path is looked up at once, so the object must already be in the scene when the reference is
// read.
bool PropertyReader::node(const nlohmann::json& value, Node*& out) {
  out = nullptr;
  if (value.is_null()) return true;
  if (!value.is_string()) return fail("expected an object path");
  const std::string path = value.get<std::string>();
  out = scene_.find(path);
  if (!out) return fail("no object at '" + path + "'");
  return true;
}

// Each layer sets the bit of its number: layers 0 and 3 give 1 | 8 = 9. An empty list gives 0.
bool PropertyReader::layerMask(const nlohmann::json& value, int& out) {
  if (!value.is_array()) return fail("expected a list of layer names");
  out = 0;
  for (const auto& item : value) {
    int layer = -1;
    if (item.is_string()) {
      const std::string name = item.get<std::string>();
      if (!layers_ || !layers_->count(name)) return fail("no layer named '" + name + "'");
      layer = layers_->at(name);
    } else if (item.is_number_integer()) {
      layer = item.get<int>();
    }
    // Also catches items that are neither text nor a whole number, since those leave layer at -1.
    if (layer < 0 || layer > 31) return fail("expected layer names or numbers from 0 to 31");
    out |= 1 << layer;
  }
  return true;
}

// Appends to out and calls itself for lists, so nested lists come out flat and in order. On
// failure, the bindings read before the bad one stay in out.
bool PropertyReader::bindings(const nlohmann::json& value, std::vector<OperationBinding>& out) {
  if (value.is_array()) {
    for (const auto& item : value) {
      if (!bindings(item, out)) return false;
    }
    return true;
  }
  OperationBinding b;
  if (value.is_string()) {
    b.operation = value.get<std::string>();
    b.passValue = true;
  } else if (value.is_object() && value.contains("call") && value["call"].is_string()) {
    b.operation = value["call"].get<std::string>();
    for (const auto& [key, item] : value.items()) {
      // Refusing other keys makes a misspelt "arg" an error instead of a binding that silently
      // passes the event's value.
      if (key != "call" && key != "arg") return fail("unknown key '" + key + "' in a binding");
    }
    if (!value.contains("arg")) {
      b.passValue = true;
    } else {
      const auto& arg = value["arg"];
      if (arg.is_boolean())
        b.argument = arg.get<bool>();
      else if (arg.is_number_integer())
        b.argument = arg.get<int>();
      else if (arg.is_number_float())
        b.argument = arg.get<float>();
      else if (arg.is_string())
        b.argument = arg.get<std::string>();
      else
        return fail("the argument of '" + b.operation + "' must be a number, a text or true/false");
    }
  } else {
    return fail("expected an operation name or {\"call\": name, \"arg\": value}");
  }
  if (!operations_) return fail("no operations to bind '" + b.operation + "' to");
  if (!operations_->hasOperation(b.operation)) return fail("unknown operation '" + b.operation + "'");
  // Copies the name before the next line moves b away.
  bound_.push_back(b.operation);
  out.push_back(std::move(b));
  return true;
}

bool readValue(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

// Strict about the written form: 2.0 is refused, while the float reader below takes both 2 and
// 2.0.
bool readValue(const nlohmann::json& j, int& out) {
  if (!j.is_number_integer()) return false;
  out = j.get<int>();
  return true;
}

bool readValue(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

bool readValue(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

namespace {

// The length must match exactly. Elements are stored as they are read, so a failure part way
// leaves the earlier ones in out.
template <int N, class V>
bool readVector(const nlohmann::json& j, V& out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[static_cast<std::size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<std::size_t>(i)].template get<float>();
  }
  return true;
}

}  // namespace

bool readValue(const nlohmann::json& j, glm::vec2& out) { return readVector<2>(j, out); }
bool readValue(const nlohmann::json& j, glm::vec3& out) { return readVector<3>(j, out); }
bool readValue(const nlohmann::json& j, glm::vec4& out) { return readVector<4>(j, out); }

// The pointer stays valid as more types are added, because std::map does not move its entries.
const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace baize
