// Uploading meshes and pointing their instance attributes.
#include "platform/render/gl/GlMesh.hpp"

#include <utility>

#include "platform/render/gl/SceneShaders.hpp"

namespace pw::platform::render::gl {

namespace {

// Moves mesh data into GPU buffers and sets up a vertex array that can draw many copies at once.
// Upload() fixes the per-vertex attributes and switches the per-instance ones on, but only Bind()
// says where those read from, so it has to run before a draw. The object owns its three GL names:
// moving hands them on and Release() deletes them.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlMesh::~GlMesh() {
  Release();
}

GlMesh::GlMesh(GlMesh&& other) noexcept {
  *this = std::move(other);
}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
  if (this != &other) {
    // The names held so far are deleted first, as overwriting them would leak the buffers.
    Release();
    _vao = std::exchange(other._vao, 0);
    _vbo = std::exchange(other._vbo, 0);
    _ibo = std::exchange(other._ibo, 0);
    _indexCount = std::exchange(other._indexCount, 0);
    _doubleSided = other._doubleSided;
    _bounds = other._bounds;
  }
  return *this;
}

void GlMesh::Release() {
  if (_vao != 0) glDeleteVertexArrays(1, &_vao);
  if (_vbo != 0) glDeleteBuffers(1, &_vbo);
  if (_ibo != 0) glDeleteBuffers(1, &_ibo);
  // Zeroed so that a second Release() does nothing and a later Upload() generates new names.
  _vao = _vbo = _ibo = 0;
  _indexCount = 0;
}

void GlMesh::Upload(const MeshData& mesh) {
  if (_vao == 0) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so that must be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalized: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(offsetof(MeshVertex, color)));
  for (int i = 0; i < INSTANCE_ATTRIBUTE_COUNT; ++i) {
    auto location = static_cast<GLuint>(INSTANCE_ATTRIBUTE_FIRST + i);
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  _indexCount = static_cast<GLsizei>(mesh.indices.size());
  _doubleSided = mesh.doubleSided;
  _bounds = BoundsOf(mesh);
}

void GlMesh::Bind(GLuint instanceBuffer, std::size_t first) const {
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const std::size_t base = first * sizeof(InstanceData);
  for (int i = 0; i < INSTANCE_ATTRIBUTE_COUNT; ++i) {
    // Each pointer remembers the buffer bound at this call. An InstanceData is 96 bytes, so with
    // first = 2 the base is 192, and i = 4 reads at 192 + 64 = 256, the third copy's tint.
    glVertexAttribPointer(static_cast<GLuint>(INSTANCE_ATTRIBUTE_FIRST + i), 4, GL_FLOAT, GL_FALSE,
                          stride, Offset(base + static_cast<std::size_t>(i) * 4 * sizeof(float)));
  }
}

}  // namespace pw::platform::render::gl
