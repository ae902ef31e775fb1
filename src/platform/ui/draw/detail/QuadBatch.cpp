// QuadBatch: the vertex layout, the shared quad index buffer, and the draw runs.
#include "platform/ui/draw/detail/QuadBatch.hpp"

#include <cstddef>

#include "platform/core/Assert.hpp"

namespace pw::platform::ui::draw::detail {

namespace {
// Turns a frame's quads into a CPU vertex list split into runs, then draws each run with one
// indexed call. Begin empties the lists, Add appends four vertices and extends or starts a run,
// and Draw uploads the vertices and walks the runs in the order they were added. Init must come
// before any Draw that has quads. The index pattern is the same for every frame, so its buffer is
// rewritten only when it has to grow.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}
}  // namespace

QuadBatch::~QuadBatch() {
  if (_ebo != 0) glDeleteBuffers(1, &_ebo);
  if (_vbo != 0) glDeleteBuffers(1, &_vbo);
  if (_vao != 0) glDeleteVertexArrays(1, &_vao);
}

void QuadBatch::Init() {
  if (_vao != 0) return;
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ebo);
  // The vertex array records the attribute layout and the element buffer binding made while it is
  // bound, so Draw and GrowIndices need only bind it to get both back.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  constexpr auto STRIDE = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, STRIDE, Offset(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, STRIDE, Offset(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, STRIDE, Offset(offsetof(Vertex, lx)));
  glEnableVertexAttribArray(3);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, STRIDE, Offset(offsetof(Vertex, r)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, STRIDE, Offset(offsetof(Vertex, mode)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, STRIDE, Offset(offsetof(Vertex, fill)));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, STRIDE, Offset(offsetof(Vertex, shape)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  glBindVertexArray(0);
  GrowIndices(256);
}

void QuadBatch::GrowIndices(int quads) {
  if (quads <= _indexQuads) return;
  while (_indexQuads < quads) _indexQuads = _indexQuads > 0 ? _indexQuads * 2 : 256;
  // The capacity starts at 256 and doubles, so 600 quads give 1024. It never shrinks, and the
  // whole pattern is rebuilt.
  _indices.resize(static_cast<std::size_t>(_indexQuads) * 6);
  for (int q = 0; q < _indexQuads; ++q) {
    // Two triangles share the quad's diagonal: quad 1 gets indices 4, 5, 6 and 6, 7, 4.
    const auto base = static_cast<std::uint32_t>(q * 4);
    std::uint32_t* i = &_indices[static_cast<std::size_t>(q) * 6];
    i[0] = base;
    i[1] = base + 1;
    i[2] = base + 2;
    i[3] = base + 2;
    i[4] = base + 3;
    i[5] = base;
  }
  // Binding the vertex array also selects _ebo, which the upload below writes to.
  glBindVertexArray(_vao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)), _indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void QuadBatch::Begin() {
  _vertices.clear();
  _runs.clear();
}

void QuadBatch::Add(const Quad& quad) {
  const bool picture = quad.mode == QuadMode::Picture;
  // Only a different picture can end a run; other quads join the last one. Text, picture 7, box,
  // picture 7, picture 9 makes two runs: four quads with 7, then one with 9.
  if (_runs.empty() || (picture && _runs.back().picture != quad.picture)) {
    if (!_runs.empty() && _runs.back().picture == 0 && picture) {
      // A run that has drawn no picture yet can take this one.
      _runs.back().picture = quad.picture;
    } else {
      // QuadCount() does not include this quad yet, so it is the index of the run's first quad.
      _runs.push_back(Run{QuadCount(), 0, picture ? quad.picture : 0});
    }
  }
  ++_runs.back().quads;

  const math::Vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const math::Vec2 uv[4] = {quad.uv0, {quad.uv1.x, quad.uv0.y}, quad.uv1, {quad.uv0.x, quad.uv1.y}};
  for (int k = 0; k < 4; ++k) {
    Vertex v{};
    v.x = quad.corners[static_cast<std::size_t>(k)].x;
    v.y = quad.corners[static_cast<std::size_t>(k)].y;
    v.u = uv[k].x;
    v.v = uv[k].y;
    v.lx = local[k].x;
    v.ly = local[k].y;
    v.r = quad.color[0];
    v.g = quad.color[1];
    v.b = quad.color[2];
    v.a = quad.color[3];
    v.mode = static_cast<float>(quad.mode);
    for (int c = 0; c < 4; ++c) {
      v.fill[c] = quad.fill[c];
      v.shape[c] = quad.shape[c];
    }
    _vertices.push_back(v);
  }
}

int QuadBatch::Draw(GLenum pictureUnit) {
  // An empty frame returns before the assert, so it needs no Init.
  if (_vertices.empty()) return 0;
  PW_ASSERT(_vao != 0, "QuadBatch::Draw before Init: call Init once, with the GL context current");
  // Must come before the bind below, because growing leaves no vertex array bound.
  GrowIndices(QuadCount());
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const std::size_t bytes = _vertices.size() * sizeof(Vertex);
  // Doubling leaves room for later frames: 25600 bytes needed reserves 51200, which is kept until
  // a frame needs more.
  if (bytes > _vboBytes) {
    _vboBytes = bytes * 2;
  }
  // A fresh store each frame lets the driver keep drawing last frame's while this one
  // is written.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
  int calls = 0;
  for (const Run& run : _runs) {
    PW_ASSERT(run.firstQuad >= 0 && run.quads > 0 && run.firstQuad + run.quads <= QuadCount(),
              "a QuadBatch run outside the frame's quads: only Add may start or grow a run");
    if (run.picture != 0) {
      glActiveTexture(pictureUnit);
      glBindTexture(GL_TEXTURE_2D, run.picture);
    }
    // The offset is in bytes: a run starting at quad 4 begins at 4 * 6 * 4 = 96.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                   Offset(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

}  // namespace pw::platform::ui::draw::detail
