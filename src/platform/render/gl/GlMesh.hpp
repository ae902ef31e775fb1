// A mesh on the GPU: its vertex array, vertex and index buffers, ready to be drawn
// instanced. The per-instance attributes (model matrix, tint, emission) are read from a
// buffer of InstanceData that the caller points them at before each draw. Main thread,
// with the context current.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/MeshData.hpp"

namespace pw::platform::render::gl {

/// One drawn copy of a mesh, as the instance attributes read it.
struct InstanceData {
  /// Column-major, the object's local frame to the world.
  float model[16];
  /// The material's colour (linear RGBA).
  float tint[4];
  /// The material's emission times its strength (linear RGB, HDR); w unused.
  float emission[4];
};

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  GlMesh(GlMesh&& other) noexcept;
  GlMesh& operator=(GlMesh&& other) noexcept;

  /// Replaces what the buffers hold with this mesh.
  void Upload(const MeshData& mesh);
  void Release();

  /// Binds the vertex array with its instance attributes reading `buffer` from instance
  /// number `first` on.
  void Bind(GLuint instanceBuffer, std::size_t first) const;

  bool IsValid() const { return _vao != 0; }
  GLsizei IndexCount() const { return _indexCount; }
  bool DoubleSided() const { return _doubleSided; }
  const MeshBounds& Bounds() const { return _bounds; }

 private:
  GLuint _vao = 0;
  GLuint _vbo = 0;
  GLuint _ibo = 0;
  GLsizei _indexCount = 0;
  bool _doubleSided = false;
  MeshBounds _bounds;
};

}  // namespace pw::platform::render::gl
