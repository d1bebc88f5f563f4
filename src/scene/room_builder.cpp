#include "scene/room_builder.h"

#include <cmath>
#include <future>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/texture.h"
#include "scene/cue_builder.h"

namespace baize {

namespace {

// The round room's radius and height, and the carpet's repeat.
constexpr float kRoomRadius = 110.0f;
constexpr float kRoomHeight = 70.0f;
constexpr float kCarpetTile = 9.0f;
// The furnished room's pictures decode when first drawn: the game starts with the room hidden, and
// a player who never switches it on never pays for them.
constexpr std::launch kFurnishedRoomPictures = std::launch::deferred;
// How far the plain floor reaches from the table's centre, across and along the table: where the
// lamp's light has faded out.
constexpr glm::vec2 kFloorReach{34.0f, 44.0f};

std::shared_ptr<Material> matte(const glm::vec3& colour) {
  auto m = std::make_shared<Material>();
  m->color = glm::vec4(colour, 1.0f);
  m->specular = 0.0f;
  return m;
}

// The pool of the lamp's light: strong under the table, falling away over the floor and walls.
void lampLit(Material& m, float strength) {
  m.vignette = strength;
  m.vignetteHalfExtents = {42.0f, 56.0f};
}

MeshRenderer& addMesh(Node& node, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  return node.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// A node on the wall at `degrees` round the room (from +x toward +z), `height` up and `inset`
// in from the wall, turned to face the table.
Node& onWall(Node& parent, const std::string& name, float degrees, float height, float inset) {
  Node& n = parent.createChild(name);
  const float a = glm::radians(degrees);
  const float r = kRoomRadius - inset;
  n.setLocalPosition({r * std::cos(a), height, r * std::sin(a)});
  // Local +z toward the room's centre.
  n.setLocalEulerAngles({0.0f, glm::degrees(std::atan2(-std::cos(a), -std::sin(a))), 0.0f});
  return n;
}

void buildFurnishings(Engine& engine, const TableGeometry& t, Node& room) {
  const float floor = t.floorHeight;
  auto wood = matte({0.30f, 0.17f, 0.09f});
  wood->mainTexture = Texture::fromResourceLater(engine.resources, "TableParts/wood", kFurnishedRoomPictures);
  if (wood->mainTexture) wood->mainTexture->repeat = true;
  wood->specular = 0.18f;
  wood->shininess = 40.0f;
  lampLit(*wood, 0.55f);
  auto darkWood = matte({0.16f, 0.09f, 0.05f});
  lampLit(*darkWood, 0.55f);
  auto leather = matte({0.32f, 0.07f, 0.06f});
  leather->specular = 0.2f;
  leather->shininess = 20.0f;
  lampLit(*leather, 0.5f);
  auto glow = std::make_shared<Material>();
  glow->color = {1.0f, 0.84f, 0.58f, 1.0f};
  glow->unlit = true;

  // Panelling round the lower wall, with a rail along its top.
  Node& panels = room.createChild("panelling");
  addMesh(panels, shapes::innerWall(kRoomRadius - 0.4f, floor, floor + 16.0f, 0.0f, 360.0f, 64), wood);
  addMesh(panels, shapes::innerWall(kRoomRadius - 0.9f, floor + 15.4f, floor + 17.0f, 0.0f, 360.0f, 64), darkWood);

  // Wall lamps between the pictures, each a warm shade on a dark back plate.
  for (int k = 0; k < 8; ++k) {
    Node& lamp = onWall(room, "wallLamp" + std::to_string(k), 22.5f + 45.0f * k, floor + 34.0f, 0.8f);
    addMesh(lamp, shapes::box({1.6f, 2.6f, 0.3f}), darkWood);
    Node& shade = lamp.createChild("shade");
    shade.setLocalPosition({0.0f, 0.6f, 1.0f});
    addMesh(shade, shapes::box({1.2f, 1.5f, 0.8f}), glow);
  }

  // Pictures in dark frames.
  const glm::vec3 canvases[] = {{0.16f, 0.30f, 0.22f}, {0.45f, 0.28f, 0.14f}, {0.14f, 0.20f, 0.36f},
                                {0.38f, 0.12f, 0.10f}, {0.22f, 0.26f, 0.18f}, {0.36f, 0.30f, 0.20f}};
  const float pictureAt[] = {0.0f, 45.0f, 135.0f, 180.0f, 225.0f, 315.0f};
  for (int k = 0; k < 6; ++k) {
    Node& frame = onWall(room, "picture" + std::to_string(k), pictureAt[k], floor + 36.0f, 0.6f);
    addMesh(frame, shapes::box({7.0f, 5.0f, 0.3f}), darkWood);
    Node& canvas = frame.createChild("canvas");
    canvas.setLocalPosition({0.0f, 0.0f, 0.3f});
    auto paint = matte(canvases[k]);
    lampLit(*paint, 0.5f);
    addMesh(canvas, shapes::box({6.0f, 4.0f, 0.05f}), paint);
  }

  // A cue rack on the wall behind the head of the table, holding the six cues upright.
  Node& rack = onWall(room, "cueRack", 90.0f, floor + 2.0f, 1.2f);
  Node& board = rack.createChild("board");
  board.setLocalPosition({0.0f, 15.0f, -0.4f});
  addMesh(board, shapes::box({7.5f, 14.0f, 0.4f}), darkWood);
  for (int k = 0; k < cue_designs::kCount; ++k) {
    Node& cue = rack.createChild("cue" + std::to_string(k));
    cue.setLocalPosition({-5.5f + 2.2f * k, floor + 1.0f, 0.5f});
    // Standing on its butt, tip up.
    cue.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    Node& model = cue.createChild("model");
    model.setLocalPosition({0.0f, 0.0f, cue_designs::kLength});
    buildCueModel(model, k);
  }

  // Benches along the long walls.
  for (float side : {-1.0f, 1.0f}) {
    for (float along : {-1.0f, 1.0f}) {
      const float degrees = side > 0 ? 90.0f + along * 30.0f : 270.0f + along * 30.0f;
      Node& bench = onWall(room, "bench", degrees, floor, 5.0f);
      Node& seat = bench.createChild("seat");
      seat.setLocalPosition({0.0f, 4.5f, 0.0f});
      addMesh(seat, shapes::box({9.0f, 1.2f, 3.2f}), leather);
      Node& back = bench.createChild("back");
      back.setLocalPosition({0.0f, 8.5f, -2.8f});
      addMesh(back, shapes::box({9.0f, 3.2f, 0.6f}), leather);
      Node& base = bench.createChild("base");
      base.setLocalPosition({0.0f, 1.7f, 0.0f});
      addMesh(base, shapes::box({8.4f, 1.7f, 2.8f}), darkWood);
    }
  }
}

}  // namespace

void buildRoom(Engine& engine, const TableGeometry& t, Node& room) {
  // The floor under the table, lit by the lamp over it and fading into the dark of the room. It is
  // kept small and plain: every pixel of a surface costs a software rasteriser, so the dark beyond
  // it is the camera's background.
  auto floorMaterial = matte({0.40f, 0.22f, 0.16f});
  floorMaterial->vignette = 0.92f;
  floorMaterial->background = true;
  floorMaterial->vignetteHalfExtents = kFloorReach * 0.8f;
  Node& floor = room.createChild("floor");
  addMesh(floor, shapes::plane(kFloorReach, t.floorHeight), floorMaterial);

  Node& furnished = room.createChild("furnished");
  // A dark carpet to the walls, and the wall all round, dim beyond the lamp's light.
  auto carpet = matte({0.42f, 0.16f, 0.14f});
  carpet->mainTexture = Texture::fromResourceLater(engine.resources, "TableParts/carpet", kFurnishedRoomPictures);
  if (carpet->mainTexture) {
    carpet->mainTexture->repeat = true;
    carpet->color = glm::vec4(1.0f);
  }
  lampLit(*carpet, 0.9f);
  carpet->background = true;
  Node& carpetNode = furnished.createChild("carpet");
  // A square (a disc would be a fan of long thin triangles, which a software rasteriser pays for),
  // a little above the plain floor.
  addMesh(carpetNode,
          shapes::plane(glm::vec2(kRoomRadius), t.floorHeight + 0.02f, glm::vec2(2.0f * kRoomRadius / kCarpetTile)),
          carpet);
  auto wall = matte({0.16f, 0.14f, 0.12f});
  lampLit(*wall, 0.8f);
  wall->background = true;
  Node& walls = furnished.createChild("walls");
  addMesh(walls, shapes::innerWall(kRoomRadius, t.floorHeight, t.floorHeight + kRoomHeight, 0.0f, 360.0f, 64), wall);
  buildFurnishings(engine, t, furnished);
}

}  // namespace baize
