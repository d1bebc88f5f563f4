#include "scene/table_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/texture.h"

namespace baize {

std::shared_ptr<Texture> clothPicture(const Resources& resources, int number, std::launch when) {
  auto picture = Texture::fromResourceLater(resources, "TableTextures/" + std::to_string(number), when);
  if (picture) {
    picture->repeat = true;
    picture->nearestTexel = true;
  }
  return picture;
}

namespace {

// World units covered by one repeat of the cloth and wood pictures.
constexpr float kClothTile = 7.0f;
constexpr float kWoodTile = 9.0f;
// Cross-section of a cushion: offset from the nose toward the rail, height above the bed.
struct CushionPoint {
  float offset;
  float height;
};
constexpr CushionPoint kCushionProfile[] = {{1.0f, 0.0f}, {0.22f, 0.0f}, {0.0f, 0.64f},
                                            {0.1f, 0.8f}, {0.3f, 0.88f}, {1.0f, 0.88f}};

glm::vec3 at(const glm::vec2& xz, float y) { return {xz.x, y, xz.y}; }

MeshRenderer& addMesh(Node& node, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  return node.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

TableMaterials makeMaterials(Engine& engine, const TableGeometry& t) {
  TableMaterials m;
  m.cloth = std::make_shared<Material>();
  // Decoded when first drawn: the game puts the cloth its settings choose on before that.
  m.cloth->mainTexture = clothPicture(engine.resources, 0, std::launch::deferred);
  if (!m.cloth->mainTexture) m.cloth->color = {0.12f, 0.48f, 0.30f, 1.0f};
  // Felt is matte: no highlight.
  m.cloth->specular = 0.0f;
  m.cloth->vignette = 0.35f;
  m.cloth->vignetteHalfExtents = t.cushionNoseHalfExtents;

  m.wood = std::make_shared<Material>();
  m.wood->mainTexture = Texture::fromResourceLater(engine.resources, "TableParts/wood");
  if (m.wood->mainTexture) {
    m.wood->mainTexture->repeat = true;
  } else {
    m.wood->color = {0.30f, 0.17f, 0.09f, 1.0f};
  }
  m.wood->specular = 0.22f;
  m.wood->shininess = 60.0f;
  m.wood->reflection = 0.12f;
  m.wood->sheen = 0.12f;

  m.leather = std::make_shared<Material>();
  m.leather->color = {0.045f, 0.04f, 0.04f, 1.0f};
  m.leather->specular = 0.12f;
  m.leather->shininess = 30.0f;
  m.leather->sheen = 0.04f;

  // The pocket's liner: leather a shade lighter than the rim's, so the hole shows its depth.
  m.liner = std::make_shared<Material>();
  m.liner->color = {0.11f, 0.085f, 0.07f, 1.0f};
  m.liner->specular = 0.08f;
  m.liner->shininess = 20.0f;

  m.hole = std::make_shared<Material>();
  m.hole->color = {0.0f, 0.0f, 0.0f, 1.0f};
  m.hole->unlit = true;

  m.diamonds = std::make_shared<Material>();
  m.diamonds->color = {0.95f, 0.70f, 0.22f, 1.0f};
  m.diamonds->specular = 0.6f;
  m.diamonds->shininess = 60.0f;
  m.diamonds->reflection = 0.25f;

  m.marking = std::make_shared<Material>();
  m.marking->color = {1.0f, 1.0f, 1.0f, 0.55f};
  m.marking->unlit = true;
  m.marking->transparent = true;

  return m;
}

// The cushion's stations from one jaw to the other: where the nose lies, where the back line
// lies, and which way the profile faces. The nose rolls round into each jaw on a fillet.
struct Station {
  glm::vec2 nose;
  glm::vec2 back;
  glm::vec2 out;
};

// How far along the nose and along the jaw the rounding of a jaw reaches, and in how many steps.
constexpr float kJawRounding = 0.32f;
constexpr int kJawSteps = 5;

std::vector<Station> cushionStations(const Cushion& c) {
  const glm::vec2 along = glm::normalize(c.noseEnd - c.noseStart);
  // From `from` (on the jaw line) round the corner to `to` (on the nose line), the back fixed.
  std::vector<Station> stations;
  auto fillet = [&](glm::vec2 corner, glm::vec2 back, glm::vec2 from, glm::vec2 to, bool reversed) {
    // Facing into the cushion across the jaw: the profile's faces then look out of the jaw.
    const glm::vec2 jaw = glm::normalize(back - corner);
    glm::vec2 intoJaw(-jaw.y, jaw.x);
    if (glm::dot(intoJaw, to - corner) < 0) intoJaw = -intoJaw;
    for (int k = 0; k <= kJawSteps; ++k) {
      const float f = static_cast<float>(reversed ? kJawSteps - k : k) / kJawSteps;
      // A quadratic curve through the corner's two tangent points, pulled toward the corner.
      const glm::vec2 nose = (1 - f) * (1 - f) * from + 2 * f * (1 - f) * corner + f * f * to;
      stations.push_back({nose, back, glm::normalize(glm::mix(intoJaw, c.outward, f))});
    }
  };
  const glm::vec2 jawStart = glm::normalize(c.backStart - c.noseStart);
  const glm::vec2 jawEnd = glm::normalize(c.backEnd - c.noseEnd);
  fillet(c.noseStart, c.backStart, c.noseStart + jawStart * kJawRounding, c.noseStart + along * kJawRounding, false);
  fillet(c.noseEnd, c.backEnd, c.noseEnd + jawEnd * kJawRounding, c.noseEnd - along * kJawRounding, true);
  return stations;
}

// A cushion: the profile swept along its stations from one jaw to the other, each profile point's
// run interpolated between the station's nose and back, closed by the two jaw faces.
std::shared_ptr<Mesh> cushionMesh(const TableGeometry& t, const Cushion& c) {
  MeshBuilder b;
  const float w = t.cushionWidth;
  const int count = static_cast<int>(std::size(kCushionProfile));
  const std::vector<Station> stations = cushionStations(c);
  auto pointAt = [&](const Station& s, int e) {
    return at(glm::mix(s.nose, s.back, kCushionProfile[e].offset / w), t.bedHeight + kCushionProfile[e].height);
  };
  auto uvOf = [&](const glm::vec3& p) {
    // Side faces map their height so the cloth runs over the nose without stretching.
    return c.side ? glm::vec2(p.z, p.x + (p.y - t.bedHeight) * (c.outward.x)) / kClothTile
                  : glm::vec2(p.x, p.z + (p.y - t.bedHeight) * (c.outward.y)) / kClothTile;
  };
  std::vector<glm::vec2> normals(count - 1);
  for (int k = 0; k + 1 < count; ++k) {
    const glm::vec2 d(kCushionProfile[k + 1].offset - kCushionProfile[k].offset,
                      kCushionProfile[k + 1].height - kCushionProfile[k].height);
    normals[k] = glm::normalize(glm::vec2(-d.y, d.x));
  }
  for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
    for (int k = 0; k + 1 < count; ++k) {
      auto smooth = [&](int other) {
        if (other < 0 || other >= count - 1 || glm::dot(normals[k], normals[other]) < 0.6f) return normals[k];
        return glm::normalize(normals[k] + normals[other]);
      };
      const glm::vec2 n0 = smooth(k - 1);
      const glm::vec2 n1 = smooth(k + 1);
      std::uint32_t corner[4];
      int v = 0;
      for (const Station* s : {&stations[i], &stations[i + 1]}) {
        const glm::vec3 out(s->out.x, 0.0f, s->out.y);
        for (int e : {k, k + 1}) {
          const glm::vec2 n = e == k ? n0 : n1;
          const glm::vec3 p = pointAt(*s, e);
          corner[v++] = b.vertex(p, glm::normalize(out * n.x + glm::vec3(0, n.y, 0)), uvOf(p));
        }
      }
      b.quad(corner[0], corner[1], corner[3], corner[2]);
    }
  }
  // Jaw faces: flat, square to the jaw line, facing away from the cushion.
  for (const Station* s : {&stations.front(), &stations.back()}) {
    const Station& other = s == &stations.front() ? stations.back() : stations.front();
    const glm::vec2 jaw = glm::normalize(s->back - s->nose);
    glm::vec2 facing(-jaw.y, jaw.x);
    if (glm::dot(facing, s->nose - other.nose) < 0) facing = -facing;
    const glm::vec3 n(facing.x, 0.0f, facing.y);
    const std::uint32_t first = b.size();
    for (int e = 0; e < count; ++e) {
      const glm::vec3 pos = pointAt(*s, e);
      b.vertex(pos, n, glm::vec2(pos.x + pos.z, pos.y) / kClothTile);
    }
    for (int k = 1; k + 1 < count; ++k) b.triangle(first, first + k, first + k + 1);
  }
  return b.build();
}

glm::vec2 onRim(const Pocket& p, float radius, float degrees) {
  const float a = glm::radians(degrees);
  return glm::vec2(p.centre.x, p.centre.z) + radius * glm::vec2(std::cos(a), std::sin(a));
}

// Where a ray from a pocket's centre through a rim point leaves the rail's outer rectangle.
glm::vec2 toOuterEdge(const TableGeometry& t, const Pocket& p, const glm::vec2& rimPoint) {
  const glm::vec2 c(p.centre.x, p.centre.z);
  const glm::vec2 d = glm::normalize(rimPoint - c);
  float reach = 1e9f;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) > 1e-5f) {
      const float edge = d[axis] > 0 ? t.railOuterHalfExtents[axis] : -t.railOuterHalfExtents[axis];
      reach = std::min(reach, (edge - c[axis]) / d[axis]);
    }
  }
  return c + d * reach;
}

