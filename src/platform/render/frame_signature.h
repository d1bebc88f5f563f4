// What a frame would draw: its pointers, counts and versions hashed, its numbers (matrices,
// colours, interface vertices) kept. A frame that matches the one on the screen would look the
// same, so the screen need not be drawn again. Numbers match within a hundred-thousandth of the
// size of the vector (or matrix column) they belong to, or of 1, so a spring creeping toward its rest, or
// a value flickering in its last bits, by amounts no pixel could show does not keep the screen
// busy; a creep that adds up past that is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <type_traits>
#include <vector>

namespace baize {

class Camera;
class Material;
class Mesh;
class Texture;

class FrameSignature {
 public:
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  void add(T value) { addBytes(&value, sizeof value); }
  void add(float value) { addNumbers({&value, 1}); }
  void add(const glm::vec2& v) { addNumbers({&v.x, 2}); }
  void add(const glm::vec3& v) { addNumbers({&v.x, 3}); }
  void add(const glm::vec4& v) { addNumbers({&v.x, 4}); }
  // Column by column: a view's turn and its shift are matched each at their own scale.
  void add(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) add(m[c]);
  }
  void addBytes(const void* data, std::size_t size);
  void addPointer(const void* p) { add(reinterpret_cast<std::uintptr_t>(p)); }
  // What a texture, a mesh, a material or a camera (with its blur) gives the picture.
  void addTexture(const Texture* texture);
  void addMesh(const Mesh* mesh);
  void addMaterial(const Material& material);
  void addCamera(const Camera& camera);

  // Whether a frame with this signature would look like one with `other`'s.
  bool matches(const FrameSignature& other) const;
  // Empties it for the next frame, keeping its room.
  void clear();

 private:
  void mix(std::uint64_t word);
  // One vector's or matrix's numbers, matched within a share of its largest.
  void addNumbers(std::span<const float> values);
  static constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ull;
  std::uint64_t hash_ = kSeed;
  std::vector<float> numbers_;
  std::vector<float> slack_;  // how far each number may move and still look the same
};

}  // namespace baize
