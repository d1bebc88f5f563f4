#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/behaviour.h"

namespace baize {

Scene::Scene(Engine* engine) : engine_(engine), root_(std::make_unique<Node>(*this, "")) {}

Scene::~Scene() { root_.reset(); }

Node& Scene::createNode(std::string name, Node* parent) {
  return (parent ? *parent : *root_).createChild(std::move(name));
}

void Scene::destroy(Node& node) {
  if (&node == root_.get()) return;
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &node) == pendingDestroy_.end()) {
    pendingDestroy_.push_back(&node);
  }
}

void Scene::destroyImmediate(Node& node) {
  if (&node == root_.get()) return;
  // Anything already queued inside this subtree goes with it.
  std::erase_if(pendingDestroy_, [&](Node* n) { return n == &node || n->isChildOf(node); });
  std::erase(keptAcrossLoads_, &node);
  node.setActive(false);
  std::unique_ptr<Node> owned = node.detach();
  owned.reset();
}

void Scene::clear() {
  pendingDestroy_.clear();
  while (root_->childCount() > 0) destroyImmediate(*root_->child(root_->childCount() - 1));
}

void Scene::keepAcrossLoads(Node& node) {
  if (node.parent() != root_.get()) node.setParent(nullptr);
  if (std::find(keptAcrossLoads_.begin(), keptAcrossLoads_.end(), &node) == keptAcrossLoads_.end()) {
    keptAcrossLoads_.push_back(&node);
  }
}

void Scene::clearForLoad() {
  pendingDestroy_.clear();
  for (std::size_t i = root_->childCount(); i-- > 0;) {
    Node* node = root_->child(i);
    if (std::find(keptAcrossLoads_.begin(), keptAcrossLoads_.end(), node) == keptAcrossLoads_.end()) {
      destroyImmediate(*node);
    }
  }
}

void Scene::flushDestroyed() {
  while (!pendingDestroy_.empty()) {
    Node* n = pendingDestroy_.back();
    pendingDestroy_.pop_back();
    destroyImmediate(*n);
  }
}

void Scene::enroll(Component& component) {
  if (auto* b = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(b);
}

void Scene::retire(Component& component) {
  if (component.live_) {
    component.live_ = false;
    component.onDisable();
    component.stopRoutines();
  }
  if (component.awoken_) component.onDestroy();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    std::erase(pendingStart_, b);
  }
}

void Scene::becameLive(Behaviour& behaviour) {
  if (!behaviour.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &behaviour) == pendingStart_.end()) {
    pendingStart_.push_back(&behaviour);
  }
}

void Scene::runStarts() {
  // Starts may create behaviours that need starting too; they are appended and run in this pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->start();
  }
  std::erase_if(pendingStart_, [](Behaviour* b) { return !b || b->started_; });
}

template <class F>
void Scene::forEachBehaviour(F&& f) {
  ++iterating_;
  // Behaviours added during the pass wait for the next one (after their start).
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) f(*b);
  }
  if (--iterating_ == 0) std::erase(behaviours_, nullptr);
}

void Scene::deliverCollision(Node& node, const Collision& collision) {
  for (std::size_t i = 0; i < node.components().size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(node.components()[i].get()); b && b->isActiveAndEnabled()) {
      b->onCollisionEnter(collision);
    }
  }
}

void Scene::deliverTriggerEnter(Node& node, Collider& other) {
  for (std::size_t i = 0; i < node.components().size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(node.components()[i].get()); b && b->isActiveAndEnabled()) {
      b->onTriggerEnter(other);
    }
  }
}

void Scene::runFixedUpdate() {
  forEachBehaviour([](Behaviour& b) { b.fixedUpdate(); });
}

void Scene::runUpdate() {
  forEachBehaviour([](Behaviour& b) { b.update(); });
}

}  // namespace baize
