// Compiling and linking GLSL programs.
#include "platform/render/gl/GlProgram.hpp"

#include <utility>
#include <vector>

#include "platform/render/gl/GlWindow.hpp"

namespace pw::platform::render::gl {

namespace {

// Builds a program from two shader bodies: each is compiled behind the context's header, the two
// are linked, and a compile or link failure comes back as one line holding the first line of the
// driver's log. Build() puts the new program in place only after linking, so a failed rebuild
// keeps the old one usable. The object owns its program and deletes it when replaced or destroyed.
std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0')) {
    text.pop_back();
  }
  if (std::size_t nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
  return text;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so the buffer reads as an empty string when the driver has no log.
  std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
  log = FirstLine(buffer.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (_id != 0) glDeleteProgram(_id);
}

// The source is left at 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : _id(std::exchange(other._id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (_id != 0) glDeleteProgram(_id);
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

core::Result<void> GlProgram::Build(std::string_view name, bool es, std::string_view vertexBody,
                                    std::string_view fragmentBody,
                                    std::initializer_list<const char*> attributes) {
  std::string header = GlslHeader(es);
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), log);
  if (vs == 0) return core::Fail("shader '" + std::string(name) + "': vertex stage: " + log);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), log);
  if (fs == 0) {
    // The vertex shader is not attached to a program yet, so nothing else would free it.
    glDeleteShader(vs);
    return core::Fail("shader '" + std::string(name) + "': fragment stage: " + log);
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  GLuint location = 0;
  // Bindings take effect at the next link, so they come first; {"position", "uv"} would give 0 and
  // 1.
  for (const char* attribute : attributes) glBindAttribLocation(program, location++, attribute);
  glLinkProgram(program);
  // Still attached, the shaders are only marked here and go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(buffer.size()), nullptr, buffer.data());
    glDeleteProgram(program);
    return core::Fail("shader '" + std::string(name) + "': link: " + FirstLine(buffer.data()));
  }
  if (_id != 0) glDeleteProgram(_id);
  _id = program;
  return core::Ok();
}

}  // namespace pw::platform::render::gl
