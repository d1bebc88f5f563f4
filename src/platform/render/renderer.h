// The OpenGL renderer of a windowed game: draws every active camera's view of the scene with one
// directional light, an ambient horizon colour, soft contact shadows under the balls, an optional
// blur, and into render textures. Headless games have none.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace baize {

class Camera;
class Engine;
class FrameSignature;
class Material;
class MeshRenderer;
class RenderTexture;
class ShaderProgram;
class Texture;

class Renderer {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The ambient light's horizon colour; the game changes it with the camera view.
  glm::vec4 ambientHorizonColor{167.0f / 255.0f, 167.0f / 255.0f, 167.0f / 255.0f, 1.0f};
  // The soft round blob drawn under each shadow caster (white with alpha); a plain blob until
  // the game sets its own.
  std::shared_ptr<Texture> contactShadowTexture;

  // Draws the frame: cameras with a render texture first, then the screen's in ascending depth.
  // Needs a current GL context; false (logged once) when the shaders cannot be built, which is
  // first tried when a camera is to draw.
  bool render();

  // Adds what `render` would draw now to `signature`.
  void sign(FrameSignature& signature);

  // What the last frame drew.
  int drawCallsLastFrame() const { return drawCalls_; }
  std::size_t trianglesLastFrame() const { return triangles_; }

 private:
  struct Item;
  bool initialise();
  void gather();
  void drawCamera(const Camera& camera, int width, int height);
  // World size of one pixel at a distance in front of the camera being drawn.
  float pixelSizeAt(float distance) const;
  // A pixel's size per unit of distance in the current view, and how orthographic it is (0..1).
  glm::vec2 pixelScale() const;
  enum class Pass { Opaque, SmoothEdges, Transparent };
  void drawItems(const glm::vec3& eye, std::uint32_t mask, Pass pass);
  // Whether any part of an item can show in the view being drawn: meshes wholly outside it are
  // not sent, which spares a software rasteriser their vertices.
  bool inView(const Item& item) const;
  void drawContactShadows();
  // Makes the material's shader variant current and sets the material's values on it; false when
  // the variant cannot be built.
  bool applyMaterial(const Material& material);
  // Makes a variant current (kinds below; a picture and a vignette add their flags), building it
  // the first time and giving it the camera's values once per camera; false when it cannot be
  // built.
  bool useProgram(int variant);
  // Builds the blur program the first time a view is blurred; false (logged once) when it cannot.
  bool buildBlur();
  // Blurs `source` (the view drawn at half the screen's size) and scales it up onto the screen.
  void blurToScreen(RenderTexture& source, float radius, int width, int height);

  Engine& engine_;
  bool initialised_ = false;
  bool failed_ = false;
  // Shader variants: unlit, matte, glossy, glossy sphere with a smooth outline, each with or
  // without a picture (kTextured) and a vignette (kVignette).
  static constexpr int kUnlit = 0, kMatte = 1, kGlossy = 2, kSphere = 3;
  static constexpr int kTextured = 4, kVignette = 8;
  static constexpr int kVariants = 16;
  std::unique_ptr<ShaderProgram> variants_[kVariants];
  // The camera each variant last had its values from.
  std::uint64_t variantCamera_[kVariants] = {};
  std::uint64_t camera_ = 0;
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 eye_{0.0f};
  ShaderProgram* lit_ = nullptr;
  std::unique_ptr<ShaderProgram> blur_;
  bool blurFailed_ = false;
  std::uint32_t fullscreenVao_ = 0;
  std::shared_ptr<Mesh> shadowQuad_;
  // The contact shadows' thrown and tight blobs, rebuilt each frame.
  Mesh shadowBlobs_[2];
  std::unique_ptr<RenderTexture> screenTarget_;
  std::unique_ptr<RenderTexture> blurTargets_[2];
  std::vector<Item> items_;
  std::vector<glm::vec4> shadowCasters_;
  glm::vec3 lightDirection_{0.0f, 1.0f, 0.0f};
  glm::vec3 lightColor_{1.0f};
  glm::mat4 projection_{1.0f};
  int targetHeight_ = 1;
  const Material* boundMaterial_ = nullptr;
  int drawCalls_ = 0;
  std::size_t triangles_ = 0;
};

}  // namespace baize