// How deep a pocket's liner runs under the cloth to the dark of the net.
constexpr float kPocketDepth = 1.5f;

// Every pocket's visible parts, gathered by material so the six pockets draw at once: their holes
// and the liners under the cloth lie beneath it.
struct PocketMeshes {
  std::shared_ptr<Mesh> holes = std::make_shared<Mesh>();
  std::shared_ptr<Mesh> rims = std::make_shared<Mesh>();
  std::shared_ptr<Mesh> liners = std::make_shared<Mesh>();
  std::shared_ptr<Mesh> linersBelow = std::make_shared<Mesh>();
};

void buildPocket(Node& parent, const TableGeometry& t, const Pocket& p, int index, PocketMeshes& meshes) {
  Node& pocket = parent.createChild("pocket" + std::to_string(index));
  pocket.setLocalPosition(p.centre);
  // The hole's bottom, deep under the opening in the cloth, and the leather liner round it from
  // the rail's top down to it.
  meshes.holes->append(*shapes::disc(p.radius, -kPocketDepth, 40), p.centre);
  meshes.rims->append(*shapes::ring(p.radius, p.radius + t.pocketRimWidth, t.railTopHeight - t.bedHeight + 0.015f,
                                    p.rimStart, p.rimEnd, 32),
                      p.centre);
  meshes.liners->append(
      *shapes::innerWall(p.radius, t.railTopHeight - t.bedHeight + 0.015f, -kPocketDepth, p.rimStart, p.rimEnd, 32),
      p.centre);
  // Toward the table the liner starts at the cloth's edge.
  meshes.linersBelow->append(*shapes::innerWall(p.radius, 0.0f, -kPocketDepth, p.rimEnd, p.rimStart + 360.0f, 24),
                             p.centre);
  // The pocket's surround behind the jaws: what a ball rattles against.
  Node& surround = pocket.createChild("surround");
  surround.setTag("colHoleTag");
  surround.setLayer(layers::kTableSides);
  // Triggers: the pull at ball height, the sound just under the cloth, the drop lower down.
  Node& pull = pocket.createChild("Capsule" + std::to_string(index));
  pull.setPosition({p.centre.x, t.ballCentreHeight, p.centre.z});
  pull.setLayer(layers::kPocketTriggers);
  Node& sound = pocket.createChild("holesSoundTrigger");
  sound.setLocalPosition({0.0f, -0.6f, 0.0f});
  sound.setLayer(layers::kPocketTriggers);
  Node& drop = pocket.createChild("holesTrigger");
  drop.setLocalPosition({0.0f, -1.6f, 0.0f});
  drop.setLayer(layers::kPocketTriggers);
}

