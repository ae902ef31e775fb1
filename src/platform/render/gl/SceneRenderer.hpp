// SceneRenderer: draws a scene's 3D view, seen from one camera, into the bound framebuffer
// (the post chain's HDR target): the sky, every enabled MeshRenderer and TrailRenderer on
// an active object, lit by the scene's Lighting (or its defaults), fogged with distance.
// The colour is linear HDR (glows above 1 so that they bloom); nothing is tone-mapped.
//
// Renderers of the same mesh and texture are drawn together, one instanced draw call per
// group; the ground is cut into chunks that are culled against the view, drawn nearest
// first and coarser with distance (and coarser still at low quality). Opaque things are drawn
// first, then the see-through ones (material alpha below 1, soft-edged textures on cards such as
// the propeller's blur disc) back to front without writing depth, then the trails.
//
// At the qualities that have them (QualitySettings::ShadowMaps), the sun's shadows come
// from a depth map drawn first from the sun over a square around the near view: every
// opaque mesh that casts shadows in it (the aeroplane, trees, rocks, towers; never the
// ground) darkens what lies behind it, softened by the driver's filtered 2x2 comparison
// and fading out at the square's rim. The ground gets a tiling detail texture; a
// WaterSurface's mesh is drawn as a moving sea.
//
// The ground's GPU data belongs to the scene it was built from: a new scene (another
// Scene object, or SceneUnloaded()) forgets it. Main thread, with the context current;
// Draw runs in the frame's render step, after the late per-frame calls.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/TerrainMesh.hpp"
#include "platform/render/gl/TextureImages.hpp"

namespace pw::platform::render {
class MeshRenderer;
class TerrainSurface;
class TrailRenderer;
class WaterSurface;
}  // namespace pw::platform::render

namespace pw::platform::render::gl {

class SceneRenderer {
 public:
  struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    /// Mesh copies drawn (a terrain chunk counts as one).
    int instances = 0;
    /// Whether the shadow map was drawn, and the mesh copies drawn into it (their draw
    /// calls are in drawCalls).
    bool shadowPass = false;
    int shadowCasters = 0;
    /// Ground chunks drawn as far ground (past the fine grain and the shadows).
    int farChunks = 0;
  };

