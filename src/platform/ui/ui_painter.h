// Draws a canvas's triangles with OpenGL: one program, one vertex buffer, a draw per batch.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace baize {

class ShaderProgram;
class Texture;
class UiMesh;

class UiPainter {
 public:
  // Null with `error` set when the program does not build; needs a current GL context.
  static std::unique_ptr<UiPainter> create(std::string& error);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws `mesh` for a canvas of `canvasSize` units at `scale` pixels per unit, on a screen of
  // `screenWidth` x `screenHeight` pixels, over what is already drawn.
  void draw(const UiMesh& mesh, glm::vec2 canvasSize, float scale, int screenWidth, int screenHeight);

 private:
  UiPainter() = default;
  std::unique_ptr<ShaderProgram> program_;
  std::unique_ptr<ShaderProgram> plain_;
  std::unique_ptr<ShaderProgram> fade_;
  std::uint32_t sampler_ = 0;
  std::uint32_t vao_ = 0;
  std::uint32_t vbo_ = 0;
  std::uint32_t ebo_ = 0;
};

}  // namespace baize