// The cloth under the cushions and over the bed, with the pockets' holes cut out of it. Its edge
// is traced by rays from the centre out to where each leaves the bed's rectangle or first meets a
// hole, keeping only the points round the holes (between them the edge runs straight); an inner
// rectangle clear of every hole is joined to that edge by a strip of small triangles. Long thin
// triangles would cost a software rasteriser dearly, so there are none.
std::shared_ptr<Mesh> bedMesh(const TableGeometry& t) {
  constexpr int kRays = 720;
  // A little past the back lines, under the rails, so no seam between cushion and rail shows
  // the floor.
  const glm::vec2 back = t.cushionBackHalfExtents() + glm::vec2(0.1f);
  auto edgeAt = [&](const glm::vec2& d, bool& inHole) {
    float reach = std::min(std::abs(d.x) > 1e-6f ? back.x / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? back.y / std::abs(d.y) : 1e9f);
    inHole = false;
    for (const Pocket& p : t.pockets) {
      // The nearer crossing of the ray with the hole's circle, ahead of the centre.
      const glm::vec2 c(p.centre.x, p.centre.z);
      const float along = glm::dot(c, d);
      const float miss = glm::dot(c, c) - along * along;
      if (along <= 0 || miss >= p.radius * p.radius) continue;
      const float hole = along - std::sqrt(p.radius * p.radius - miss);
      if (hole < reach) {
        reach = hole;
        inHole = true;
      }
    }
    return d * reach;
  };
  std::vector<glm::vec2> rim;
  std::vector<bool> holes(kRays);
  std::vector<glm::vec2> points(kRays);
  for (int i = 0; i < kRays; ++i) {
    const float a = glm::radians(360.0f * i / kRays);
    bool inHole = false;
    points[i] = edgeAt({std::cos(a), std::sin(a)}, inHole);
    holes[i] = inHole;
  }
  for (int i = 0; i < kRays; ++i) {
    if (holes[i] || holes[(i + 1) % kRays] || holes[(i + kRays - 1) % kRays]) rim.push_back(points[i]);
  }
  // The inner rectangle's corners, in the rim's order. (A corner sees every point of the holes' rims
  // between it and the next; a point by a middle pocket would not see all of that pocket's rim.)
  glm::vec2 inner = back;
  for (const Pocket& p : t.pockets) {
    inner.x = std::min(inner.x, std::abs(p.centre.x) - p.radius - 0.1f);
    if (p.corner) inner.y = std::min(inner.y, std::abs(p.centre.z) - p.radius - 0.1f);
  }
  // From the corner before the first rim point (which lies at angle 0) round to the last.
  const std::vector<glm::vec2> core = {
      {inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}};
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  auto vertex = [&](const glm::vec2& p) { return b.vertex(at(p, t.bedHeight), up, (p + back) / kClothTile); };
  // Each loop's angles round the centre, rising from its first point and closing a turn later.
  auto angles = [](const std::vector<glm::vec2>& loop, float first) {
    std::vector<float> a;
    for (const glm::vec2& p : loop) {
      float v = std::atan2(p.y, p.x);
      while (v < first - 1e-4f) v += 2.0f * glm::pi<float>();
      a.push_back(v);
    }
    a.push_back(a.front() + 2.0f * glm::pi<float>());
    return a;
  };
  const std::vector<float> coreAngles = angles(core, std::atan2(core[0].y, core[0].x));
  const std::vector<float> rimAngles = angles(rim, std::atan2(rim[0].y, rim[0].x));
  std::vector<std::uint32_t> coreIds, rimIds;
  for (const glm::vec2& p : core) coreIds.push_back(vertex(p));
  for (const glm::vec2& p : rim) rimIds.push_back(vertex(p));
  b.quad(coreIds[0], coreIds[1], coreIds[2], coreIds[3]);
  // Zip the two loops together by angle round the centre, each rim point joined to the corner of
  // its quarter (between the bisectors of the corners' angles): a corner sees the near half of a
  // middle pocket's rim, and all of its own corner pocket's.
  const std::size_t cn = core.size(), rn = rim.size();
  std::size_t ci = 0, ri = 0;
  while (ci < cn || ri < rn) {
    const float nextQuarter = ci < cn ? (coreAngles[ci] + coreAngles[ci + 1]) * 0.5f : 1e9f;
    if (ri < rn && rimAngles[ri + 1] <= nextQuarter) {
      b.triangle(coreIds[ci % cn], rimIds[ri], rimIds[(ri + 1) % rn]);
      ++ri;
    } else {
      b.triangle(coreIds[ci], rimIds[ri % rn], coreIds[(ci + 1) % cn]);
      ++ci;
    }
  }
  return b.build();
}

}  // namespace

