#include "scene/cue_builder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

namespace baize {

namespace {

struct CueDesign {
  glm::vec3 sleeve;
  glm::vec3 wrap;
  glm::vec3 forearm;
  glm::vec3 rings;
};

// Six designs: classic ebony, the house navy and gold, red, emerald, pearl and blue, all gold.
constexpr CueDesign kDesigns[kCueDesignCount] = {
    {{0.06f, 0.05f, 0.05f}, {0.18f, 0.18f, 0.19f}, {0.32f, 0.18f, 0.09f}, {0.85f, 0.85f, 0.82f}},
    {{0.06f, 0.12f, 0.26f}, {0.05f, 0.05f, 0.06f}, {0.36f, 0.20f, 0.10f}, {0.95f, 0.70f, 0.20f}},
    {{0.62f, 0.07f, 0.08f}, {0.06f, 0.06f, 0.06f}, {0.10f, 0.07f, 0.06f}, {0.90f, 0.90f, 0.88f}},
    {{0.04f, 0.40f, 0.24f}, {0.55f, 0.42f, 0.28f}, {0.78f, 0.62f, 0.40f}, {0.95f, 0.70f, 0.20f}},
    {{0.88f, 0.87f, 0.84f}, {0.10f, 0.22f, 0.55f}, {0.45f, 0.16f, 0.12f}, {0.10f, 0.22f, 0.55f}},
    {{0.85f, 0.62f, 0.18f}, {0.05f, 0.05f, 0.05f}, {0.07f, 0.06f, 0.06f}, {0.05f, 0.05f, 0.05f}},
};

std::shared_ptr<Material> lacquer(const glm::vec3& colour, float gloss) {
  auto m = std::make_shared<Material>();
  m->color = glm::vec4(colour, 1.0f);
  m->specular = 0.8f * gloss;
  m->shininess = 90.0f;
  m->reflection = 0.35f * gloss;
  m->sheen = 0.3f * gloss;
  return m;
}

// Sections of a cue from the butt (z = -length) to the tip (z = 0): radius along z.
struct Section {
  std::vector<glm::vec2> profile;
  int material;  // 0 sleeve, 1 wrap, 2 forearm, 3 rings, 4 shaft, 5 ferrule, 6 tip, 7 bumper
};

std::vector<Section> sections() {
  const float l = kCueLength;
  return {
      {{{0.0f, -l}, {0.29f, -l}, {0.30f, -l + 0.4f}}, 7},
      {{{0.30f, -l + 0.4f}, {0.285f, -20.0f}}, 0},
      {{{0.285f, -20.0f}, {0.285f, -19.8f}}, 3},
      {{{0.28f, -19.8f}, {0.265f, -14.6f}}, 1},
      {{{0.265f, -14.6f}, {0.265f, -14.4f}}, 3},
      {{{0.262f, -14.4f}, {0.232f, -9.1f}}, 2},
      {{{0.232f, -9.1f}, {0.232f, -8.8f}}, 3},
      {{{0.222f, -8.8f}, {0.16f, -4.0f}, {0.122f, -0.36f}}, 4},
      {{{0.122f, -0.36f}, {0.122f, -0.09f}}, 5},
      {{{0.118f, -0.09f}, {0.112f, -0.02f}, {0.07f, 0.0f}, {0.0f, 0.0f}}, 6},
  };
}

}  // namespace

CueNodes buildCues(Engine& engine, const TableGeometry& t) {
  CueNodes c;
  Node& pivot = engine.scene.createNode("cueParent");
  pivot.setPosition(t.cueBallStart);
  c.pivot = &pivot;
  c.tilt = &pivot.createChild("cueObject");
  c.group = &c.tilt->createChild("cueGroup");
  c.group->setLocalPosition({0.0f, 0.0f, -0.6f});
  c.holder = &c.group->createChild("cueSetPos");
  c.parking = &engine.scene.createNode("cueSetPosHoldingParent");
  c.parkingRotator = &c.parking->createChild("cueSetPosHoldingRotator");

  for (int i = 0; i < kCueDesignCount; ++i) {
    Node& model = c.holder->createChild("cue" + std::to_string(i));
    buildCueModel(model, i);
    model.setActive(false);
    c.models[i] = &model;
  }
  return c;
}

void buildCueModel(Node& model, int design) {
  const auto parts = sections();
  const auto shaft = lacquer({0.93f, 0.84f, 0.66f}, 0.6f);
  const auto ferrule = lacquer({0.96f, 0.96f, 0.93f}, 0.8f);
  const auto tip = lacquer({0.16f, 0.34f, 0.62f}, 0.0f);
  const auto bumper = lacquer({0.04f, 0.04f, 0.04f}, 0.2f);
  const CueDesign& d = kDesigns[std::clamp(design, 0, kCueDesignCount - 1)];
  const std::shared_ptr<Material> materials[8] = {lacquer(d.sleeve, 1.0f),
                                                  lacquer(d.wrap, 0.1f),
                                                  lacquer(d.forearm, 1.0f),
                                                  lacquer(d.rings, 1.2f),
                                                  shaft,
                                                  ferrule,
                                                  tip,
                                                  bumper};
  for (std::size_t k = 0; k < parts.size(); ++k) {
    Node& part = model.createChild("part" + std::to_string(k));
    part.addComponent<MeshRenderer>(shapes::lathe(parts[k].profile, 20), materials[parts[k].material]);
  }
}

}  // namespace baize
