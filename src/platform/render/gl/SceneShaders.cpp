// The scene pass's shaders. Valid for both "#version 330 core" and "#version 300 es".
#include "platform/render/gl/SceneShaders.hpp"

namespace pw::platform::render::gl {

const char* const MESH_VERTEX = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec4 aTint;
in vec4 aEmission;

uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

out vec2 vUv;
out vec4 vLit;
out vec3 vEmission;
out vec3 vWorld;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals correctly under non-uniform scale (it is the
  // inverse transpose times the determinant, and the length is normalised away).
  vec3 m0 = aModel0.xyz;
  vec3 m1 = aModel1.xyz;
  vec3 m2 = aModel2.xyz;
  vec3 n = cross(m1, m2) * aNormal.x + cross(m2, m0) * aNormal.y + cross(m0, m1) * aNormal.z;
  n = normalize(n);
  float sun = max(dot(n, uSunDir), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec4 albedo = aColor * aTint;
  vLit = vec4(albedo.rgb * (uSunColor * sun + ambient), albedo.a);
  // Glowing things glow a little more at their rims, so a sphere reads as a ball of light.
  vec3 toEye = normalize(uCameraPos - world.xyz);
  float rim = 1.0 - abs(dot(n, toEye));
  vEmission = aEmission.rgb * (0.85 + 0.6 * rim * rim);
  vUv = aUv;
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

const char* const MESH_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform float uTextureAlpha;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;

in vec2 vUv;
in vec4 vLit;
in vec3 vEmission;
in vec3 vWorld;
out vec4 fragColor;

void main() {
  vec4 tex = texture(uTexture, vUv);
  // Per pixel, so one huge quad (the sea) fogs right across.
  float fog = clamp((distance(vWorld, uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0);
  vec3 color = mix(vLit.rgb * tex.rgb, uFogColor, fog);
  // Glows shine further through the haze than lit surfaces do.
  color += vEmission * (1.0 - 0.7 * fog);
  fragColor = vec4(color, vLit.a * mix(1.0, tex.a, uTextureAlpha));
}
)";

const char* const SKY_VERTEX = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vDir;

void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDir = uForward + uRight * p.x + uUp * p.y;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunGlow;
in vec3 vDir;
out vec4 fragColor;

void main() {
  vec3 d = normalize(vDir);
  float up = clamp(d.y, 0.0, 1.0);
  // Powers by multiplication: the sky covers much of the screen, and a software
  // renderer pays dearly for pow() per pixel. sqrt(up) is the horizon-to-zenith curve.
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));
  // Below the horizon a little darker haze (mostly hidden by the ground).
  sky = mix(sky, uHorizon * 0.85, clamp(-d.y * 4.0, 0.0, 1.0));
  float s = max(dot(d, uSunDir), 0.0);
  vec3 sunTint = uSunColor / max(max(uSunColor.r, uSunColor.g), max(uSunColor.b, 0.001));
  float s2 = s * s;
  float s8 = s2 * s2;
  s8 *= s8;
  float s64 = s8 * s8;
  s64 *= s64;
  s64 *= s64;
  sky += sunTint * uSunGlow * (0.18 * s2 * s2 * s2 + 0.5 * s64);
  // The disc itself is far above 1, so it blooms.
  sky += sunTint * uSunGlow * 12.0 * smoothstep(0.9993, 0.9997, s);
  fragColor = vec4(sky, 1.0);
}
)";

const char* const TRAIL_VERTEX = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;

void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const TRAIL_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;

void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float fog = clamp((distance(vWorld, uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a * (1.0 - fog));
}
)";

}  // namespace pw::platform::render::gl