std::shared_ptr<Mesh> railTopMesh(const TableGeometry& t) {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  const float y = t.railTopHeight;
  auto vertex = [&](const glm::vec2& p) { return b.vertex(at(p, y), up, p / kWoodTile); };
  constexpr int kSteps = 24;
  for (const Pocket& p : t.pockets) {
    const float outer = p.radius + t.pocketRimWidth;
    for (int i = 0; i < kSteps; ++i) {
      const float a0 = p.rimStart + (p.rimEnd - p.rimStart) * i / kSteps;
      const float a1 = p.rimStart + (p.rimEnd - p.rimStart) * (i + 1) / kSteps;
      const glm::vec2 r0 = onRim(p, outer, a0);
      const glm::vec2 r1 = onRim(p, outer, a1);
      b.quad(vertex(r0), vertex(r1), vertex(toOuterEdge(t, p, r1)), vertex(toOuterEdge(t, p, r0)));
    }
  }
  for (std::size_t i = 0; i < t.cushions.size(); ++i) {
    const Cushion& c = t.cushions[i];
    const Pocket& a = t.pockets[i];
    const Pocket& z = t.pockets[(i + 1) % t.pockets.size()];
    const glm::vec2 mid = (c.backStart + c.backEnd) * 0.5f;
    auto nearEnd = [&](const Pocket& p) {
      const float outer = p.radius + t.pocketRimWidth;
      const glm::vec2 s = onRim(p, outer, p.rimStart);
      const glm::vec2 e = onRim(p, outer, p.rimEnd);
      return glm::length(s - mid) < glm::length(e - mid) ? s : e;
    };
    const glm::vec2 ia = nearEnd(a);
    const glm::vec2 iz = nearEnd(z);
    b.quad(vertex(ia), vertex(iz), vertex(toOuterEdge(t, z, iz)), vertex(toOuterEdge(t, a, ia)));
  }
  return b.build();
}

