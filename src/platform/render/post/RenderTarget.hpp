// RenderTarget: a framebuffer with one colour texture (linear filtering, clamped at the
// edges) and an optional 24-bit depth renderbuffer, drawn into by one pass and sampled by
// the next. Storage is only reallocated when the size or the format changes, so a steady
// frame creates no GL objects. Main thread only, with the window's context current.
#pragma once

#include <epoxy/gl.h>

namespace pw::platform::render::post {

/// How a target's colour is stored.
struct ColorFormat {
  GLenum internalFormat = GL_RGBA16F;
  GLenum format = GL_RGBA;
  GLenum type = GL_HALF_FLOAT;
  /// For the log.
  const char* name = "RGBA16F";
  /// The largest stored value of a colour channel of a normalized format (1023 for 10
  /// bits); 0 for a float format, which keeps values above 1.
  int steps = 0;

  bool IsFloat() const { return steps == 0; }
};

inline constexpr ColorFormat FORMAT_RGBA16F{GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, "RGBA16F", 0};
inline constexpr ColorFormat FORMAT_RGB10_A2{GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV,
                                             "RGB10_A2", 1023};
inline constexpr ColorFormat FORMAT_RGBA8{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "RGBA8", 255};

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes the target this size (at least 1x1) and format; false when the driver cannot
  /// draw into that format (the framebuffer is incomplete). Cheap when nothing changed.
  bool Resize(int width, int height, const ColorFormat& format, bool withDepth);
  /// Deletes the GL objects (also done by the destructor, with the context current).
  void Release();

  /// Binds the framebuffer for drawing and sets the viewport to the whole target.
  void Bind() const;
  GLuint Framebuffer() const { return _framebuffer; }
  GLuint Texture() const { return _color; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsComplete() const { return _complete; }

 private:
  GLuint _framebuffer = 0;
  GLuint _color = 0;
  GLuint _depth = 0;
  int _width = 0;
  int _height = 0;
  GLenum _internalFormat = 0;
  bool _complete = false;
};

}  // namespace pw::platform::render::post
