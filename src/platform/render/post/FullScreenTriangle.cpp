// The full-screen triangle of the post passes.
#include "platform/render/post/FullScreenTriangle.hpp"

namespace pw::platform::render::post {

FullScreenTriangle::~FullScreenTriangle() {
  Release();
}

std::string_view FullScreenTriangle::VertexGlsl() {
  // Corners (0,0), (2,0), (0,2) in uv: the triangle's visible part is the [0,1] square.
  return R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

void FullScreenTriangle::Init() {
  if (_vertexArray == 0) glGenVertexArrays(1, &_vertexArray);
}

void FullScreenTriangle::Release() {
  if (_vertexArray != 0) glDeleteVertexArrays(1, &_vertexArray);
  _vertexArray = 0;
}

void FullScreenTriangle::DrawGenerated(int vertexCount) const {
  glBindVertexArray(_vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

}  // namespace pw::platform::render::post
