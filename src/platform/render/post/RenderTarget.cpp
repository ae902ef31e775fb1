// Allocating and binding the post-effects' render targets.
#include "platform/render/post/RenderTarget.hpp"

#include <algorithm>

namespace pw::platform::render::post {

// Resize creates the GL objects on first use, gives them new storage when the size, format or use
// of depth differs from what the members record, and remembers whether the framebuffer came out
// complete. Release returns the object to its empty state, from which Resize can build it again.
RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
  if (_color != 0) glDeleteTextures(1, &_color);
  if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _color = _depth = 0;
  // A size of 0 never matches a requested one, which is at least 1, so the next Resize always
  // rebuilds.
  _width = _height = 0;
  _internalFormat = 0;
  _complete = false;
}

bool RenderTarget::Resize(int width, int height, const ColorFormat& format, bool withDepth) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // A match returns the remembered result without touching any GL binding, so a failed combination
  // keeps returning false and is not tried again.
  if (width == _width && height == _height && format.internalFormat == _internalFormat &&
      withDepth == (_depth != 0)) {
    return _complete;
  }
  if (_framebuffer == 0) {
    glGenFramebuffers(1, &_framebuffer);
    glGenTextures(1, &_color);
  }
  glBindTexture(GL_TEXTURE_2D, _color);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), width, height, 0,
               format.format, format.type, nullptr);
  // The default minifying filter expects mipmaps; with only level 0 allocated, the texture would
  // be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
  if (withDepth) {
    if (_depth == 0) glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  } else if (_depth != 0) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &_depth);
    // The zero also records that the target has no depth, which the comparison at the top relies
    // on.
    _depth = 0;
  }
  _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Framebuffer 0 is left bound after a reallocation, so Bind must follow before drawing into the
  // target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _width = width;
  _height = height;
  _internalFormat = format.internalFormat;
  return _complete;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _width, _height);
}

}  // namespace pw::platform::render::post
