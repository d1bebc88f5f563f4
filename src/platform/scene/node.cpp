/*
 * Keeps a tree of nodes in which a parent owns its children and components, and works out world
 * transforms only when they are read. Local setters store a value and mark the node dirty; world
 * setters first convert into the parent's space and then use the local ones. World position and
 * rotation are read through localToWorld(), which rebuilds stale ancestors first. Activity is
 * cached too, and refreshActivity() pushes changes down the tree.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/behaviour.h"
#include "platform/scene/rotation.h"
#include "platform/scene/scene.h"

namespace baize {
namespace {
// Shared by all nodes, so no two changes get the same version number. It is a plain integer, so
// transforms may only be changed from one thread at a time.
std::uint64_t gTransformCounter = 0;
}  // namespace

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() {
  // Children go first, then this node's components in reverse order of adding.
  children_.clear();
  while (!components_.empty()) {
    // The scene must let go while the component still exists: retire() may call its onDisable()
    // and onDestroy(), and drops raw pointers to it. Components already retired by
    // destroyImmediate() get no second callback.
    scene_->retire(*components_.back());
    components_.pop_back();
  }
}

void Node::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::refreshActivity(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Everything below depends on this node only through the combined flag, so an unchanged value
  // ends the walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Enable runs parent before children; disable the same order, as engines do.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshActivity();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivity(now);
}

Node& Node::createChild(std::string name) {
  auto owned = std::make_unique<Node>(*scene_, std::move(name));
  Node& ref = *owned;
  ref.parent_ = this;
  ref.activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(owned));
  return ref;
}

// Needs a parent. The pointer is moved out before the erase, which would otherwise destroy the
// node. Cached world values stay as they were, so a caller that keeps the node must mark it dirty.
std::unique_ptr<Node> Node::detach() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::setParent(Node* parent, bool keepWorldPose) {
  if (!parent) parent = &scene_->root();
  // Also stops the root, since any parent in its own tree is the root or lies below it, so
  // detach() is not reached without a parent.
  if (parent == this || parent->isChildOf(*this)) return;  // would make a cycle
  const glm::vec3 p = position();
  const glm::quat q = rotation();
  const glm::vec3 s = lossyScale();
  std::unique_ptr<Node> self = detach();
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  if (keepWorldPose) {
    const glm::vec3 ps = parent->lossyScale();
    // World scale divided by the new parent's gives the local scale: 6 under a parent of 2 becomes
    // 3. An axis where the parent's scale is zero takes the world scale unchanged.
    localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    markWorldDirty();
    setPositionAndRotation(p, q);
  } else {
    markWorldDirty();
  }
  refreshActivity(parent->activeInHierarchy_);
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int from = siblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  // The index is the final position, counted after removal has closed the gap: moving A to 2 in A
  // B C D leaves B C D, then B C A D.
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Empty parts are skipped, so "a//b" and "/a/b" act like "a/b", and an empty path gives this node
// itself. Inactive nodes are found too.
Node* Node::find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& c : current->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Node*>(current);
}

std::string Node::path() const {
  if (!parent_) return {};
  const std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool Node::isChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

void Node::markWorldDirty() {
  transformVersion_ = ++gTransformCounter;
  if (worldDirty_) {
    // A dirty node's descendants are dirty too (a clean one would have cleaned its ancestors);
    // they only need the new version number.
    for (auto& c : children_) {
      if (!c->worldDirty_) c->markWorldDirty();
    }
    return;
  }
  worldDirty_ = true;
  for (auto& c : children_) c->markWorldDirty();
}

std::uint64_t Node::transformVersion() const { return transformVersion_; }

const glm::mat4& Node::localToWorld() const {
  if (worldDirty_) {
    // Read right to left: scale, then rotate, then translate. With scale 2, no rotation and
    // position (1, 0, 0), the local point (1, 0, 0) lands on (3, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
      // This call must come first: it also brings the parent's worldRotation_ up to date, which
      // the next line reads.
      world_ = parent_->localToWorld() * local;
      worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Node::worldToLocal() const { return glm::inverse(localToWorld()); }

void Node::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markWorldDirty();
}

void Node::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  markWorldDirty();
}

glm::vec3 Node::localEulerAngles() const { return quatToEuler(localRotation_); }
void Node::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

void Node::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markWorldDirty();
}

glm::vec3 Node::position() const { return glm::vec3(localToWorld()[3]); }

void Node::setPosition(const glm::vec3& p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  setLocalPosition(glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)));
}

glm::quat Node::parentRotation() const { return parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0); }

glm::quat Node::rotation() const {
  localToWorld();
  return worldRotation_;
}

// World rotation is parent times local, so the parent's inverse on the left leaves the local part.
void Node::setRotation(const glm::quat& q) { setLocalRotation(glm::inverse(parentRotation()) * q); }

glm::vec3 Node::eulerAngles() const { return quatToEuler(rotation()); }
void Node::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }

glm::vec3 Node::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Node::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  setRotation(q);
  setPosition(p);
}

glm::vec3 Node::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Node::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Node::rotateWorld(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees) * rotation()); }
void Node::rotateLocal(const glm::vec3& degrees) { setLocalRotation(localRotation_ * eulerToQuat(degrees)); }

void Node::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Both arguments are computed from the old pose before either is set. Turning 180 degrees about
  // y through (1, 0, 0) takes a node at (3, 0, 0) to (-1, 0, 0).
  setPositionAndRotation(point + q * (position() - point), q * rotation());
}

glm::vec3 Node::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Node::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}
glm::vec3 Node::transformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Node::inverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

// The component is attached and stored before the scene learns of it, and activity is refreshed
// last, so a callback this sets off finds it in place on its node.
void Node::adopt(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.attach(*this);
  components_.push_back(std::move(component));
  scene_->enroll(c);
  c.refreshActivity();
}

Component* Node::getComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace baize
