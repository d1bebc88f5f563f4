/*
 * Builds the node tree of the 21 object balls and the cue ball and gives it meshes and materials.
 * The builder walks the ball numbers once, places each ball on its rack spot and asks a cache
 * keyed by picture path for each material, so balls with the same picture share one. One sphere
 * mesh serves them all. The variants not shown at first are built too and only switched off, so a
 * change of game needs no new nodes.
 */
#include "scene/ball_builder.h"

#include <map>
#include <string>

#include "platform/app/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/texture.h"

namespace baize {

namespace {

// Plain colours of the balls, used where a ball picture is missing.
constexpr glm::vec3 kPoolColours[8] = {{0.98f, 0.78f, 0.10f}, {0.10f, 0.28f, 0.75f}, {0.85f, 0.12f, 0.10f},
                                       {0.38f, 0.15f, 0.55f}, {0.98f, 0.45f, 0.08f}, {0.05f, 0.50f, 0.25f},
                                       {0.50f, 0.08f, 0.10f}, {0.04f, 0.04f, 0.04f}};

// Returns the new node so that the caller can hide a variant in the same statement.
Node& meshNode(Node& parent, const std::string& name, const std::shared_ptr<Mesh>& mesh,
               std::shared_ptr<Material> material) {
  Node& node = parent.createChild(name);
  auto& r = node.addComponent<MeshRenderer>(mesh, std::move(material));
  r.castShadows = true;
  return node;
}

}  // namespace

BallSkins::BallSkins(Engine& engine) : engine_(engine) {}

// The path alone is the key: for a path already cached, `fallback` and `shownAtStart` are ignored
// and the first call's choice stands. Callers share the returned material, so changing it changes
// each ball that wears it.
std::shared_ptr<Material> BallSkins::get(const std::string& path, const glm::vec3& fallback, bool shownAtStart) {
  auto found = cache_.find(path);
  if (found != cache_.end()) return found->second;
  auto m = std::make_shared<Material>();
  m->mainTexture =
      Texture::fromResourceLater(engine_.resources, path, shownAtStart ? std::launch::async : std::launch::deferred);
  // The fallback colour is set only without a texture; with one, the material keeps its default
  // colour.
  if (!m->mainTexture) m->color = glm::vec4(fallback, 1.0f);
  // Polished phenolic resin: a sharp highlight and a clear reflection of the room.
  m->specular = 1.1f;
  m->shininess = 220.0f;
  m->reflection = 0.6f;
  m->smoothEdges = true;
  // Stored even when the picture is missing, so the next ball with this path doesn't look for it
  // again.
  cache_.emplace(path, m);
  return m;
}

std::shared_ptr<Mesh> ballSphere(const TableGeometry& t) { return shapes::sphere(t.ballRadius, 40, 20); }

BallNodes buildBalls(Engine& engine, const TableGeometry& t) {
  BallNodes out;
  BallSkins skins(engine);
  const auto sphere = ballSphere(t);
  const auto spots = rackSpots(t);
  const glm::vec3 white(0.96f, 0.95f, 0.90f);

  Node& parent = engine.scene.createNode("ballsParent");
  out.ballsParent = &parent;
  Node& pool = parent.createChild("pool");
  Node& snooker = parent.createChild("snooker");
  // Balls are numbered from 1 but stored from 0, so ball 16 (yellow) is `balls[15]`.
  for (int number = 1; number <= 21; ++number) {
    const bool isPool = number <= 15;
    Node& ball = (isPool ? pool : snooker).createChild(std::to_string(number));
    ball.setTag("ballTag");
    ball.setLayer(layers::kBalls);
    ball.setPosition(spots[number - 1]);
    Node& mesh = ball.createChild("ballMesh");
    if (isPool) {
      // The eight colours repeat after the black: ball 9 gives (9 - 1) % 8 = 0, the yellow of ball
      // 1.
      const glm::vec3 colour = kPoolColours[(number - 1) % 8];
      meshNode(mesh, "type0", sphere, skins.get("BallSkins/pool/" + std::to_string(number), colour, true));
      // Balls 1 to 7 are red, 8 black and 9 to 15 yellow, so fifteen balls need three materials.
      const char* uk = number == 8 ? "black" : (number < 8 ? "red" : "yellow");
      const glm::vec3 ukColour = number == 8 ? kPoolColours[7] : (number < 8 ? kPoolColours[2] : kPoolColours[0]);
      meshNode(mesh, "type1", sphere, skins.get(std::string("BallSkins/uk/") + uk, ukColour, false)).setActive(false);
      meshNode(mesh, "type2", sphere, skins.get("BallSkins/snooker/red", kPoolColours[2], false)).setActive(false);
    } else {
      static const char* const kColours[6] = {"yellow", "green", "brown", "blue", "pink", "black"};
      static constexpr glm::vec3 kFallback[6] = {{0.98f, 0.80f, 0.10f}, {0.05f, 0.45f, 0.20f}, {0.45f, 0.25f, 0.10f},
                                                 {0.10f, 0.25f, 0.80f}, {0.95f, 0.45f, 0.60f}, {0.04f, 0.04f, 0.04f}};
      // Ball 16 gives 0 (yellow) and ball 21 gives 5 (black).
      const int k = number - 16;
      mesh.addComponent<MeshRenderer>(sphere,
                                      skins.get(std::string("BallSkins/snooker/") + kColours[k], kFallback[k], false))
          .castShadows = true;
      ball.setActive(false);
    }
    out.balls[number - 1] = &ball;
  }

  Node& cue = engine.scene.createNode("cueBall");
  cue.setLayer(layers::kBalls);
  cue.setPosition(t.cueBallStart);
  Node& display = cue.createChild("cueBallParent");
  Node& cueMesh = display.createChild("cueBallMesh");
  meshNode(cueMesh, "pool", sphere, skins.get("BallSkins/pool/cue", white, true));
  meshNode(cueMesh, "snooker", sphere, skins.get("BallSkins/snooker/cue", white, false)).setActive(false);
  out.cueBall = &cue;
  return out;
}

}  // namespace baize
