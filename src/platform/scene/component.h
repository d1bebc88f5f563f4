// A piece of behaviour or data attached to a scene node.
#pragma once

#include <memory>
#include <string_view>

namespace baize {

class Engine;
class Node;
class Scene;

// Base of everything attached to a node. Components learn of their node's activity through the
// lifecycle calls below, in the order game engines use: awake once when the node is first active,
// then enable, later disable (node or an ancestor deactivated, or the component disabled), and
// destroy last.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The component's type name as scene files and name look-ups spell it.
  virtual std::string_view typeName() const = 0;

  Node& node() const { return *node_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs enable or disable when the node is active in the hierarchy.
  void setEnabled(bool enabled);
  // Enabled and on a node active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Expires when the component starts being destroyed (see Handle).
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  void attach(Node& node) { node_ = &node; }
  // Brings the enable state in line with the node's activity and the enabled flag.
  void refreshActivity();
  void stopRoutines();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;     // enable has run and disable has not
  bool retired_ = false;  // destroy has run
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

// A reference to a component on another node that reads null once that component is being
// destroyed, so whoever keeps it never touches a freed component. Reads like the raw pointer.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* component) : component_(component) {  // NOLINT(google-explicit-constructor): stands for T*
    if (component) alive_ = component->lifetime();
  }
  T* get() const { return alive_.expired() ? nullptr : component_; }
  operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)
  T* operator->() const { return get(); }

 private:
  T* component_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace baize