std::shared_ptr<Mesh> apronMesh(const TableGeometry& t) {
  const glm::vec2 h = t.railOuterHalfExtents;
  const float top = t.railTopHeight;
  const float bottom = t.apronBottom;
  const std::vector<shapes::ProfilePoint> profile = {
      {0.0f, top},           {0.16f, top - 0.03f},    {0.27f, top - 0.14f}, {0.3f, top - 0.32f},
      {0.3f, bottom + 0.3f}, {0.22f, bottom + 0.05f}, {0.0f, bottom}};
  const std::vector<glm::vec3> loop = {{h.x, 0, h.y}, {h.x, 0, -h.y}, {-h.x, 0, -h.y}, {-h.x, 0, h.y}};
  return shapes::extrude(profile, loop, true, 1.0f / kWoodTile);
}

Node& buildTable(Engine& engine, const TableGeometry& t, TableMaterials* materialsOut, Node* into) {
  const TableMaterials m = makeMaterials(engine, t);
  Node& table = into ? *into : engine.scene.createNode("table");

  const glm::vec2 back = t.cushionBackHalfExtents();
  Node& bed = table.createChild("bed");
  addMesh(bed, bedMesh(t), m.cloth).underneath = true;

  Node& cushions = table.createChild("cushions");
  for (std::size_t i = 0; i < t.cushions.size(); ++i) {
    const Cushion& c = t.cushions[i];
    Node& cushion = cushions.createChild("cushion" + std::to_string(i));
    cushion.setTag("colSideTag");
    cushion.setLayer(layers::kTableSides);
    addMesh(cushion, cushionMesh(t, c), m.cloth);
    for (int j = 0; j < 2; ++j) {
      Node& jaw = cushion.createChild("jaw" + std::to_string(j));
      jaw.setTag("colSideEndTag");
      jaw.setLayer(layers::kTableSides);
    }
  }

  Node& rails = table.createChild("rails");
  addMesh(rails, railTopMesh(t), m.wood);
  addMesh(rails, apronMesh(t), m.wood);

  Node& pockets = table.createChild("pockets");
  PocketMeshes pocketMeshes;
  for (std::size_t i = 0; i < t.pockets.size(); ++i) {
    buildPocket(pockets, t, t.pockets[i], static_cast<int>(i), pocketMeshes);
  }
  addMesh(pockets, pocketMeshes.holes, m.hole).underneath = true;
  addMesh(pockets, pocketMeshes.rims, m.leather);
  addMesh(pockets, pocketMeshes.liners, m.liner);
  addMesh(pockets, pocketMeshes.linersBelow, m.liner).underneath = true;

  // The six legs, one mesh.
  Node& legs = table.createChild("legs");
  const auto legMesh = shapes::cylinder(0.85f, t.floorHeight, t.apronBottom, 20, false);
  const glm::vec2 legAt = t.railOuterHalfExtents - glm::vec2(1.4f);
  auto allLegs = std::make_shared<Mesh>();
  for (float x : {-legAt.x, legAt.x}) {
    for (float z : {-legAt.y, 0.0f, legAt.y}) allLegs->append(*legMesh, {x, 0.0f, z});
  }
  addMesh(legs, allLegs, m.wood).underneath = true;

  // Diamonds: three between each pair of pockets, down the middle of the rail.
  Node& diamonds = table.createChild("tableDiamondsObj");
  const float railMiddle = (t.railOuterHalfExtents.x - back.x) * 0.5f;
  const float y = t.railTopHeight + 0.004f;
  auto diamond = [&](glm::vec2 centre, bool alongZ) {
    const glm::vec2 a = alongZ ? glm::vec2(0, 0.4f) : glm::vec2(0.4f, 0);
    const glm::vec2 s = alongZ ? glm::vec2(0.17f, 0) : glm::vec2(0, 0.17f);
    Node& d = diamonds.createChild("diamond");
    addMesh(d, shapes::convexPolygon({centre - a, centre + s, centre + a, centre - s}, y), m.diamonds);
  };
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 1; k < 8; ++k) {
      if (k == 4) continue;
      diamond({side * (back.x + railMiddle), t.cushionNoseHalfExtents.y * (k - 4) / 4.0f}, true);
    }
    for (int k = -1; k <= 1; ++k) diamond({t.cushionNoseHalfExtents.x * k / 2.0f, side * (back.y + railMiddle)}, false);
  }

  // The baulk line and the D, shown in UK eight-ball and snooker.
  Node& limit = table.createChild("ukBallLimit");
  const float lineY = t.bedHeight + 0.006f;
  const float lineHalf = 0.035f;
  Node& baulk = limit.createChild("baulkLine");
  baulk.setLocalPosition({0.0f, 0.0f, t.cueBallStart.z});
  addMesh(baulk, shapes::plane({t.cushionNoseHalfExtents.x, lineHalf}, lineY), m.marking);
  Node& d = limit.createChild("D");
  d.setLocalPosition({0.0f, 0.0f, t.cueBallStart.z});
  addMesh(d, shapes::ring(t.baulkRadius - lineHalf, t.baulkRadius + lineHalf, lineY, 180.0f, 360.0f, 64), m.marking);
  limit.setActive(false);

  // Catches for a ball that leaves the table; each is a drop trigger, so the ball counts as potted.
  Node& catches = table.createChild("catch");
  const auto boxes = catchBoxes(t);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    Node& drop = catches.createChild("catch" + std::to_string(i)).createChild("holesTrigger");
    drop.setPosition(boxes[i].centre);
    drop.setLayer(layers::kPocketTriggers);
  }

  Node& box = table.createChild("boundingBox");
  box.setPosition(t.boundingBoxCentre);
  box.setLayer(layers::kBoundingBox);

  if (!into) buildPocketAimPoints(engine.scene.createNode("holePoses"), t);
  if (materialsOut) *materialsOut = m;
  return table;
}

void buildPocketAimPoints(Node& parent, const TableGeometry& t) {
  for (std::size_t i = 0; i < t.pockets.size(); ++i) {
    parent.createChild("holePos" + std::to_string(i)).setPosition(t.pockets[i].aimPoint);
  }
}

}  // namespace baize
