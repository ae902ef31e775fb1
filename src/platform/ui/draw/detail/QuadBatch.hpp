// The canvas's quads for one frame, gathered on the CPU and drawn from one dynamic
// vertex buffer with as few draw calls as the pictures allow: the sprite atlas and the
// text atlas are bound once, so only a change of picture texture (an Image showing one
// of the game's textures) starts a new call. Buffers and the CPU list keep their size
// from frame to frame: nothing is allocated once the UI has been seen. Main thread, GL
// context current.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Types.hpp"

namespace pw::platform::ui::draw::detail {

/// What the fragment shader draws for a quad (its values match the shader's).
enum class QuadMode : std::uint8_t {
  /// A rectangle, its corners rounded by shape.z pixels.
  Box = 0,
  /// A rounded rectangle blurred by shape.w pixels inside its edge.
  SoftBox = 1,
  /// A key cap: outline shape.w pixels thick, corner radius shape.z, and a faint face.
  KeyCap = 2,
  /// A signed-distance sprite of the sprite atlas.
  Distance = 3,
  /// Coverage from the text atlas.
  Text = 4,
  /// Colour from the picture texture.
  Picture = 5,
};

struct Quad {
  /// Screen pixels from the lower left: bottom-left, bottom-right, top-right, top-left.
  std::array<math::Vec2, 4> corners{};
  /// Texture coordinates at the bottom-left and top-right corners.
  math::Vec2 uv0{0.0f, 0.0f};
  math::Vec2 uv1{1.0f, 1.0f};
  /// Straight (not premultiplied) RGBA, 0..255.
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};
  QuadMode mode = QuadMode::Box;
  /// Image fill: method (0 none, 1 horizontal, 2 radial), amount 0..1, origin, clockwise.
  math::Vec4 fill{0.0f, 1.0f, 0.0f, 1.0f};
  /// The quad's own size in pixels (x, y) and two shape values (see QuadMode).
  math::Vec4 shape{0.0f, 0.0f, 0.0f, 0.0f};
  /// The picture texture for QuadMode::Picture.
  GLuint picture = 0;
};

class QuadBatch {
 public:
  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Makes the vertex array and buffers; the attributes are bound to locations 0..6 in
  /// the order of ATTRIBUTES.
  void Init();
  static constexpr std::array<const char*, 7> ATTRIBUTES{"aPos",  "aUv",   "aLocal", "aColor",
                                                         "aMode", "aFill", "aShape"};

  void Begin();
  void Add(const Quad& quad);
  int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }
  /// Uploads the frame's quads and draws them with the bound program, binding each
  /// run's picture texture to `pictureUnit`. Returns the number of draw calls.
  int Draw(GLenum pictureUnit);

 private:
  struct Vertex {
    float x, y;
    float u, v;
    float lx, ly;
    std::uint8_t r, g, b, a;
    float mode;
    float fill[4];
    float shape[4];
  };
  struct Run {
    int firstQuad = 0;
    int quads = 0;
    GLuint picture = 0;
  };
  void GrowIndices(int quads);

  std::vector<Vertex> _vertices;
  std::vector<Run> _runs;
  std::vector<std::uint32_t> _indices;
  GLuint _vao = 0;
  GLuint _vbo = 0;
  GLuint _ebo = 0;
  std::size_t _vboBytes = 0;
  int _indexQuads = 0;
};

}  // namespace pw::platform::ui::draw::detail
