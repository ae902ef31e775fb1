// FullScreenTriangle: the one draw every post pass makes. A single triangle that covers
// the viewport, its corners made from gl_VertexID (no vertex buffer), with the uv of the
// viewport's [0, 1] square in `vUv`. Main thread only, with the window's context current.
#pragma once

#include <epoxy/gl.h>

#include <string_view>

namespace pw::platform::render::post {

class FullScreenTriangle {
 public:
  FullScreenTriangle() = default;
  ~FullScreenTriangle();
  FullScreenTriangle(const FullScreenTriangle&) = delete;
  FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

  /// The vertex body every post program uses (writes `out vec2 vUv`).
  static std::string_view VertexGlsl();

  /// Creates the empty vertex array a core context needs for a draw.
  void Init();
  void Release();
  /// Binds the vertex array and draws; the caller has bound the program and the target.
  void Draw() const { DrawGenerated(3); }
  /// Draws this many vertices as triangles whose corners the program's vertex stage makes
  /// from gl_VertexID (the scratch lines).
  void DrawGenerated(int vertexCount) const;

 private:
  GLuint _vertexArray = 0;
};

}  // namespace pw::platform::render::post
