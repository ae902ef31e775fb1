// The scene pass's shaders. Valid for both "#version 330 core" and "#version 300 es".
#include "platform/render/gl/SceneShaders.hpp"

namespace pw::platform::render::gl {

// Lights each vertex and places it with its instance's matrix columns. Ambient follows the
// normal's height: n.y of 1 takes the sky colour, 0 an even mix, -1 the ground colour. The rim
// term scales a glow from 0.85 face on to 1.45 at the edge. Ground steepness is 0 down to n.y =
// 0.92 and reaches 1 at 0.67. The shadow position is not divided by w, so uLightViewProj has to be
// a projection that keeps w at 1, as an orthographic one does.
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
out vec3 vSun;
out vec3 vEmission;
out vec3 vWorld;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
#ifdef TERRAIN
uniform sampler2D uDetail;
uniform vec3 uDetailScale;
// x: how steep the ground is (0 flat, 1 a cliff); y: its wide patches, -0.5 to 0.5 (per
// vertex: they are tens of metres across, and the pixels are the dearer place).
out vec2 vGround;
#endif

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
  // The sun's share apart, so that a shadow can take it away per pixel.
  vLit = vec4(albedo.rgb * ambient, albedo.a);
  vSun = albedo.rgb * uSunColor * sun;
  // Glowing things glow a little more at their rims, so a sphere reads as a ball of light.
  vec3 toEye = normalize(uCameraPos - world.xyz);
  float rim = 1.0 - abs(dot(n, toEye));
  vEmission = aEmission.rgb * (0.85 + 0.6 * rim * rim);
  vUv = aUv;
  vWorld = world.xyz;
#ifdef SHADOWS
  // Looked up a little off the surface along its normal, so it does not shadow itself.
  vec4 s = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadow = s.xyz * 0.5 + 0.5;
#endif
#ifdef TERRAIN
  vGround.x = clamp((0.92 - n.y) * 4.0, 0.0, 1.0);
  vGround.y = textureLod(uDetail, world.xz * uDetailScale.y, 4.0).g - 0.5;
#endif
  gl_Position = uViewProj * world;
}
)";

// SHADOWS, TERRAIN, FAR_GROUND and WATER pick the variant; FAR_GROUND counts only with TERRAIN. A
// shadow darkens the sun's share alone: half lit at a darkness of 0.8 leaves 1 - 0.5 * 0.8 = 0.6.
// The drift may wrap at 20 because 20 times 0.8, 0.6, -0.65 and 1.1 gives the whole tiles 16, 12,
// -13 and 22; a changed speed must keep that, or the ripples jump. Repeated squaring raises the
// glint to the 64th power. Full fog still lets 30% of a glow through, and a uTextureAlpha of 0
// ignores the texture's alpha.
const char* const MESH_FRAGMENT = R"(
uniform sampler2D uTexture;
uniform float uTextureAlpha;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;

in vec2 vUv;
in vec4 vLit;
in vec3 vSun;
in vec3 vEmission;
in vec3 vWorld;
out vec4 fragColor;

#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
// How much of the sun's light a full shadow takes away.
uniform float uShadowDarkness;
in vec3 vShadow;

// 1 in the sun, down to 1 - uShadowDarkness in full shadow: one lookup, compared and filtered
// 2x2 by the driver (soft across a texel), fading out towards the map's rim so its edge
// never shows. No branch: a software renderer runs both sides of one anyway.
float SunLight() {
  vec2 edge = abs(vShadow.xy - 0.5) * 2.0;
  float inside = 1.0 - smoothstep(0.7, 1.0, max(edge.x, edge.y));
  float lit = texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
  return 1.0 - (1.0 - lit) * uShadowDarkness * inside;
}
#endif

#ifdef TERRAIN
uniform sampler2D uDetail;
// x: the fine layer's tiles a metre, y: the coarse layer's, z: 1 / the distance the fine
// layer fades out by.
uniform vec3 uDetailScale;
in vec2 vGround;
#endif

#ifdef WATER
uniform sampler2D uRipples;
// x: 1 / ripple size (m), y: drift (in tiles, wrapping at 20), z: choppiness.
uniform vec3 uWater;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
#endif

