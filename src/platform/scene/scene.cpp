/*
 * Owns the root of the node tree and drives the life cycle of the components on it. Node::adopt()
 * enrolls components here; behaviours that go live queue for runStarts(), and the update passes
 * visit only those already started. Destruction is either immediate or queued until
 * flushDestroyed(), and both ways end in destroyImmediate(), which retires components before it
 * frees nodes.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <utility>

#include "platform/scene/behaviour.h"

namespace baize {

Scene::Scene(Engine* engine) : engine_(engine), root_(std::make_unique<Node>(*this, "")) {}

// Cleared here, while the behaviour lists that retire() edits still exist.
Scene::~Scene() { clear(); }

Node& Scene::createNode(std::string name, Node* parent) {
  return (parent ? *parent : *root_).createChild(std::move(name));
}

void Scene::destroy(Node& node) {
  if (&node == root_.get()) return;
  if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &node) == pendingDestroy_.end()) {
    pendingDestroy_.push_back(&node);
  }
}

void Scene::destroyImmediate(Node& node) { destroyImmediate(std::vector<Node*>{&node}); }

namespace {

// Every component of the subtree, children after their parent.
void collectComponents(const Node& node, std::vector<Component*>& out) {
  for (const auto& c : node.components()) out.push_back(c.get());
  for (const auto& child : node.children()) collectComponents(*child, out);
}

}  // namespace

void Scene::destroyImmediate(std::vector<Node*> nodes) {
  std::erase(nodes, root_.get());
  // In the order given, each once.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes.erase(std::remove(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1, nodes.end(), nodes[i]), nodes.end());
  }
  // A copy, because the predicate needs the full list while erase_if rearranges the original.
  const std::vector<Node*> given = nodes;
  auto inside = [&given](const Node* n) {
    return std::any_of(given.begin(), given.end(), [&](const Node* m) { return n == m || n->isChildOf(*m); });
  };
  // A node under another given one goes with it: A, A/B and C become A and C. Otherwise B would be
  // used after A had deleted it.
  std::erase_if(nodes, [&](const Node* n) { return n->parent() && inside(n->parent()); });
  // Anything already queued inside these subtrees goes with them.
  std::erase_if(pendingDestroy_, inside);
  for (Node* n : nodes) n->setActive(false);
  std::vector<Component*> doomed;
  for (const Node* n : nodes) collectComponents(*n, doomed);
  // Children retire before parents and later components before earlier ones, all before the loop
  // below frees these nodes. The retire() calls in the node destructors then return at once.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) retire(**it);
  for (Node* n : nodes) n->detach().reset();
}

void Scene::clear() {
  pendingDestroy_.clear();
  std::vector<Node*> all;
  for (const auto& child : root_->children()) all.push_back(child.get());
  destroyImmediate(std::move(all));
}

void Scene::flushDestroyed() {
  // Disabling may queue more; each round goes as one.
  while (!pendingDestroy_.empty()) destroyImmediate(std::exchange(pendingDestroy_, {}));
}

void Scene::enroll(Component& component) {
  if (auto* b = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(b);
}

void Scene::retire(Component& component) {
  if (component.retired_) return;
  // Set before the callbacks, so a repeated or nested call does nothing.
  component.retired_ = true;
  component.lifetime_.reset();
  if (component.live_) {
    component.live_ = false;
    component.onDisable();
    component.stopRoutines();
  }
  if (component.awoken_) component.onDestroy();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    // Nulled rather than erased, so the indices of a pass in progress do not shift;
    // forEachBehaviour() sweeps the gaps.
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
    // Set before start(), so being disabled and enabled inside it does not queue the behaviour
    // again.
    b->started_ = true;
    b->start();
  }
  // Behaviours skipped as inactive stay queued for a later pass.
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
  // Only the outermost pass compacts the list, since a nested one would shift entries under the
  // outer loop's index.
  if (--iterating_ == 0) std::erase(behaviours_, nullptr);
}

// Does not ask for started_, so a collision can arrive before start(). The size is read again at
// each step, so components added by a handler are visited too.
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

void Scene::runApplicationQuit() {
  forEachBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
}

}  // namespace baize
