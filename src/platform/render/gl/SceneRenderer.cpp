// The scene pass: set-up, the frame's view and light, gathering renderers into batches,
// and drawing them.
#include "platform/render/gl/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Assert.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/WaterSurface.hpp"
#include "platform/render/gl/PassProbe.hpp"
#include "platform/render/gl/SceneShaders.hpp"
#include "platform/render/gl/detail/FrameLight.hpp"

namespace pw::platform::render::gl {

namespace {

/// How finely and how far the ground is drawn at each quality level.
struct Detail {
  // Draw copies this and lodDistance unchanged into the frame's light for the ground. The number
  // falls from 2 at the fastest level to 0 at the better ones, so lower means finer.
  int baseLod;
  float lodDistance;
  // An upper limit in metres, for meshes as well as the ground. Draw shortens it further when the
  // far clip or the end of the fog is nearer.
  float drawDistance;
};
// Indexed directly by _quality, so the rows must stay in the order of the quality levels. That
// order is not from worst to best: low and high come after fantastic. A level added without a row
// here would get zeros, and so a draw distance of 0.
constexpr Detail DETAIL[QualitySettings::LEVEL_COUNT] = {
    {2, 300, 900},   // fastest
    {1, 300, 1100},  // fast
    {1, 350, 1300},  // simple
    {0, 350, 1600},  // good
    {0, 450, 2000},  // beautiful
    {0, 600, 2400},  // fantastic
    {1, 300, 1300},  // low
    {0, 450, 2200},  // high
};

// Drops the fourth component. For the horizon and the fog colour Draw looks at it first, because
// there it tells whether the colour is set.
math::Vec3 Rgb(const math::Vec4& c) {
  return {c.x, c.y, c.z};
}

/// Texture units: the material's texture, the shadow map, the ground's detail or the
/// sea's ripples.
constexpr GLint TEXTURE_UNIT = 0;
constexpr GLint SHADOW_UNIT = 1;
// Shared by two samplers, uDetail and uRipples. DrawBatches binds the ground's texture here and
// DrawSeas then replaces it with the ripples, so a new pass using this unit must bind its own.
constexpr GLint DETAIL_UNIT = 2;

/// Metres the sun's view reaches towards the sun and away from it from the square's middle.
constexpr float SHADOW_DEPTH = 400;
/// How much of the sun's light a full shadow takes away (the sky's light stays).
constexpr float SHADOW_DARKNESS = 0.85f;

/// The ground's detail: metres a tile of the fine and of the coarse layer (not multiples
/// of each other, so their repeats do not line up), and the distance the fine one is gone by.
constexpr float DETAIL_FINE_TILE = 7;
constexpr float DETAIL_COARSE_TILE = 97;
constexpr float DETAIL_FADE = 260;

/// The ripples' drift is kept below this many tiles (the layers' speeds are whole
/// multiples of its inverse, so the wrap does not show).
constexpr float RIPPLE_WRAP = 20;

}  // namespace

// Climbs the parents recursively at every call and keeps no result. Scale applies first, then
// rotation, then translation, and the parent's matrix goes on the left: a child at x = 2 under an
// unrotated parent at x = 10 with scale 3 lands at 10 + 3 * 2 = 16.
math::Mat4 WorldMatrix(const core::Transform& t) {
  math::Mat4 local = glm::translate(math::Mat4(1), t.LocalPosition()) *
                     glm::mat4_cast(t.LocalRotation()) * glm::scale(math::Mat4(1), t.LocalScale());
  return t.Parent() != nullptr ? WorldMatrix(*t.Parent()) * local : local;
}

// Gives the axis-aligned box round the transformed box without visiting its eight corners. The
// matrix must be affine, as its bottom row is not read. The outputs are written before lo and hi
// are read, so they must not be the same variables as the inputs.
void TransformBounds(const math::Mat4& m, const math::Vec3& lo, const math::Vec3& hi,
                     math::Vec3& outLo, math::Vec3& outHi) {
  // Each axis of the matrix stretches the box by its extent along that axis.
  outLo = outHi = math::Vec3(m[3]);
  for (int axis = 0; axis < 3; ++axis) {
    for (int row = 0; row < 3; ++row) {
      // A negative entry swaps the ends, hence the min and max below. With an entry of -2 and a
      // box from 1 to 3, a is -2 and b is -6, so the low side gains -6 and the high side -2.
      float a = m[axis][row] * lo[axis];
      float b = m[axis][row] * hi[axis];
      outLo[row] += std::min(a, b);
      outHi[row] += std::max(a, b);
    }
  }
}

// The lengths copied are those of the destination arrays, so these may not grow beyond the 16
// floats of the matrix and the 4 of each colour. The matrix goes in column after column, as glm
// stores it.
void Store(InstanceData& out, const math::Mat4& model, const math::Vec4& tint,
           const math::Vec4& emission) {
  std::memcpy(out.model, glm::value_ptr(model), sizeof(out.model));
  std::memcpy(out.tint, glm::value_ptr(tint), sizeof(out.tint));
  std::memcpy(out.emission, glm::value_ptr(emission), sizeof(out.emission));
}

// Makes no GL objects; Init does that. The quality level is read once here, and a later change
// reaches the renderer through SetQuality.
SceneRenderer::SceneRenderer() : _quality(QualitySettings::QualityLevel()) {}

SceneRenderer::~SceneRenderer() {
  // Comes before the early return and before any member goes away: the worker writes _madeImages
  // through this, and destroying a thread that is still joinable ends the program.
  if (_textureMaker.joinable()) _textureMaker.join();
  if (!_ready) return;
  for (const Texture& t : _textures) {
    // Later entries may carry the white texture's id, so that id is deleted for the first entry
    // alone. With ids 5, 8, 5 the calls delete 5 and 8, and the last entry is skipped.
    if (t.id != 0 && (&t == &_textures.front() || t.id != _textures.front().id))
      glDeleteTextures(1, &t.id);
  }
  if (_shadowMap != 0) glDeleteTextures(1, &_shadowMap);
  if (_shadowFbo != 0) glDeleteFramebuffers(1, &_shadowFbo);
  GLuint buffers[] = {_instanceBuffer, _trailBuffer};
  glDeleteBuffers(2, buffers);
  GLuint arrays[] = {_emptyVao, _trailVao};
  glDeleteVertexArrays(2, arrays);
}

// Needs the GL context current. It stops at the first program or mesh that fails and returns that
// error with _ready still false, so Draw then does nothing. An unusable shadow target is no error:
// the scene is drawn without shadows.
core::Result<void> SceneRenderer::Init(bool es) {
  // The order is a contract with UseMeshProgram, which adds 1 to a variant to get its shadowed
  // form. Plain and shadowed therefore sit in pairs (0 and 1, 2 and 3, 4 and 5), and the far
  // ground comes last because it has no shadowed partner. NAMES follows the same order.
  static const char* const DEFINES[VARIANTS] = {"",
                                                "#define SHADOWS\n",
                                                "#define TERRAIN\n",
                                                "#define TERRAIN\n#define SHADOWS\n",
                                                "#define WATER\n",
                                                "#define WATER\n#define SHADOWS\n",
                                                "#define TERRAIN\n#define FAR_GROUND\n"};
  static const char* const NAMES[VARIANTS] = {
      "scene mesh", "scene mesh (shadowed)", "scene ground",    "scene ground (shadowed)",
      "scene sea",  "scene sea (shadowed)",  "scene far ground"};
  core::Result<void> built = core::Ok();
  for (int v = 0; v < VARIANTS && built.ok(); ++v) {
    built = _meshPrograms[v].Build(NAMES[v], es, std::string(DEFINES[v]) + MESH_VERTEX,
                                   std::string(DEFINES[v]) + MESH_FRAGMENT,
                                   {"aPosition", "aNormal", "aUv", "aColor", "aModel0", "aModel1",
                                    "aModel2", "aModel3", "aTint", "aEmission"});
  }
  if (built.ok()) {
    built = _depthProgram.Build(
        "scene shadow map", es, DEPTH_VERTEX, DEPTH_FRAGMENT,
        {"aPosition", "aNormal", "aUv", "aColor", "aModel0", "aModel1", "aModel2", "aModel3"});
  }
  if (built.ok()) built = _skyProgram.Build("scene sky", es, SKY_VERTEX, SKY_FRAGMENT, {});
  if (built.ok()) {
    built = _trailProgram.Build("scene trail", es, TRAIL_VERTEX, TRAIL_FRAGMENT,
                                {"aPosition", "aUv", "aColor"});
  }
  if (!built.ok()) return built;
  // A sampler's unit is stored in the program object and glUniform1i acts on the program in use.
  // Setting them once here is enough, and the drawing code only has to bind textures to the right
  // units.
  for (const GlProgram& p : _meshPrograms) {
    p.Use();
    glUniform1i(p.Uniform("uTexture"), TEXTURE_UNIT);
    glUniform1i(p.Uniform("uShadowMap"), SHADOW_UNIT);
    glUniform1i(p.Uniform("uDetail"), DETAIL_UNIT);
    glUniform1i(p.Uniform("uRipples"), DETAIL_UNIT);
  }
  _trailProgram.Use();
  glUniform1i(_trailProgram.Uniform("uTexture"), TEXTURE_UNIT);
  glUseProgram(0);

  // The shadow map: depth compared in the lookup, filtered 2x2 by the driver.
  glGenTextures(1, &_shadowMap);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  // The caller may have its own framebuffer bound, so the binding is remembered and put back
  // rather than reset to 0.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
  const GLenum none = GL_NONE;
  // The target has no colour attachment, and desktop GL 3.3 calls such a framebuffer incomplete
  // while a draw or read buffer still names one. ES 3.0 has glDrawBuffers but not the singular
  // glDrawBuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    core::Log::Warning("the shadow map's depth target is not usable here; no shadows are drawn");
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowMap);
    // Zero is what the rest of the class tests: Draw turns shadows off when _shadowFbo is 0, and
    // the destructor skips both deletes.
    _shadowFbo = _shadowMap = 0;
  }

  // _meshes and _meshNames run in parallel: the position of a name is the mesh's index everywhere
  // else, in MeshIndex, the sort keys and the batches. Both must be filled together.
  _meshes.clear();
  _meshNames.clear();
  const MeshLibrary& library = MeshLibrary::Instance();
  for (const std::string& name : library.Names()) {
    _meshNames.push_back(name);
    _meshes.emplace_back();
    if (name == MeshLibrary::TERRAIN) {
      // The ground keeps an empty slot so that the indices after it still match the names. Gather
      // compares against this index to send ground renderers down their own path.
      _terrainIndex = static_cast<int>(_meshes.size()) - 1;
      continue;
    }
    MeshData data = library.Build(name);
    if (data.indices.empty())
      return core::Fail("mesh \"" + std::string(name) + "\" is built empty");
    _meshes.back().Upload(data);
  }

  // Texture 0 is plain white: a material without a texture, or one that failed to load.
  Texture white;
  glGenTextures(1, &white.id);
  glBindTexture(GL_TEXTURE_2D, white.id);
  const std::uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The texture has a single level. GL's default minifying filter expects mipmaps, and without
  // them the texture would be incomplete and would not read as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  _textures.clear();
  // Must stay the first entry: the destructor and DrawSeas take the front of the list to be the
  // white texture.
  _textures.push_back(white);

  // For the sky, whose triangle has no vertex attributes: a core context still refuses to draw
  // without a vertex array bound.
  glGenVertexArrays(1, &_emptyVao);
  glGenBuffers(1, &_instanceBuffer);
  glGenVertexArrays(1, &_trailVao);
  glGenBuffers(1, &_trailBuffer);
  glBindVertexArray(_trailVao);
  glBindBuffer(GL_ARRAY_BUFFER, _trailBuffer);
  // A trail vertex is nine floats, 36 bytes: position (3) at byte 0, texture coordinates (2) at
  // byte 12 and colour (4) at byte 20. Whatever fills _trailBuffer must use this layout, and
  // locations 0 to 2 follow the order of the trail program's attribute list.
  constexpr auto stride = static_cast<GLsizei>(9 * sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // ES 3.0 has no multi-draw calls, so this is set for desktop GL alone.
  _multiDraw = !es;
  // Set once the GL objects exist; Draw and the destructor rely on it before they touch any of
  // them.
  _ready = true;

  // The generated textures' pixels on a worker while the first scene loads (the noise of
  // the ground's detail alone is tens of milliseconds); the worker has its own copy of the
  // list, and files are read at their first use as before.
  std::vector<TextureDesc> generated;
  for (const TextureDesc& desc : Textures::All()) {
    if (desc.file.empty()) generated.push_back(desc);
  }
  // Assigning to a thread that is still joinable would end the program, so a second Init starts no
  // new worker while the first has not been joined.
  if (!generated.empty() && !_textureMaker.joinable()) {
    // No lock guards _madeImages. The worker fills its own vector and hands it over as its last
    // step, and other code may read the member only after joining. As the worker holds this, the
    // renderer must stay where it is until then.
    _textureMaker = std::thread([this, generated = std::move(generated)] {
      std::vector<std::pair<std::string, core::Result<TextureImage>>> made;
      made.reserve(generated.size());
      for (const TextureDesc& desc : generated) made.emplace_back(desc.name, GenerateTexture(desc));
      _madeImages = std::move(made);
    });
  }
  return core::Ok();
}

