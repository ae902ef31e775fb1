// The scene pass's trails (camera-facing ribbons through each TrailRenderer's points) and
// its textures (made on first use by name, from the textures list).
#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/render/gl/SceneRenderer.hpp"
#include "platform/render/gl/TextureImages.hpp"
#include "platform/render/gl/detail/FrameLight.hpp"

namespace pw::platform::render::gl {

namespace {

/// Floats per trail vertex: position, texture coordinate, colour.
constexpr std::size_t TRAIL_FLOATS = 9;

// The nine floats must stay in this order and number: TRAIL_FLOATS turns the list's length back
// into a vertex count, and TRAIL_VERTEX takes the same position, texture coordinate and colour.
void PushTrailVertex(std::vector<float>& out, const math::Vec3& p, float u, float v,
                     const math::Vec4& c) {
  out.insert(out.end(), {p.x, p.y, p.z, u, v, c.x, c.y, c.z, c.w});
}

// Makes a new GL texture and hands its id to the caller, which has to keep it. It leaves that
// texture bound to GL_TEXTURE_2D, so TextureIndex unbinds it afterwards.
GLuint Upload(const TextureImage& image, bool repeat, bool bilinear) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An sRGB image is decoded to linear by the GPU when sampled, which the linear lighting relies
  // on; other images reach the shader with their stored values.
  glTexImage2D(GL_TEXTURE_2D, 0, image.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height,
               0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // Both minifying filters below read mipmaps, so without this chain the texture would be
  // incomplete and would not sample properly.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  bilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

}  // namespace

// Looks the name up among the textures made so far and makes it on a miss, so a first use can cost
// a file load or a wait for the worker. Slot 0 must already hold the white texture: it answers the
// empty name and lends its id to failures. Callers get an index rather than a reference, because
// adding a texture can move the vector's storage.
int SceneRenderer::TextureIndex(const std::string& name) {
  if (name.empty()) return 0;
  for (std::size_t i = 1; i < _textures.size(); ++i) {
    if (_textures[i].name == name) return static_cast<int>(i);
  }
  // First use: make it, or remember it as white so the failure is told once.
  Texture texture;
  texture.name = name;
  texture.id = _textures.front().id;
  const TextureDesc* desc = Textures::Find(name);
  // Starts out as the failure for an unlisted name and is replaced when a description is found. An
  // ok image therefore implies that desc is not null, which the code below depends on.
  core::Result<TextureImage> image =
      core::Fail("texture \"" + name + "\" is not in " + Textures::LIST_FILE);
  if (desc != nullptr && !desc->file.empty()) {
    core::Engine* engine = core::Engine::Current();
    std::filesystem::path dir = engine != nullptr ? engine->Loader().ContentDir() : ".";
    image = LoadTextureFile(dir / "textures" / desc->file);
  } else if (desc != nullptr) {
    std::optional<core::Result<TextureImage>> made = TakeMadeImage(name);
    // The worker's pixels can be taken only once; if it has none for this name, they are generated
    // here, on the calling thread.
    image = made ? std::move(*made) : GenerateTexture(*desc);
  }
  if (image.ok()) {
    // Files and the generated textures that ask for it ("repeat": true) tile.
    const bool repeat = !desc->file.empty() ||
                        (desc->params.is_object() && desc->params.value("repeat", false) == true);
    // And those that cover much of the screen may ask for the cheaper filter (one mipmap
    // level a pixel: "filter": "bilinear").
    const bool bilinear =
        desc->params.is_object() && desc->params.value("filter", "") == "bilinear";
    texture.id = Upload(*image, repeat, bilinear);
    texture.softAlpha = image->softAlpha;
    glBindTexture(GL_TEXTURE_2D, 0);
  } else {
    core::Log::Warning(image.Error() + "; drawn white");
  }
  // Failures are stored too, under their own name with white's id, so the next lookup finds them
  // and neither retries nor warns again.
  _textures.push_back(std::move(texture));
  return static_cast<int>(_textures.size()) - 1;
}

// Builds the ribbons of all trails as world-space triangles in one list, then draws them with a
// single call. The ribbons turn with the camera, so the vertices are rebuilt for each frame.
void SceneRenderer::DrawTrails(core::Scene& scene, const FrameLight& light) {
  _trails.clear();
  scene.FindAll(_trails);
  _trailVertices.clear();
  for (const TrailRenderer* trail : _trails) {
    if (!trail->Enabled() || trail->IsDestroying()) continue;
    std::span<const TrailPoint> points = trail->Points();
    const std::size_t n = points.size();
    // A ribbon needs two points to make a segment, and with one point span would be 0 and the u
    // coordinates would divide by it.
    if (n < 2 || trail->time <= 0) continue;
    const float span = static_cast<float>(n - 1);
    // The sideways direction is perpendicular both to the trail's run, taken between the
    // neighbouring points, and to the line of sight. End points use themselves as the missing
    // neighbour. If points coincide or the trail runs straight along the view, the cross product
    // vanishes and UP stands in, avoiding a division by zero.
    auto side = [&](std::size_t i) {
      const math::Vec3 prev = points[i == 0 ? 0 : i - 1].position;
      const math::Vec3 next = points[std::min(i + 1, n - 1)].position;
      math::Vec3 along = next - prev;
      math::Vec3 across = glm::cross(along, points[i].position - light.cameraPos);
      float len = glm::length(across);
      return len > 1e-8f ? across / len : math::UP;
    };
    auto look = [&](std::size_t i) {
      return trail->LookOf(points[i], i, n, light.now - points[i].time,
                           glm::distance(points[i].position, light.cameraPos));
    };
    auto color = [&](const TrailRenderer::Look& l) {
      math::Vec4 c = trail->color;
      c.w = l.alpha;
      return c;
    };
    TrailRenderer::Look l0 = look(0);
    math::Vec3 s0 = side(0) * (l0.width * 0.5f);
    math::Vec4 c0 = color(l0);
    // Each segment hands its far end on as the next one's near end, so neighbours share an edge
    // without gaps. Five points give 4 segments, 24 vertices and 216 floats.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const TrailRenderer::Look l1 = look(i + 1);
      const math::Vec3 s1 = side(i + 1) * (l1.width * 0.5f);
      const math::Vec4 c1 = color(l1);
      // Where the vapour was off (or has faded) at both ends, nothing to draw.
      if (c0.w > 0.002f || c1.w > 0.002f) {
        const math::Vec3& p0 = points[i].position;
        const math::Vec3& p1 = points[i + 1].position;
        // u runs from the newest point (0) to the oldest (1), as the texture has it.
        const float u0 = 1.0f - static_cast<float>(i) / span;
        const float u1 = 1.0f - static_cast<float>(i + 1) / span;
        PushTrailVertex(_trailVertices, p0 - s0, u0, 0, c0);
        PushTrailVertex(_trailVertices, p0 + s0, u0, 1, c0);
        PushTrailVertex(_trailVertices, p1 + s1, u1, 1, c1);
        PushTrailVertex(_trailVertices, p0 - s0, u0, 0, c0);
        PushTrailVertex(_trailVertices, p1 + s1, u1, 1, c1);
        PushTrailVertex(_trailVertices, p1 - s1, u1, 0, c1);
      }
      s0 = s1;
      c0 = c1;
    }
  }
  if (_trailVertices.empty()) return;

