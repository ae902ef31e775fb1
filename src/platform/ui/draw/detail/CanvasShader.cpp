// CanvasShader: the GLSL bodies, valid for both GLSL 3.30 core and GLSL ES 3.00.
#include "platform/ui/draw/detail/CanvasShader.hpp"

namespace pw::platform::ui::draw::detail {

// Holds the two halves of one GLSL program, which must agree: the vertex outputs and fragment
// inputs share names, types and flat qualifiers, or linking fails. The vertex stage maps pixels to
// clip space, so with uScreen.x at 1920 an aPos.x of 960 becomes 0. The fragment stage picks a
// coverage formula by testing the float mode against half steps, then multiplies it by the fill's
// share and the colour's alpha. The colour it writes is already multiplied by alpha, so blending
// needs a source factor of one. Neither body has a #version line; it has to be put in front.
const std::string_view CANVAS_VERTEX_BODY = R"(
uniform vec2 uScreen;
in vec2 aPos;
in vec2 aUv;
in vec2 aLocal;
in vec4 aColor;
in float aMode;
in vec4 aFill;
in vec4 aShape;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out float vMode;
flat out vec4 vFill;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vMode = aMode;
  vFill = aFill;
  vShape = aShape;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage comes from a signed distance d in pixels (negative inside) as 0.5 - d, so an
// edge is one pixel wide at any size. Modes: 0 box, 1 soft box, 2 key cap, 3 atlas
// distance, 4 text coverage, 5 picture.
const std::string_view CANVAS_FRAGMENT_BODY = R"(
uniform sampler2D uSprites;
uniform sampler2D uText;
uniform sampler2D uPicture;
uniform float uSpread;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in float vMode;
flat in vec4 vFill;
flat in vec4 vShape;
out vec4 fragColor;

const float PI = 3.14159265;
const float TAU = 6.28318531;

float BoxDistance(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + vec2(radius);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
}

float Cover(float d) {
  return clamp(0.5 - d, 0.0, 1.0);
}

// How much of this pixel the Image's fill keeps: a strip from the left or the right, or
// a sweep round the centre from the bottom, right, top or left.
float FillCoverage() {
  if (vFill.x < 0.5) return 1.0;
  vec2 localPerPixel = fwidth(vLocal);
  float amount = vFill.y;
  if (vFill.x < 1.5) {
    float u = vFill.z < 0.5 ? vLocal.x : 1.0 - vLocal.x;
    return clamp((amount - u) / max(localPerPixel.x, 1e-6) + 0.5, 0.0, 1.0);
  }
  if (amount >= 1.0) return 1.0;
  vec2 p = vLocal - 0.5;
  float start = (vFill.z - 1.0) * 0.5 * PI;
  float theta = atan(p.y, p.x);
  float sweep = mod(vFill.w > 0.5 ? start - theta : theta - start, TAU);
  float r = length(p) / max(length(localPerPixel), 1e-6);
  return clamp((amount * TAU - sweep) * r + 0.5, 0.0, 1.0) * clamp(sweep * r + 0.5, 0.0, 1.0);
}

void main() {
  vec2 size = vShape.xy;
  vec2 p = (vLocal - 0.5) * size;
  vec2 halfSize = 0.5 * size;
  vec4 color = vColor;
  float coverage = 1.0;
  if (vMode < 0.5) {
    coverage = Cover(BoxDistance(p, halfSize, vShape.z));
  } else if (vMode < 1.5) {
    float blur = vShape.w;
    float d = BoxDistance(p, halfSize - vec2(blur), vShape.z);
    coverage = 1.0 - smoothstep(-blur, blur, d);
  } else if (vMode < 2.5) {
    float stroke = vShape.w;
    float d = BoxDistance(p, halfSize, vShape.z);
    float outline = Cover(d) * clamp(0.5 + d + stroke, 0.0, 1.0);
    // The face sits higher than the outline's centre, as a key's top does.
    vec2 faceHalf = halfSize - vec2(2.0 * stroke, 2.5 * stroke);
    float face = Cover(BoxDistance(p - vec2(0.0, 0.5 * stroke), faceHalf,
                                   max(vShape.z - 2.0 * stroke, 0.0)));
    coverage = max(outline, 0.35 * face);
  } else if (vMode < 3.5) {
    float d = (0.5 - textureLod(uSprites, vUv, 0.0).r) * 2.0 * uSpread;
    float texelsPerPixel = length(vec2(dFdx(d), dFdy(d)));
    coverage = clamp(0.5 - d / max(texelsPerPixel, 1e-3), 0.0, 1.0);
  } else if (vMode < 4.5) {
    coverage = textureLod(uText, vUv, 0.0).r;
  } else {
    color *= textureLod(uPicture, vUv, 0.0);
  }
  float alpha = color.a * coverage * FillCoverage();
  fragColor = vec4(color.rgb * alpha, alpha);
}
)";

}  // namespace pw::platform::ui::draw::detail
