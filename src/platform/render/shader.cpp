/*
 * Compiles and links GLSL programs and sets their uniforms by name. `compile` builds both stages,
 * links them and hands back an owning pointer, or null with `error` filled in. Uniforms go to
 * whichever program is current, so `use` must come before `set`; locations are looked up once per
 * name and then cached.
 */
#include "platform/render/shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace baize {

namespace {

// Desktop GL 3.3 core; the same bodies compile under "#version 300 es" on phones.
constexpr const char* kVersionLine = "#version 330 core\n";

GLuint compileStage(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // The version line goes in as a separate first string, since GLSL allows only comments and white
  // space before `#version`. Sources passed in must therefore not carry their own; defines may
  // lead them.
  const char* parts[] = {kVersionLine, source.data()};
  // Explicit lengths are needed because a string_view need not end in a null character.
  const GLint lengths[] = {static_cast<GLint>(std::char_traits<char>::length(kVersionLine)),
                           static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator and may be 0; at least one character is kept, so
  // `c_str()` below yields a valid, possibly empty, string.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::compile(std::string_view vertexSource, std::string_view fragmentSource,
                                                      std::string& error) {
  const GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return nullptr;
  const GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    // The vertex stage has already compiled and would leak if only the fragment stage failed.
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Detached, the stages are freed at once: a linked program needs neither, and the driver would
  // otherwise keep each one's compiled form as long as the program lives.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // Stages that compile separately can still fail to link, for example when a fragment input has
  // no matching vertex output.
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = std::string("link: ") + log.c_str();
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::location(const char* name) {
  auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  const int where = glGetUniformLocation(program_, name);
  // A name the linked program does not use gives -1, which is cached too. OpenGL ignores uniform
  // calls at -1, so callers may set the same names on every shader variant.
  locations_.emplace(name, where);
  return where;
}

void ShaderProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void ShaderProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
void ShaderProgram::set(const char* name, const glm::vec2& value) {
  glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::vec3& value) {
  glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::vec4& value) {
  glUniform4fv(location(name), 1, glm::value_ptr(value));
}
// GL_FALSE means no transposing: GLM already stores matrices by column, as OpenGL expects.
void ShaderProgram::set(const char* name, const glm::mat3& value) {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::set(const char* name, const glm::mat4& value) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace baize