  const GlProgram& p = _trailProgram;
  p.Use();
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(light.viewProj));
  glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(light.cameraPos));
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(light.fogColor));
  // The shader multiplies by the inverse of the fog's range: a start of 200 and an end of 1000
  // give 1/800, so 600 is half fogged. The floor of 1 keeps equal distances from dividing by zero.
  glUniform2f(p.Uniform("uFog"), light.fogStart,
              1.0f / std::max(light.fogEnd - light.fogStart, 1.0f));
  // The index is worked out before the bind happens, which matters because a texture's first use
  // ends by unbinding GL_TEXTURE_2D.
  glBindTexture(GL_TEXTURE_2D, _textures[static_cast<std::size_t>(TextureIndex("trail"))].id);
  glBindVertexArray(_trailVao);
  glBindBuffer(GL_ARRAY_BUFFER, _trailBuffer);
  const std::size_t floats = _trailVertices.size();
  if (floats > _trailCapacity) _trailCapacity = std::max<std::size_t>(floats * 2, 4096);
  // Asking for fresh storage each frame lets the driver keep the old block for draws still in
  // flight instead of waiting for them. Capacity grows to twice the need, so 3000 floats on a
  // first use reserve 6000.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_trailCapacity * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(floats * sizeof(float)),
                  _trailVertices.data());
  // A ribbon may show either winding to the camera, so culling would drop parts of it.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Trails are still hidden by nearer solid things but leave no depth, so overlapping ribbons do
  // not cut each other out. The mask must go back on, or the next depth clear would do nothing.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(floats / TRAIL_FLOATS));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  _stats.drawCalls++;
  _stats.triangles += static_cast<int>(floats / TRAIL_FLOATS / 3);
}

}  // namespace pw::platform::render::gl