  /// Pixels a side of the shadow map, and metres from the middle of its square to an edge.
  static constexpr int SHADOW_MAP_SIZE = 1024;
  static constexpr float SHADOW_HALF_SIZE = 70;

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Builds the shaders, the meshes and the white texture for this context (`es`: an
  /// OpenGL ES 3.0 one), and starts making the pixels of the texture list's generated
  /// textures on a worker thread (a texture's first use takes them, waiting if need be,
  /// and uploads them); the error line names what failed.
  core::Result<void> Init(bool es);
  /// A QualitySettings level (0 to 7): LOW (6) and the lower presets draw the ground
  /// coarser and less far; HIGH (7) and the higher ones in full.
  void SetQuality(int level);
  int Quality() const { return _quality; }

  /// Draws the scene from `camera` into the bound framebuffer of width x height pixels
  /// (the viewport is the caller's). Clears colour and depth first. Leaves blending,
  /// culling and depth testing off, depth writes on, no program and no vertex array bound.
  void Draw(core::Scene& scene, const Camera& camera, int width, int height);
  /// What the last Draw did.
  const RenderStats& Stats() const { return _stats; }

  /// The ground wholly past the fine grain's fade and outside the shadow square is drawn
  /// with a program that leaves both out, for the same pixels at less work; false draws
  /// every chunk with the full one (to compare the two).
  bool cheapFarGround = true;

  /// Forgets the GPU data built for the current scene (its ground).
  void SceneUnloaded();

 private:
  struct Texture {
    std::string name;
    GLuint id = 0;
    bool softAlpha = false;
  };
  struct Terrain {
    const MeshRenderer* renderer = nullptr;
    const TerrainSurface* surface = nullptr;
    /// What it was built from, to see a change.
    const float* heights = nullptr;
    std::size_t heightCount = 0;
    int columns = 0;
    int rows = 0;
    math::Vec3 size{0, 0, 0};
    math::Vec4 color{0, 0, 0, 0};
    /// The palette's values and a sample of the heights, hashed.
    std::uint64_t paletteHash = 0;
    GlMesh mesh;
    std::vector<TerrainChunk> chunks;
    bool seen = false;
  };
  /// One renderer's share of the frame.
  struct Item {
    std::uint32_t key;
    float depth;
    InstanceData instance;
  };
  struct Batch {
    int mesh;
    int texture;
    std::size_t first;
    std::size_t count;
    bool blended;
  };
  struct FrameLight;
  /// The mesh program's variants (see SceneShaders.hpp).
  /// GROUND_FAR is the ground past the fine grain's fade and outside the shadow square:
  /// it has no shadowed form.
  enum Variant {
    PLAIN,
    SHADOWED,
    GROUND,
    GROUND_SHADOWED,
    SEA,
    SEA_SHADOWED,
    GROUND_FAR,
    VARIANTS
  };
  struct Sea {
    const WaterSurface* water;
    int mesh;
    InstanceData instance;
    /// Its place in the frame's instances.
    std::size_t index;
  };
  /// A terrain chunk in view: its distance and its detail level's index range.
  struct ChunkDraw {
    float distance;
    std::uint32_t first;
    std::uint32_t count;
    /// Drawn with GROUND_FAR: every pixel of it past the fine grain and the shadows.
    bool far;
  };

  /// The pixels the worker made for this texture, once: waits for the worker the first
  /// time; nothing when it did not make that one.
  std::optional<core::Result<TextureImage>> TakeMadeImage(const std::string& name);

  int MeshIndex(const std::string& name) const;
  int TextureIndex(const std::string& name);
  void Gather(core::Scene& scene, const FrameLight& light);
  /// The ground of `renderer`, whose instance data is number `instance`.
  void DrawTerrainAt(const MeshRenderer& renderer, std::size_t instance, const FrameLight& light);
  Terrain* TerrainFor(const MeshRenderer& renderer);
  void DrawBatches(const FrameLight& light);
  void DrawTrails(core::Scene& scene, const FrameLight& light);
  void DrawSky(const FrameLight& light);
  void UploadInstances();
  /// Uses the variant (its shadowed form when the frame has shadows) and sets the frame's
  /// uniforms on it.
  const GlProgram& UseMeshProgram(Variant variant, const FrameLight& light);
  /// The ground's program (GROUND or GROUND_FAR) with its detail's scale.
  void UseGroundProgram(Variant variant, const FrameLight& light);
  /// Draws the ranges of the frame's chunk draws that are `far` or not, in their order.
  void DrawChunks(bool far);
  /// Works out the sun's square around the near view for this frame.
  void PlaceShadow(FrameLight& light) const;
  void DrawShadowMap(const FrameLight& light);
  void DrawSeas(const FrameLight& light);

  bool _ready = false;
  int _quality;
  RenderStats _stats;
  const core::Scene* _scene = nullptr;

  GlProgram _meshPrograms[VARIANTS];
  GlProgram _depthProgram;
  GLuint _shadowFbo = 0;
  GLuint _shadowMap = 0;
  GlProgram _skyProgram;
  GlProgram _trailProgram;
  GLuint _emptyVao = 0;
  GLuint _instanceBuffer = 0;
  std::size_t _instanceCapacity = 0;
  GLuint _trailVao = 0;
  GLuint _trailBuffer = 0;
  std::size_t _trailCapacity = 0;

  /// In the mesh library's order; "terrain" has none (built per scene).
  std::vector<GlMesh> _meshes;
  std::vector<std::string> _meshNames;
  int _terrainIndex = -1;
  std::vector<Texture> _textures;
  /// The generated textures' pixels, made on a worker thread from Init on; read here once
  /// the worker is joined.
  std::thread _textureMaker;
  std::vector<std::pair<std::string, core::Result<TextureImage>>> _madeImages;
  std::vector<std::unique_ptr<Terrain>> _terrains;

  // Kept between frames so that drawing allocates nothing once they have grown.
  std::vector<MeshRenderer*> _renderers;
  std::vector<TrailRenderer*> _trails;
  std::vector<Item> _opaque;
  std::vector<Item> _blended;
  std::vector<const MeshRenderer*> _terrainRenderers;
  std::vector<InstanceData> _instances;
  std::vector<Batch> _batches;
  std::vector<Item> _casters;
  std::vector<Batch> _casterBatches;
  std::vector<WaterSurface*> _waters;
  std::vector<Sea> _seas;
  std::vector<float> _trailVertices;
  std::vector<ChunkDraw> _chunkDraws;
  std::vector<GLsizei> _drawCounts;
  std::vector<const void*> _drawOffsets;
  /// glMultiDrawElements is there (OpenGL; not OpenGL ES 3.0).
  bool _multiDraw = false;
};

}  // namespace pw::platform::render::gl
