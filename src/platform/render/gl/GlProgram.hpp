// A linked GLSL program built from a vertex and a fragment body: the context's header
// (GlslHeader) goes in front of each, so one body serves OpenGL 3.3 core and ES 3.0.
// Bodies use `in`/`out`, `texture()`, and write `out vec4 fragColor`. Main thread only,
// with the window's context current.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "platform/core/Result.hpp"

namespace pw::platform::render::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  /// Compiles and links; the error line names the program, the stage and the driver's
  /// first message. Vertex attributes are bound by name to locations 0, 1, 2, ... in the
  /// order of `attributes`, before linking.
  core::Result<void> Build(std::string_view name, bool es, std::string_view vertexBody,
                           std::string_view fragmentBody,
                           std::initializer_list<const char*> attributes);

  GLuint Id() const { return _id; }
  bool IsValid() const { return _id != 0; }
  void Use() const { glUseProgram(_id); }
  /// -1 when the program has no such uniform (the driver drops unused ones).
  GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

 private:
  GLuint _id = 0;
};

}  // namespace pw::platform::render::gl
