// A scene node: name, tag, layer, activity, place in the hierarchy, transform and components.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"

namespace baize {

class Scene;

class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Scene& scene() const { return *scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer 0..31, used by physics masks and cameras.
  int layer() const { return layer_; }
  void setLayer(int layer);

  // Activity: a node is active in the hierarchy when it and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy. The first child is drawn first, behind its siblings.
  Node* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Node* child(std::size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Creates a child at the end of the children, with an identity local transform.
  Node& createChild(std::string name);
  // Moves this node under `parent` (the scene root when null), at the end of its children. With
  // `keepWorldPose` the world position, rotation and scale stay; otherwise the local ones do.
  void setParent(Node* parent, bool keepWorldPose = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // The descendant at a relative path "a/b/c" (first match at each level), or null.
  Node* find(std::string_view path) const;
  // This node's path from the root, "a/b/c".
  std::string path() const;
  bool isChildOf(const Node& ancestor) const;

  // Local transform, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s);

  // World transform.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  // Product of the scales down the hierarchy (exact without rotated non-uniform scale).
  glm::vec3 lossyScale() const;
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // World directions of the local axes.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  // Turns the node so its forward points at `target`, keeping `worldUp` up.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  // Turns about the world axes by Euler angles in degrees (z, then x, then y).
  void rotateWorld(const glm::vec3& degrees);
  // Turns about the node's own axes by Euler angles in degrees.
  void rotateLocal(const glm::vec3& degrees);
  // Turns about a world axis through a world point.
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  // Moves by a world offset.
  void translate(const glm::vec3& offset) { setPosition(position() + offset); }

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;
  // Bumped whenever this node's world transform may have changed (its own or an ancestor's).
  std::uint64_t transformVersion() const;

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    adopt(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // The first component of this node or a descendant (depth first); inactive ones only if asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_) {
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // The first component whose type name is `typeName`, or null.
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = as<T>(c.get())) out.push_back(t);
    }
    for (const auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  // `component` as a T, or null. A final type with a type name of its own is told by that name,
  // which costs a good deal less than a dynamic_cast that fails (it compares type names along the
  // component's class hierarchy).
  template <class T>
  static T* as(Component* component) {
    if constexpr (std::is_final_v<T> && requires { T::kTypeName; }) {
      return component->typeName() == T::kTypeName ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }
  void adopt(std::unique_ptr<Component> component);
  void markWorldDirty();
  void refreshActivity(bool parentActive);
  std::unique_ptr<Node> detach();
  glm::quat parentRotation() const;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1, 0, 0, 0};  // kept with `world_`
  mutable bool worldDirty_ = true;
  mutable std::uint64_t transformVersion_ = 0;
};

}  // namespace baize
