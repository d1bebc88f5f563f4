// The scene: the node hierarchy under an invisible root, and the lifecycle of its behaviours.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace baize {

class Behaviour;
class Collider;
class Component;
struct Collision;
class Engine;

class Scene {
 public:
  // A scene of a running game; `engine` may be null for a scene used as plain data.
  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine* engine() const { return engine_; }

  // The invisible root; its children are the scene's top-level objects.
  Node& root() { return *root_; }
  // The node at "a/b/c" from the root (first match at each level), or null.
  Node* find(std::string_view path) const { return root_->find(path); }
  // Creates a node under `parent` (the root when null).
  Node& createNode(std::string name, Node* parent = nullptr);
  // Destroys a node and its subtree at the end of the frame.
  void destroy(Node& node);
  // Destroys a node and its subtree now; not while its own behaviours are running.
  void destroyImmediate(Node& node);
  // Destroys several nodes now, as one: every one is switched off (each component disabled), then
  // every component is told it is destroyed, and only then is any node freed, so no disable or
  // destroy of one of them meets a freed part of another. A node inside another goes with it.
  void destroyImmediate(std::vector<Node*> nodes);
  // Destroys every node, in the same way.
  void clear();

  // Main loop: the phases of a frame.
  void runStarts();
  void runFixedUpdate();
  void runUpdate();
  void flushDestroyed();
  // Tells every active behaviour that the application is closing.
  void runApplicationQuit();

  // Physics: delivers a contact or trigger event to the node's active and enabled behaviours.
  void deliverCollision(Node& node, const Collision& collision);
  void deliverTriggerEnter(Node& node, Collider& other);

 private:
  friend class Node;
  friend class Component;
  void enroll(Component& component);
  void retire(Component& component);
  void becameLive(Behaviour& behaviour);
  template <class F>
  void forEachBehaviour(F&& f);

  Engine* engine_;
  std::vector<Behaviour*> behaviours_;  // in order of adding; null where one was destroyed
  std::vector<Behaviour*> pendingStart_;
  std::vector<Node*> pendingDestroy_;
  int iterating_ = 0;
  std::unique_ptr<Node> root_;  // last: destroyed first, while the lists above still exist
};

}  // namespace baize
