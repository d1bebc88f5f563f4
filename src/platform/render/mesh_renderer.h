// Draws a mesh with a shared material at its node's world transform.
#pragma once

#include <memory>
#include <string_view>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace baize {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}
  std::string_view typeName() const override { return "MeshRenderer"; }

  std::shared_ptr<Mesh> mesh;
  // Shared: changing its colour or texture changes every renderer holding it.
  std::shared_ptr<Material> material;
  // Casts a soft round contact shadow on the surface under it (balls).
  bool castShadows = false;
  // Widens the mesh along its vertex normals by this many screen pixels wherever it is drawn, so a
  // line built with no width of its own (`shapes::line`) keeps an even width on screen.
  float pixelWidth = 0.0f;
  // Lies beneath the meshes that stand on it or over it (the cloth under the cushions, what is
  // under the cloth): drawn after the other opaque meshes, so the depth test spares the pixels
  // they hide, and where one touches it at the same depth, that one stays in front.
  bool underneath = false;
};

}  // namespace baize
