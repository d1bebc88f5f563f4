// Builds the pool table's scene objects from its geometry: bed, cushions with their profile,
// pockets with leather and jaws, walnut rails and legs, diamonds, the baulk marking, the pocket
// triggers and aim points, and the bounding box.
#pragma once

#include <future>
#include <memory>

#include "scene/table_geometry.h"

namespace baize {

class Engine;
class Material;
class Mesh;
class Node;
class Resources;
class Texture;

// The table's shared materials; the cloth is the bed's, which the settings recolour.
struct TableMaterials {
  std::shared_ptr<Material> cloth;
  std::shared_ptr<Material> wood;
  std::shared_ptr<Material> leather;
  std::shared_ptr<Material> liner;
  std::shared_ptr<Material> hole;
  std::shared_ptr<Material> diamonds;
  std::shared_ptr<Material> marking;
};

// The cloth picture "TableTextures/<number>", tiled over the bed and sampled at its nearest texel
// (its grain is faint enough not to show it), decoded `when` `Texture::fromResourceLater` says;
// null when the file is missing.
std::shared_ptr<Texture> clothPicture(const Resources& resources, int number, std::launch when);

// Creates the table under a new top-level node "table", and the pocket aim points under
// "holePoses" ("holePoses/holePos0".."holePos5"). Pictures come from the engine's resources
// ("TableTextures/0", "TableParts/wood"), plain colours where one is missing. Given `into`, the
// table's parts are built under that node instead, without the aim points.
Node& buildTable(Engine& engine, const TableGeometry& geometry, TableMaterials* materialsOut = nullptr,
                 Node* into = nullptr);

// The rail tops at their height: a fan round each pocket from the leather rim out to the rail's
// edge, and between pockets a flat piece from the cushion's back line to the edge.
std::shared_ptr<Mesh> railTopMesh(const TableGeometry& geometry);

// The rail's rounded outer edge and the apron under it, swept round the table.
std::shared_ptr<Mesh> apronMesh(const TableGeometry& geometry);

// Creates the six pocket aim points "holePos0".."holePos5" under `parent`, at ball-centre height.
void buildPocketAimPoints(Node& parent, const TableGeometry& geometry);

}  // namespace baize