// Hands over the pixels the worker made for that name, as a result that may itself be an error.
// The first call waits for the whole worker, not just for the image asked for. Nothing comes back
// for a name that was not on the worker's list.
std::optional<core::Result<TextureImage>> SceneRenderer::TakeMadeImage(const std::string& name) {
  if (_textureMaker.joinable()) _textureMaker.join();
  for (auto& [made, image] : _madeImages) {
    if (made != name) continue;
    std::optional<core::Result<TextureImage>> taken(std::move(image));
    made.clear();  // taken once; a later look-up of the name finds it in _textures
    return taken;
  }
  return std::nullopt;
}

// Takes effect at the next Draw. The clamp keeps _quality a valid index into DETAIL: -1 becomes 0,
// and a level past the end becomes the last one.
void SceneRenderer::SetQuality(int level) {
  _quality = std::clamp(level, 0, QualitySettings::LEVEL_COUNT - 1);
}

// Gives -1 for a name the library did not list, and Gather then skips that renderer without a
// message. It is a linear search, run for each enabled renderer in each frame.
int SceneRenderer::MeshIndex(const std::string& name) const {
  for (std::size_t i = 0; i < _meshNames.size(); ++i) {
    if (_meshNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Draws into whatever framebuffer and viewport the caller has set; width and height serve only for
// the aspect ratio. The order matters: the shadow square is placed before Gather, which picks
// casters by it, and Gather uploads the instances that the shadow map and the later passes draw
// from.
void SceneRenderer::Draw(core::Scene& scene, const Camera& camera, int width, int height) {
  _stats = {};
  if (!_ready) return;
  // Scenes are told apart by address. What was kept for the previous one is dropped before the new
  // one is drawn.
  if (&scene != _scene) {
    SceneUnloaded();
    _scene = &scene;
  }

  // --- The view and the light ---------------------------------------------------------
  FrameLight light;
  const core::Transform& eye = camera.GetTransform();
  const math::Quat rotation = eye.Rotation();
  light.cameraPos = eye.Position();
  // The limits keep the tangent of half the angle positive and finite; at 180 degrees it would
  // blow up.
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * math::DEG_TO_RAD;
  const float aspect =
      static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  const float nearClip = std::max(camera.nearClip, 0.01f);
  // Together with the floor on the near plane this keeps the depth range from being empty, which
  // the projection divides by. A camera with both at 0 gets 0.01 and 0.02.
  const float farClip = std::max(camera.farClip, nearClip * 2);
  // Both the game's frame and GL's clip space are left-handed, so the left-handed
  // projection keeps +x on the right of the picture.
  const math::Mat4 view =
      glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(math::Mat4(1), -light.cameraPos);
  const math::Mat4 projection = glm::perspectiveLH_NO(fov, aspect, nearClip, farClip);
  light.viewProj = projection * view;
  light.frustum = Frustum(light.viewProj);
  const float tanHalf = std::tan(fov * 0.5f);
  light.tanHalfFov = tanHalf;
  light.forward = rotation * math::FORWARD;
  // right and up are not unit vectors: they reach from the middle of the view to its edges at
  // distance 1. With a 90 degree view at 16:9, up has length 1 and right about 1.78. DrawSky
  // passes them on so that a pixel's direction is a plain sum of the three.
  light.right = rotation * math::RIGHT * (tanHalf * aspect);
  light.up = rotation * math::UP * tanHalf;

  // Stands in when the scene has no Lighting or has it disabled. It is static so that the pointer
  // below stays valid.
  static const Lighting defaults;
  const Lighting* lighting = scene.FindFirst<Lighting>();
  if (lighting == nullptr || !lighting->Enabled()) lighting = &defaults;
  // A direction of almost no length cannot be normalised without dividing by zero, so the sun then
  // stands straight overhead.
  light.sunDir = glm::length(lighting->sunDirection) > 1e-6f
                     ? glm::normalize(lighting->sunDirection)
                     : math::UP;
  light.sunColor = Rgb(lighting->sunColor);
  light.ambientSky = Rgb(lighting->ambientSkyColor);
  light.ambientGround = Rgb(lighting->ambientGroundColor);
  light.zenith = Rgb(lighting->skyZenithColor);
  light.horizon =
      Rgb(lighting->skyHorizonColor.w > 0 ? lighting->skyHorizonColor : camera.clearColor);
  light.sunGlow = std::max(lighting->sunGlow, 0.0f);
  // An alpha of 0 means the colour is not set. The horizon then falls back to the camera's clear
  // colour and the fog to the horizon, so distant things fade into the sky behind them.
  light.fogColor = lighting->fogColor.w > 0 ? Rgb(lighting->fogColor) : light.horizon;

  const Detail& detail = DETAIL[_quality];
  // The nearest of three limits wins, and the fog ends exactly there, so things are fully fogged
  // by the distance at which they are cut off. At level good (1600) with a far clip of 1000 and a
  // fog end of 1200 it is 1000, and a fog start of 950 is pulled back to 900.
  light.drawDistance = std::min({detail.drawDistance, farClip, std::max(lighting->fogEnd, 1.0f)});
  light.fogEnd = light.drawDistance;
  light.fogStart = std::clamp(lighting->fogStart, 0.0f, light.fogEnd * 0.9f);
  light.detailFade = DETAIL_FADE;
  light.baseLod = detail.baseLod;
  light.lodDistance = detail.lodDistance;
  light.now = core::Time::ScaledTime();
  light.shadows = _shadowFbo != 0 && QualitySettings::ShadowMaps(_quality);
  if (light.shadows) PlaceShadow(light);

  // --- Drawing --------------------------------------------------------------------------
  Gather(scene, light);
  // Nothing casting in the square: the plain programs, no map drawn or read.
  light.shadows = light.shadows && !_casterBatches.empty();
  if (light.shadows) DrawShadowMap(light);
  PassProbe::Mark("shadow map");

  // glClear obeys the depth mask, so writing must be on first or last frame's depths would stay.
  glDepthMask(GL_TRUE);
  glClearColor(light.horizon.x, light.horizon.y, light.horizon.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (light.shadows) {
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
  }
  // The drawing code binds material textures without choosing a unit, so the material's unit must
  // be the active one from here on.
  glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT);

  DrawBatches(light);
  DrawTrails(scene, light);
  PassProbe::Mark("trails");

  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The material's unit comes last so that it is left active for whatever draws next.
  for (GLint unit : {DETAIL_UNIT, SHADOW_UNIT, TEXTURE_UNIT}) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glUseProgram(0);
}

// Fits the sun's orthographic view to a square near the camera and leaves its middle and half-size
// in the light, where Gather tests casters against them.
void SceneRenderer::PlaceShadow(FrameLight& light) const {
  // The sun's frame: looking from the sun, x and y across, z away from it.
  const math::Vec3 up = std::fabs(light.sunDir.y) > 0.99f ? math::FORWARD : math::UP;
  // The view sits at the world's origin, not at the camera, so the texel grid used below stays
  // fixed in the world while the camera moves. The other up vector covers a sun within about 8
  // degrees of vertical, where the usual one is nearly parallel to the view and gives no sideways
  // direction.
  light.lightView = glm::lookAtLH(math::Vec3(0), -light.sunDir, up);
  // The square's middle a little ahead of the eye, where the aeroplane and the near
  // ground are; moved in whole texels so the shadows' edges do not crawl as it follows.
  math::Vec3 ahead{light.forward.x, 0, light.forward.z};
  const float aheadLength = glm::length(ahead);
  // Looking straight up or down leaves no horizontal direction, and the square is then centred on
  // the eye itself.
  ahead = aheadLength > 1e-3f ? ahead / aheadLength : math::Vec3(0);
  const math::Vec3 focus = light.cameraPos + ahead * (SHADOW_HALF_SIZE * 0.4f);
  math::Vec3 middle = math::Vec3(light.lightView * math::Vec4(focus, 1));
  const float texel = 2 * SHADOW_HALF_SIZE / static_cast<float>(SHADOW_MAP_SIZE);
  // floor steps the same way on both sides of zero. If a texel were 0.25 m, 10.6 would become 10.5
  // and -0.1 would become -0.25.
  middle.x = std::floor(middle.x / texel) * texel;
  middle.y = std::floor(middle.y / texel) * texel;
  const float h = SHADOW_HALF_SIZE;
  const math::Mat4 projection =
      glm::orthoLH_NO(middle.x - h, middle.x + h, middle.y - h, middle.y + h,
                      middle.z - SHADOW_DEPTH, middle.z + SHADOW_DEPTH);
  light.lightViewProj = projection * light.lightView;
  light.shadowMiddle = {middle.x, middle.y};
  light.shadowHalf = h;
}

// Draws the caster batches from the instance buffer Gather has just filled. Framebuffers and
// viewport are put back at the end, with draw and read bindings kept apart because they may
// differ. Culling, blending and depth state are left changed, and Draw sets them again afterwards.
void SceneRenderer::DrawShadowMap(const FrameLight& light) {
  GLint drawFbo = 0, readFbo = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Both faces: wings and leaves are thin, and some cards are single quads.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on slanted faces, so that lit surfaces do not
  // shadow themselves. It must be switched off after the loop or the scene's own depths would
  // shift too.
  glPolygonOffset(2.0f, 4.0f);
  _depthProgram.Use();
  glUniformMatrix4fv(_depthProgram.Uniform("uLightViewProj"), 1, GL_FALSE,
                     glm::value_ptr(light.lightViewProj));
  for (const Batch& b : _casterBatches) {
    const GlMesh& mesh = _meshes[static_cast<std::size_t>(b.mesh)];
    // GL 3.3 and ES 3.0 have no draw call that takes a first instance, so the batch's start in the
    // shared buffer is handed to Bind.
    mesh.Bind(_instanceBuffer, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    _stats.drawCalls++;
    _stats.shadowCasters += static_cast<int>(b.count);
  }
  _stats.shadowPass = true;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Turns the scene's renderers into this frame's lists: it culls, sorts, groups neighbours into
// batches and uploads one instance array. Instances go in as ground, opaque, see-through, casters,
// seas. The ground must come first because DrawBatches uses a ground renderer's position in its
// list as its instance index.
void SceneRenderer::Gather(core::Scene& scene, const FrameLight& light) {
  _opaque.clear();
  _blended.clear();
  _casters.clear();
  _seas.clear();
  _terrainRenderers.clear();
  _renderers.clear();
  scene.FindAll(_renderers);
  _waters.clear();
  scene.FindAll(_waters);
  const math::Vec3 forward = glm::normalize(light.forward);
  for (MeshRenderer* r : _renderers) {
    if (!r->Enabled() || r->IsDestroying() || r->mesh.IsNone()) continue;
    int mesh = MeshIndex(r->mesh.name);
    if (mesh < 0) continue;
    if (mesh == _terrainIndex) {
      // Ground renderers skip the culling, the caster test and the batching below; DrawBatches
      // hands them to DrawTerrainAt one at a time.
      _terrainRenderers.push_back(r);
      continue;
    }
    const GlMesh& gpu = _meshes[static_cast<std::size_t>(mesh)];
    math::Mat4 model = WorldMatrix(r->GetTransform());
    const MeshBounds& b = gpu.Bounds();
    const math::Vec3 centre = math::Vec3(model * math::Vec4(b.center, 1));
    // The longest column is the largest scale on any axis, so the sphere still encloses a mesh
    // scaled unevenly: scales of 1, 2 and 3 multiply the radius by 3.
    const float scale =
        std::max({glm::length(math::Vec3(model[0])), glm::length(math::Vec3(model[1])),
                  glm::length(math::Vec3(model[2]))});
    float radius = b.radius * scale;
    if (r->minScreenSize > 0) {
      // The radius that covers minScreenSize of the view's height at this depth.
      const float depth = glm::dot(centre - light.cameraPos, forward);
      const float least = r->minScreenSize * depth * light.tanHalfFov;
      // Grows things that would look too small. With minScreenSize 0.01, a depth of 1000 and a
      // half-angle tangent of 0.5, least is 5, so a radius of 2 grows 2.5 times. Things behind the
      // eye are left alone, and a radius near zero is not divided by.
      if (depth > 0 && radius > 1e-6f && least > radius) {
        const float grow = least / radius;
        // Grows about the centre: move it to the origin, scale, move it back. The centre stays
        // put, so the tests below can go on using it with the new radius.
        model = glm::translate(math::Mat4(1), centre) *
                glm::scale(math::Mat4(1), math::Vec3(grow)) *
                glm::translate(math::Mat4(1), -centre) * model;
        radius = least;
      }
    }
    const bool seen = light.frustum.Sees(centre, radius) &&
                      glm::distance(centre, light.cameraPos) - radius <= light.drawDistance;
    bool casts = false;
    // Tested apart from seen, as something outside the view can still throw its shadow into it.
    // Only the position across the sun's direction counts, widened by the radius so that a caster
    // partly inside the square is kept.
    if (light.shadows && r->castShadows) {
      const math::Vec3 fromSun = math::Vec3(light.lightView * math::Vec4(centre, 1));
      const float reach = light.shadowHalf + radius;
      casts = std::fabs(fromSun.x - light.shadowMiddle.x) < reach &&
              std::fabs(fromSun.y - light.shadowMiddle.y) < reach;
    }
    if (!seen && !casts) continue;

    const Material& m = r->material;
    const int texture = TextureIndex(m.mainTexture.name);
    const bool card = gpu.DoubleSided() || r->mesh.name == "plane";
    // A soft texture makes a mesh see-through only if it is two-sided or the plane. Other meshes
    // with such a texture stay opaque, and DrawBatches then leaves the texture's alpha switched
    // off.
    const bool soft = _textures[static_cast<std::size_t>(texture)].softAlpha && card;
    Item item;
    PW_ASSERT(mesh < 0x10000 && texture < 0x10000,
              "a mesh or texture index above 16 bits would break the draw order's sort key: "
              "widen Item::key");
    // The mesh is in the high half, so sorting by key brings equal meshes together and, within
    // them, equal textures. Mesh 3 with texture 5 gives 0x30005; the grouping below takes the two
    // apart again.
    item.key = static_cast<std::uint32_t>(mesh) << 16 | static_cast<std::uint32_t>(texture);
    item.depth = glm::dot(centre - light.cameraPos, forward);
    math::Vec4 emission = m.emission * m.emissionStrength;
    Store(item.instance, model, m.color, emission);
    const bool blended = m.color.w < 0.999f || soft;
    if (!_waters.empty()) {
      const auto water = std::find_if(_waters.begin(), _waters.end(), [&](const WaterSurface* w) {
        return &w->Owner() == &r->Owner() && w->Enabled();
      });
      // An object with an enabled WaterSurface goes to DrawSeas instead of the batches, and casts
      // no shadow. The 0 is a placeholder for its instance index, filled in once the other
      // instances are placed. With the surface disabled it is drawn as an ordinary mesh.
      if (water != _waters.end()) {
        if (seen) _seas.push_back({*water, mesh, item.instance, 0});
        continue;
      }
    }
    // See-through things cast no shadow. An opaque one that is both seen and casting goes into two
    // lists, and its instance is stored twice.
    if (casts && !blended) _casters.push_back(item);
    if (!seen) continue;
    if (blended) {
      _blended.push_back(item);
    } else {
      _opaque.push_back(item);
    }
  }

  // Opaque groups by mesh and texture; see-through ones back to front.
  auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
  std::sort(_opaque.begin(), _opaque.end(), byKey);
  std::sort(_casters.begin(), _casters.end(), byKey);
  std::sort(_blended.begin(), _blended.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  _instances.clear();
  _batches.clear();
  _casterBatches.clear();
  for (const MeshRenderer* t : _terrainRenderers) {
    InstanceData d;
    math::Vec4 emission = t->material.emission * t->material.emissionStrength;
    Store(d, WorldMatrix(t->GetTransform()), {1, 1, 1, 1}, emission);
    _instances.push_back(d);
  }
  // Joins only neighbours with the same mesh and texture, so the back-to-front order survives:
  // see-through items A, A, B, A become three batches of 2, 1 and 1. Comparing blended as well
  // keeps the first see-through item out of the last opaque batch, since both kinds share
  // _batches.
  auto group = [&](const std::vector<Item>& list, std::vector<Batch>& batches, bool blended) {
    for (const Item& item : list) {
      int mesh = static_cast<int>(item.key >> 16);
      int texture = static_cast<int>(item.key & 0xffff);
      if (batches.empty() || batches.back().blended != blended || batches.back().mesh != mesh ||
          batches.back().texture != texture) {
        batches.push_back({mesh, texture, _instances.size(), 0, blended});
      }
      batches.back().count++;
      _instances.push_back(item.instance);
    }
  };
  group(_opaque, _batches, false);
  group(_blended, _batches, true);
  group(_casters, _casterBatches, false);
  for (Sea& sea : _seas) {
    sea.index = _instances.size();
    _instances.push_back(sea.instance);
  }
  UploadInstances();
}

void SceneRenderer::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const std::size_t bytes = _instances.size() * sizeof(InstanceData);
  // Grows to twice the need, with at least 256 places, so that a slowly growing scene does not
  // enlarge the buffer every frame: 10 instances reserve 256, and 300 reserve 600. The capacity
  // never shrinks here.
  if (_instances.size() > _instanceCapacity) {
    _instanceCapacity = std::max<std::size_t>(_instances.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(InstanceData)),
                 nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan last frame's copy so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(InstanceData)),
                 nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

// Picks the shadowed twin by adding 1, except for the far ground, which has none. Uniforms belong
// to one program, so the frame's values are sent again at each call. Callers add their own
// uniforms to the program returned, which is left in use.
const GlProgram& SceneRenderer::UseMeshProgram(Variant variant, const FrameLight& light) {
  const int v = variant + (light.shadows && variant != GROUND_FAR ? 1 : 0);
  const GlProgram& p = _meshPrograms[v];
  p.Use();
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(light.viewProj));
  glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(light.cameraPos));
  glUniform3fv(p.Uniform("uSunDir"), 1, glm::value_ptr(light.sunDir));
  glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(light.sunColor));
  glUniform3fv(p.Uniform("uAmbientSky"), 1, glm::value_ptr(light.ambientSky));
  glUniform3fv(p.Uniform("uAmbientGround"), 1, glm::value_ptr(light.ambientGround));
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(light.fogColor));
  // The second value is the inverse of the fog's width, so a start of 900 and an end of 1000 send
  // 0.01. The floor of 1 metre prevents a division by zero.
  glUniform2f(p.Uniform("uFog"), light.fogStart,
              1.0f / std::max(light.fogEnd - light.fogStart, 1.0f));
  glUniform1f(p.Uniform("uTextureAlpha"), 0);
  if (light.shadows) {
    const float texel = 1.0f / static_cast<float>(SHADOW_MAP_SIZE);
    glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(light.lightViewProj));
    // Two texels' worth of metres off the surface.
    glUniform1f(p.Uniform("uShadowNormalOffset"), 4 * light.shadowHalf * texel);
    glUniform1f(p.Uniform("uShadowDarkness"), SHADOW_DARKNESS);
  }
  return p;
}

// Draws opaque meshes, ground, seas, sky and then see-through things. The sky has to come before
// the last, or they would blend with the clear colour instead of the sky behind them.
void SceneRenderer::DrawBatches(const FrameLight& light) {
  GLint textureAlpha = UseMeshProgram(PLAIN, light).Uniform("uTextureAlpha");
  auto draw = [&](const Batch& b) {
    PW_ASSERT(b.mesh >= 0 && b.mesh < static_cast<int>(_meshes.size()) && b.texture >= 0 &&
                  b.texture < static_cast<int>(_textures.size()) &&
                  b.first + b.count <= _instances.size(),
              "a draw batch outside the renderer's meshes, textures or instances: batches "
              "come from Gather's MeshIndex and TextureIndex, and are drawn the same frame");
    const GlMesh& mesh = _meshes[static_cast<std::size_t>(b.mesh)];
    const Texture& texture = _textures[static_cast<std::size_t>(b.texture)];
    if (mesh.DoubleSided()) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glUniform1f(textureAlpha, b.blended && texture.softAlpha ? 1.0f : 0.0f);
    mesh.Bind(_instanceBuffer, b.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    _stats.drawCalls++;
    _stats.instances += static_cast<int>(b.count);
    _stats.triangles += mesh.IndexCount() / 3 * static_cast<int>(b.count);
  };

  // Near things first so the ground behind them is not shaded for nothing.
  for (const Batch& b : _batches) {
    if (!b.blended) draw(b);
  }
  PassProbe::Mark("meshes");
  if (!_terrainRenderers.empty()) {
    const GLuint detail = _textures[static_cast<std::size_t>(TextureIndex("ground_detail"))].id;
    glActiveTexture(GL_TEXTURE0 + DETAIL_UNIT);
    glBindTexture(GL_TEXTURE_2D, detail);
    glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT);
    for (std::size_t i = 0; i < _terrainRenderers.size(); ++i) {
      DrawTerrainAt(*_terrainRenderers[i], i, light);
    }
  }
  PassProbe::Mark("ground");
  DrawSeas(light);
  PassProbe::Mark("sea");
  DrawSky(light);
  PassProbe::Mark("sky");

  // Ground, seas and sky have put other programs in use. The draw lambda holds textureAlpha by
  // reference, so it uses the location assigned here.
  textureAlpha = UseMeshProgram(PLAIN, light).Uniform("uTextureAlpha");
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested, so opaque things hide these, but it is not written, so one see-through
  // surface does not cut out another that is drawn later.
  glDepthMask(GL_FALSE);
  for (const Batch& b : _batches) {
    if (b.blended) draw(b);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  PassProbe::Mark("see-through");
}

// Sends inverses, tiles per metre and one over the fade distance, so that the shader can multiply.
void SceneRenderer::UseGroundProgram(Variant variant, const FrameLight& light) {
  const GlProgram& ground = UseMeshProgram(variant, light);
  glUniform3f(ground.Uniform("uDetailScale"), 1.0f / DETAIL_FINE_TILE, 1.0f / DETAIL_COARSE_TILE,
              1.0f / DETAIL_FADE);
}

// Each sea gets a draw call of its own because its ripple settings are uniforms, not instance
// data. The material's texture is not used: white is bound in its place.
void SceneRenderer::DrawSeas(const FrameLight& light) {
  if (_seas.empty()) return;
  const GlProgram& p = UseMeshProgram(SEA, light);
  glUniform3fv(p.Uniform("uSkyZenith"), 1, glm::value_ptr(light.zenith));
  glUniform3fv(p.Uniform("uSkyHorizon"), 1, glm::value_ptr(light.horizon));
  glActiveTexture(GL_TEXTURE0 + DETAIL_UNIT);
  glBindTexture(GL_TEXTURE_2D,
                _textures[static_cast<std::size_t>(TextureIndex("water_ripples"))].id);
  glActiveTexture(GL_TEXTURE0 + TEXTURE_UNIT);
  glBindTexture(GL_TEXTURE_2D, _textures.front().id);
  for (const Sea& sea : _seas) {
    const WaterSurface& w = *sea.water;
    // The floor keeps the divisions below from meeting zero. The drift is counted in tiles and
    // wrapped in double precision before it is narrowed: at speed 2 and size 4 it gains half a
    // tile a second, so after 50 seconds 25 wraps to 5.
    const float size = std::max(w.rippleSize, 0.01f);
    // Real time: the sea moves on in the pause and through the completion's slow-down.
    const auto drift = static_cast<float>(
        std::fmod(core::Time::RealTimeExact() * static_cast<double>(w.rippleSpeed / size),
                  static_cast<double>(RIPPLE_WRAP)));
    glUniform3f(p.Uniform("uWater"), 1.0f / size, drift, std::clamp(w.choppiness, 0.0f, 2.0f));
    const GlMesh& mesh = _meshes[static_cast<std::size_t>(sea.mesh)];
    if (mesh.DoubleSided()) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    mesh.Bind(_instanceBuffer, sea.index);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr, 1);
    _stats.drawCalls++;
    _stats.instances++;
    _stats.triangles += mesh.IndexCount() / 3;
  }
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawSky(const FrameLight& light) {
  // After the opaque things, at the far plane: only the pixels nothing covers are shaded.
  const GlProgram& p = _skyProgram;
  p.Use();
  glUniform3fv(p.Uniform("uRight"), 1, glm::value_ptr(light.right));
  glUniform3fv(p.Uniform("uUp"), 1, glm::value_ptr(light.up));
  glUniform3fv(p.Uniform("uForward"), 1, glm::value_ptr(light.forward));
  glUniform3fv(p.Uniform("uZenith"), 1, glm::value_ptr(light.zenith));
  glUniform3fv(p.Uniform("uHorizon"), 1, glm::value_ptr(light.horizon));
  glUniform3fv(p.Uniform("uSunDir"), 1, glm::value_ptr(light.sunDir));
  glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(light.sunColor));
  glUniform1f(p.Uniform("uSunGlow"), light.sunGlow);
  glDisable(GL_CULL_FACE);
  // The cleared depth is the far plane's own, so the sky would fail a strict less-than test
  // everywhere. Less-or-equal lets it through where nothing has been drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(_emptyVao);
  // One triangle with no vertex data: the shader has only the vertex number to place its three
  // corners by.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  _stats.drawCalls++;
  _stats.triangles++;
}

}  // namespace pw::platform::render::gl
