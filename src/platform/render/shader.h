// A linked GLSL program with cached uniform locations, shared by the 3D renderer and the interface.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace baize {

class ShaderProgram {
 public:
  // Compiles and links a vertex and a fragment stage; null with `error` set on failure. The
  // sources carry no version line: one that desktop GL 3.3 and GL ES 3.0 both accept is added.
  static std::unique_ptr<ShaderProgram> compile(std::string_view vertexSource, std::string_view fragmentSource,
                                                std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Makes this the current program.
  void use() const;
  std::uint32_t glProgram() const { return program_; }

  // Uniform setters for the current program; a name the program lacks is ignored.
  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, const glm::vec2& value);
  void set(const char* name, const glm::vec3& value);
  void set(const char* name, const glm::vec4& value);
  void set(const char* name, const glm::mat3& value);
  void set(const char* name, const glm::mat4& value);

 private:
  explicit ShaderProgram(std::uint32_t program) : program_(program) {}
  int location(const char* name);
  std::uint32_t program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace baize