void main() {
  vec4 tex = texture(uTexture, vUv);
  float dist = distance(vWorld, uCameraPos);
  // Per pixel, so one huge quad (the sea) fogs right across.
  float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
  float sunLight = 1.0;
#ifdef SHADOWS
  sunLight = SunLight();
#endif
  vec3 color = (vLit.rgb + vSun * sunLight) * tex.rgb;
#if defined(TERRAIN) && defined(FAR_GROUND)
  // Past the fine grain's fade (every pixel of these chunks is): the wide patches alone,
  // as the grain's term comes to nothing there.
  color *= 1.0 + vGround.y * 0.45;
#elif defined(TERRAIN)
  // Tufts and stones a few metres across over patches of a hundred, streakier and harsher
  // on steep rock: the ground's grain shows speed and height when flying low.
  vec4 fine = texture(uDetail, vWorld.xz * uDetailScale.x);
  float closeness = 1.0 - clamp(dist * uDetailScale.z, 0.0, 1.0);
  float grain = mix(fine.r, fine.b, vGround.x) - 0.5;
  color *= 1.0 + grain * mix(0.55, 0.9, vGround.x) * closeness + vGround.y * 0.45;
#endif
#ifdef WATER
  // Two layers of ripples drifting apart tip the surface's normal.
  vec2 p = vWorld.xz * uWater.x;
  // (Speeds in tiles per tile of drift, so that the drift's wrap lands on whole tiles.)
  vec2 r1 = texture(uRipples, p + uWater.y * vec2(0.8, 0.6)).rg;
  vec2 r2 = texture(uRipples, p * 2.9 + uWater.y * vec2(-0.65, 1.1)).rg;
  vec2 slope = (r1 + r2 - 1.0) * uWater.z;
  vec3 n = normalize(vec3(slope.x, 1.0, slope.y));
  vec3 toEye = (uCameraPos - vWorld) / max(dist, 0.001);
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  float f = 1.0 - facing;
  float f2 = f * f;
  float fresnel = 0.03 + 0.97 * f2 * f2 * f;
  vec3 mirrored = reflect(-toEye, n);
  vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(clamp(mirrored.y, 0.0, 1.0)));
  color = mix(color, sky, fresnel);
  // The sun's glint, sharp and bright enough to bloom (and gone in a shadow).
  float g = max(dot(mirrored, uSunDir), 0.0);
  float g2 = g * g;
  float g8 = g2 * g2;
  g8 *= g8;
  float g64 = g8 * g8;
  g64 *= g64;
  g64 *= g64;
  color += uSunColor * (g64 * 6.0 * sunLight);
#endif
  color = mix(color, uFogColor, fog);
  // Glows shine further through the haze than lit surfaces do.
  color += vEmission * (1.0 - 0.7 * fog);
  fragColor = vec4(color, vLit.a * mix(1.0, tex.a, uTextureAlpha));
}
)";

// Places a caster with the same instance matrix and uLightViewProj that MESH_VERTEX uses for its
// lookup, so the stored and compared depths share one scale. Any change to how the mesh shader
// moves a vertex has to be repeated here, or shadows part from their objects. The offset along the
// normal belongs to the lookup alone and is not applied to the casters.
const char* const DEPTH_VERTEX = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
uniform mat4 uLightViewProj;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// The depth itself is written by the pipeline, so the colour is only a constant. No texture is
// read and nothing is discarded: a caster's shadow has the outline of its triangles, whatever its
// texture's alpha.
const char* const DEPTH_FRAGMENT = R"(
out vec4 fragColor;

void main() {
  fragColor = vec4(1.0);
}
)";

// Needs no vertex buffer: the three vertex numbers give (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole screen. uRight and uUp must be scaled to the view's half width and half
// height at uForward's length, since p = 1 is the screen's edge. The direction is left
// unnormalised so that it interpolates linearly. Depth comes out at the far plane, 1.0, so a
// strict less-than test against a cleared buffer would reject the sky.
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

// Colours a pixel from its view direction alone. The square root makes the zenith colour come in
// quickly: at a height of 0.25 the mix is already half. Below the horizon the haze is complete at
// d.y = -0.25. The sun's colour is divided by its largest channel, floored at 0.001 so a black sun
// does not divide by zero, leaving brightness to uSunGlow. Around the sun lie a wide halo (6th
// power) and a tight one (64th); the disc's edge runs from about 2.1 degrees off the centre to
// full at 1.4.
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

// There is no model matrix because DrawTrails already writes world positions, turned towards this
// frame's camera. The position is passed on so that fog is measured per pixel, which matters on
// long segments.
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

// The trail takes no sunlight or shadow: its colour is the texture times the vertex colour. Fog
// works twice, on colour and on alpha. At half fog the colour is half fog colour and the alpha is
// halved; at full fog the alpha is 0, so a distant trail vanishes instead of showing as a
// fog-coloured band against the sky. The alpha relies on the source-alpha blending that DrawTrails
// sets.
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
