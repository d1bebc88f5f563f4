// A material shared by any number of mesh renderers: a change shows on every renderer using it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace baize {

// Every field counts in the frame's signature (FrameSignature::addMaterial): a field added here
// goes there too, or a change to it alone is not drawn.
class Material {
 public:
  // Tint multiplied with the main texture (or the whole colour without one); alpha is opacity.
  glm::vec4 color{1.0f};
  // The picture drawn across the mesh's texture coordinates, or none.
  std::shared_ptr<Texture> mainTexture;
  // Tiling and offset of the main texture.
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};

  // Strength and sharpness of the light's highlight.
  float specular = 0.15f;
  float shininess = 24.0f;
  // Clear-coat reflection of the room (0 none, 1 a polished ball).
  float reflection = 0.0f;
  // Extra light at grazing angles, as on lacquered wood.
  float sheen = 0.0f;
  // Darkening toward the edge of a rectangle of these half extents about the world origin
  // (strength 0 for none), for the cloth.
  float vignette = 0.0f;
  glm::vec2 vignetteHalfExtents{1.0f};
  // Drawn without lighting.
  bool unlit = false;
  // Blended over what is behind and drawn after every opaque mesh.
  bool transparent = false;
  // A sphere (a ball) whose outline is smoothed to the pixel: drawn after the opaque meshes,
  // far to near.
  bool smoothEdges = false;
  // Drawn after the other opaque meshes: a floor or a wall that most of the view hides, so the
  // depth test spares the pixels the table covers.
  bool background = false;
};

}  // namespace baize
