// The component types scene files may name: how each is created on a node and how each of its
// properties is read from the file, including references to other objects and operation bindings.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/operation_table.h"

namespace baize {

class Scene;

// An interface event's binding as a scene file writes it: the operation and its fixed argument,
// or the event's own value when the file gives no argument.
struct OperationBinding {
  std::string operation;
  OperationArgument argument;
  bool passValue = false;
};

// What a property reader may use: the scene being built, the game's operations, and error reports
// that name the object and the field.
class PropertyReader {
 public:
  PropertyReader(Scene& scene, OperationTable* operations) : scene_(scene), operations_(operations) {}

  Scene& scene() const { return scene_; }
  OperationTable* operations() const { return operations_; }
  // Records why the property cannot be read; always false, so a reader can `return fail(...)`.
  bool fail(std::string message);
  const std::string& error() const { return error_; }
  void clearError() { error_.clear(); }

  // The object at a scene path "a/b/c" from the root; null (and an error) when there is none. A
  // JSON null is no object, without an error.
  bool node(const nlohmann::json& value, Node*& out);
  // Bindings written as "name", {"call": "name", "arg": value} or a list of those; each name must
  // be one of the game's operations.
  bool bindings(const nlohmann::json& value, std::vector<OperationBinding>& out);
  // A layer mask written as a list of layer names (or numbers from 0 to 31), one bit per layer.
  bool layerMask(const nlohmann::json& value, int& out);
  // The layer names the files being read declare.
  void setLayers(const std::map<std::string, int>* layers) { layers_ = layers; }
  // Operations bound so far, for the scene's record.
  std::vector<std::string> takeBoundOperations() { return std::move(bound_); }

 private:
  Scene& scene_;
  OperationTable* operations_;
  const std::map<std::string, int>* layers_ = nullptr;
  std::string error_;
  std::vector<std::string> bound_;
};

// Plain values from JSON: numbers, flags, texts and 2-, 3- and 4-vectors written as arrays.
bool readValue(const nlohmann::json& j, bool& out);
bool readValue(const nlohmann::json& j, int& out);
bool readValue(const nlohmann::json& j, float& out);
bool readValue(const nlohmann::json& j, std::string& out);
bool readValue(const nlohmann::json& j, glm::vec2& out);
bool readValue(const nlohmann::json& j, glm::vec3& out);
bool readValue(const nlohmann::json& j, glm::vec4& out);

// Reads one property of a component; false (with the reader's error set) when it cannot.
using PropertySetter = std::function<bool(Component&, const nlohmann::json&, PropertyReader&)>;

struct ComponentType {
  std::string name;
  std::function<Component&(Node&)> create;
  std::map<std::string, PropertySetter, std::less<>> properties;
};

// Declares one component type's properties; returned by ComponentRegistry::add.
template <class C>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  // A property read by hand.
  ComponentTypeBuilder& property(const std::string& name,
                                 std::function<bool(C&, const nlohmann::json&, PropertyReader&)> read) {
    type_.properties[name] = [read](Component& c, const nlohmann::json& j, PropertyReader& r) {
      return read(static_cast<C&>(c), j, r);
    };
    return *this;
  }
  // A plain value (bool, int, float, std::string, glm vectors) stored through `set`.
  template <class T>
  ComponentTypeBuilder& value(const std::string& name, std::function<void(C&, T)> set) {
    return property(name, [set](C& c, const nlohmann::json& j, PropertyReader& r) {
      T v{};
      if (!readValue(j, v)) return r.fail("expected " + describe<T>());
      set(c, v);
      return true;
    });
  }
  // A member holding a plain value.
  template <class T>
  ComponentTypeBuilder& field(const std::string& name, T C::*member) {
    return value<T>(name, [member](C& c, T v) { c.*member = v; });
  }
  // One of a fixed set of names.
  template <class E>
  ComponentTypeBuilder& choice(const std::string& name, std::vector<std::pair<std::string, E>> names, E C::*member) {
    return property(name, [names, member](C& c, const nlohmann::json& j, PropertyReader& r) {
      if (j.is_string()) {
        for (const auto& [text, value] : names) {
          if (j.get<std::string>() == text) {
            c.*member = value;
            return true;
          }
        }
      }
      std::string all;
      for (const auto& [text, value] : names) all += (all.empty() ? "" : ", ") + text;
      return r.fail("expected one of " + all);
    });
  }
  // A reference to an object by path: T is Node, or a component type found on that object.
  template <class T>
  ComponentTypeBuilder& reference(const std::string& name, std::function<void(C&, T*)> set) {
    return property(name, [set](C& c, const nlohmann::json& j, PropertyReader& r) {
      T* out = nullptr;
      if (!resolve<T>(j, r, out)) return false;
      set(c, out);
      return true;
    });
  }
  template <class T>
  ComponentTypeBuilder& reference(const std::string& name, T* C::*member) {
    return reference<T>(name, [member](C& c, T* v) { c.*member = v; });
  }
  template <class T>
  ComponentTypeBuilder& reference(const std::string& name, Handle<T> C::*member) {
    return reference<T>(name, [member](C& c, T* v) { c.*member = v; });
  }
  // A list of references, in the file's order.
  template <class T>
  ComponentTypeBuilder& references(const std::string& name, std::function<void(C&, std::vector<T*>)> set) {
    return property(name, [set](C& c, const nlohmann::json& j, PropertyReader& r) {
      if (!j.is_array()) return r.fail("expected a list of object paths");
      std::vector<T*> out;
      for (const auto& item : j) {
        T* one = nullptr;
        if (!resolve<T>(item, r, one)) return false;
        out.push_back(one);
      }
      set(c, std::move(out));
      return true;
    });
  }
  // Operation bindings.
  ComponentTypeBuilder& operations(const std::string& name,
                                   std::function<void(C&, std::vector<OperationBinding>)> set) {
    return property(name, [set](C& c, const nlohmann::json& j, PropertyReader& r) {
      std::vector<OperationBinding> out;
      if (!r.bindings(j, out)) return false;
      set(c, std::move(out));
      return true;
    });
  }

