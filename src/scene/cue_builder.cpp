/*
 * Builds the cue as a chain of nodes, one for each kind of movement, and turns the plain design
 * data into models. The chain comes first, then the six models are made under its holder and
 * hidden. A model is a row of lathed sections, each taking the material of the cue part it belongs
 * to.
 */
#include "scene/cue_builder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "scene/cue_designs.h"

namespace baize {

namespace {

// `gloss` scales the highlight, reflection and sheen together but not the shininess: the tip's 0
// removes all three, the rings' 1.2 gives a highlight of 0.96.
std::shared_ptr<Material> lacquer(const cue_designs::Rgb& colour, float gloss) {
  auto m = std::make_shared<Material>();
  m->color = glm::vec4(colour.r, colour.g, colour.b, 1.0f);
  m->specular = 0.8f * gloss;
  m->shininess = 90.0f;
  m->reflection = 0.35f * gloss;
  m->sheen = 0.3f * gloss;
  return m;
}

// How glossy each part's lacquer is.
constexpr float kGloss[cue_designs::kPartCount] = {1.0f, 0.1f, 1.0f, 1.2f, 0.6f, 0.8f, 0.0f, 0.2f};

}  // namespace

CueNodes buildCues(Engine& engine, const TableGeometry& t) {
  CueNodes c;
  Node& pivot = engine.scene.createNode("cueParent");
  pivot.setPosition(t.cueBallStart);
  c.pivot = &pivot;
  c.tilt = &pivot.createChild("cueObject");
  c.group = &c.tilt->createChild("cueGroup");
  // A model's tip is at its origin, so this leaves the tip 0.6 behind the pivot.
  c.group->setLocalPosition({0.0f, 0.0f, -0.6f});
  c.holder = &c.group->createChild("cueSetPos");
  // A root of its own, so aiming the pivot doesn't carry the parking spot along.
  c.parking = &engine.scene.createNode("cueSetPosHoldingParent");
  c.parkingRotator = &c.parking->createChild("cueSetPosHoldingRotator");

  for (int i = 0; i < cue_designs::kCount; ++i) {
    Node& model = c.holder->createChild("cue" + std::to_string(i));
    buildCueModel(model, i);
    model.setActive(false);
    c.models[i] = &model;
  }
  return c;
}

// Materials are made per part, not per section, so the three ring sections share one. Parts are
// only added: `model` should hold none yet.
void buildCueModel(Node& model, int design) {
  std::shared_ptr<Material> materials[cue_designs::kPartCount];
  for (int p = 0; p < cue_designs::kPartCount; ++p) {
    const auto part = static_cast<cue_designs::Part>(p);
    materials[p] = lacquer(cue_designs::colourOf(design, part), kGloss[p]);
  }
  for (std::size_t k = 0; k < cue_designs::kSections.size(); ++k) {
    const cue_designs::Section& section = cue_designs::kSections[k];
    std::vector<glm::vec2> profile;
    profile.reserve(static_cast<std::size_t>(section.count));
    for (int i = 0; i < section.count; ++i) {
      profile.emplace_back(section.points[static_cast<std::size_t>(i)].radius,
                           section.points[static_cast<std::size_t>(i)].z);
    }
    Node& part = model.createChild("part" + std::to_string(k));
    part.addComponent<MeshRenderer>(shapes::lathe(profile, 20), materials[section.part]);
  }
}

}  // namespace baize