 private:
  template <class T>
  static std::string describe() {
    if constexpr (std::is_same_v<T, bool>)
      return "true or false";
    else if constexpr (std::is_same_v<T, int>)
      return "a whole number";
    else if constexpr (std::is_same_v<T, float>)
      return "a number";
    else if constexpr (std::is_same_v<T, std::string>)
      return "a text";
    else if constexpr (std::is_same_v<T, glm::vec2>)
      return "a list of 2 numbers";
    else if constexpr (std::is_same_v<T, glm::vec3>)
      return "a list of 3 numbers";
    else
      return "a list of 4 numbers";
  }
  template <class T>
  static bool resolve(const nlohmann::json& j, PropertyReader& r, T*& out) {
    Node* node = nullptr;
    if (!r.node(j, node)) return false;
    if constexpr (std::is_same_v<T, Node>) {
      out = node;
    } else if (node) {
      out = node->getComponent<T>();
      if (!out) return r.fail("the object '" + node->path() + "' has no " + describeComponent<T>());
    }
    return true;
  }
  // Component types may name themselves with a static `kTypeName` for clearer messages.
  template <class T>
  static std::string describeComponent() {
    if constexpr (requires { T::kTypeName; })
      return std::string(T::kTypeName);
    else
      return "component of the kind this field needs";
  }
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  // Registers a type by the name scene files use; `create` defaults to adding a default-made C.
  template <class C>
  ComponentTypeBuilder<C> add(const std::string& name, std::function<C&(Node&)> create = {}) {
    auto& type = types_[name];
    type.name = name;
    if (create)
      type.create = [create](Node& n) -> Component& { return create(n); };
    else
      type.create = [](Node& n) -> Component& { return n.addComponent<C>(); };
    ComponentTypeBuilder<C> builder(type);
    builder.template value<bool>("enabled", [](C& c, bool on) { c.setEnabled(on); });
    return builder;
  }
  // The type named `name`, or null.
  const ComponentType* find(std::string_view name) const;

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace baize
