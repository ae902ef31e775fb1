// The scene pass on a real context: a level as the player sees it after Play (sky above,
// ground below, the glowing spheres in HDR, a level in few draw calls, less ground at low
// quality), the ground from its terrain surface, the camera's field of view and
// handedness, and the trails.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/TerrainSurface.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/render/WaterSurface.hpp"
#include "platform/render/gl/SceneRenderer.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "support/GlTestWindow.hpp"
#include "support/TestGame.hpp"

namespace pw::platform::render::gl {
namespace {

using core::SceneObject;
using math::Vec3;
using test::GlTestWindow;

constexpr int W = GlTestWindow::WIDTH;
constexpr int H = GlTestWindow::HEIGHT;

/// The post chain's kind of target: half-float colour (8-bit where the context cannot
/// render floats) with depth, bound while it lives.
class Target {
 public:
  Target() {
    hdr = GlTestWindow::Get()->HasFloatColorBuffer();
    glGenFramebuffers(1, &_fbo);
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, W, H, 0, GL_RGBA,
                 hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, W, H);
  }
  ~Target() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &_fbo);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  /// Linear RGBA floats, bottom row first.
  std::vector<float> ReadFloats() const {
    std::vector<float> out(static_cast<std::size_t>(W * H * 4));
    glReadPixels(0, 0, W, H, GL_RGBA, GL_FLOAT, out.data());
    return out;
  }

  bool hdr = false;
  bool complete = false;

 private:
  GLuint _fbo = 0, _color = 0, _depth = 0;
};

/// The bound target's pixels as RGBA8, bottom row first. A float target is read as floats
/// (all ES allows for one) and clamped to 0..1.
std::vector<std::uint8_t> ReadFrame() {
  GLint type = GL_UNSIGNED_BYTE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
  if (type != GL_FLOAT) return test::ReadPixels(W, H);
  std::vector<float> f(static_cast<std::size_t>(W * H * 4));
  glReadPixels(0, 0, W, H, GL_RGBA, GL_FLOAT, f.data());
  std::vector<std::uint8_t> out(f.size());
  for (std::size_t i = 0; i < f.size(); ++i)
    out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(f[i], 0.0f, 1.0f) * 255));
  return out;
}

/// The pixel at (x, y) from the bottom left.
const std::uint8_t* At(const std::vector<std::uint8_t>& rgba, int x, int y) {
  return &rgba[static_cast<std::size_t>((y * W + x) * 4)];
}

/// Mean colour of rows [y0, y1) (0 at the bottom).
Vec3 MeanOfRows(const std::vector<std::uint8_t>& rgba, int y0, int y1) {
  Vec3 sum{0, 0, 0};
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::uint8_t* p = At(rgba, x, y);
      sum += Vec3{p[0], p[1], p[2]};
    }
  }
  return sum / static_cast<float>((y1 - y0) * W);
}

std::string OutputPath(const std::string& name) {
  return std::string(PW_TEST_OUTPUT_DIR) + "/" + name + (GlTestWindow::Get()->IsEs() ? "_es" : "") +
         ".png";
}

/// One renderer for the program, made after the window (so it goes before it at exit,
/// while the context is still there).
SceneRenderer& Renderer() {
  static SceneRenderer renderer;
  static const bool ready = [] {
    auto built = renderer.Init(GlTestWindow::Get()->IsEs());
    EXPECT_TRUE(built.ok()) << built.Error();
    return built.ok();
  }();
  (void)ready;
  return renderer;
}

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GlTestWindow::Get() == nullptr) GTEST_FAIL() << "no GL context: " << GlTestWindow::Error();
    target = std::make_unique<Target>();
    ASSERT_TRUE(target->complete);
    Renderer().SetQuality(QualitySettings::HIGH);
  }
  void TearDown() override { Renderer().SceneUnloaded(); }

  std::unique_ptr<Target> target;
};

/// A level as it waits for Play, the main camera put where the chase camera flies: 10 m
/// behind the aeroplane and 2.6 m above it, looking along its heading a little down.
struct ChaseView {
  test::TestGame game{test::Services::Platform};
  Camera* camera = nullptr;
  SceneObject* aeroplane = nullptr;

  explicit ChaseView(const char* level) { Load(level); }

  void Load(const char* level) {
    camera = nullptr;
    if (!game.Load(level)) return;
    game.Frames(2);
    SceneObject* cameraObject = game.Scene().Find("MainCamera");
    aeroplane = game.Scene().Find("Aeroplane");
    if (cameraObject == nullptr || aeroplane == nullptr) return;
    camera = cameraObject->GetComponent<Camera>();
    const core::Transform& plane = aeroplane->GetTransform();
    camera->GetTransform().SetPositionAndRotation(
        plane.Position() + plane.Rotation() * Vec3{0, 2.6f, -10},
        plane.Rotation() * math::AngleAxis(8, math::RIGHT));
  }
};

TEST_F(SceneRendererTest, ALevelShowsSkyGroundAndTheAeroplaneFromBehind) {
  ChaseView view("Level1");
  ASSERT_NE(view.camera, nullptr);
  test::TestGame& game = view.game;
  Camera* camera = view.camera;

  SceneRenderer& r = Renderer();
  r.Draw(game.Scene(), *camera, W, H);
  const SceneRenderer::RenderStats high = r.Stats();
  std::vector<std::uint8_t> rgba = ReadFrame();
  EXPECT_TRUE(test::SavePng(OutputPath("level1"), rgba, W, H));

  EXPECT_LE(high.drawCalls, 200);
  EXPECT_GT(high.instances, 20) << "trees, rocks, spheres and the aeroplane's parts";
  EXPECT_GT(test::MeanChroma(rgba), 8) << "not one flat colour";
  const Vec3 sky = MeanOfRows(rgba, H - 20, H);
  const Vec3 ground = MeanOfRows(rgba, 0, 20);
  EXPECT_GT(sky.z, sky.x + 20) << "blue sky at the top";
  EXPECT_GT(sky.z, ground.z + 20) << "the ground below is not sky";
  // The aeroplane sits in the middle, darker and redder than the sky around it.
  const std::uint8_t* middle = At(rgba, W / 2, H / 2);
  EXPECT_LT(middle[2], sky.z - 30) << "something solid in front of the camera";

  r.SetQuality(QualitySettings::LOW);
  r.Draw(game.Scene(), *camera, W, H);
  EXPECT_LT(r.Stats().triangles, high.triangles) << "less ground at low quality";
}

// The ground past the fine grain and outside the shadows is drawn by a cheaper program:
// its pixels must be those of the full one, at both qualities (a seam at 260 m otherwise).
TEST_F(SceneRendererTest, TheFarGroundLooksAsTheFullGroundProgramDrawsIt) {
  ChaseView view("Level1");
  ASSERT_NE(view.camera, nullptr);
  SceneRenderer& r = Renderer();
  for (int quality : {QualitySettings::HIGH, QualitySettings::LOW}) {
    r.SetQuality(quality);
    r.Draw(view.game.Scene(), *view.camera, W, H);
    const std::vector<std::uint8_t> cheap = ReadFrame();
    EXPECT_GT(r.Stats().farChunks, 0) << "quality " << quality;
    r.cheapFarGround = false;
    r.Draw(view.game.Scene(), *view.camera, W, H);
    r.cheapFarGround = true;
    EXPECT_EQ(r.Stats().farChunks, 0);
    const std::vector<std::uint8_t> full = ReadFrame();
    int differing = 0;
    for (std::size_t i = 0; i < cheap.size(); ++i) differing += std::abs(cheap[i] - full[i]) > 1;
    EXPECT_EQ(differing, 0) << "quality " << quality;
  }
}

// HIGH draws the sun's shadow map with the aeroplane in it, and the aeroplane's shadow
// darkens the runway and nothing gets lighter for it; LOW draws no map.
TEST_F(SceneRendererTest, TheAeroplaneCastsAShadowAtHighQualityOnly) {
  ChaseView view("Level1");
  ASSERT_NE(view.camera, nullptr);
  SceneRenderer& r = Renderer();
  r.Draw(view.game.Scene(), *view.camera, W, H);
  EXPECT_TRUE(r.Stats().shadowPass);
  const int casters = r.Stats().shadowCasters;
  EXPECT_GE(casters, 3) << "the aeroplane's parts";
  const std::vector<std::uint8_t> shadowed = ReadFrame();
  EXPECT_TRUE(test::SavePng(OutputPath("shadow"), shadowed, W, H));

  std::vector<MeshRenderer*> parts;
  view.aeroplane->GetComponentsInChildren(parts, true);
  for (MeshRenderer* part : parts) part->castShadows = false;
  r.Draw(view.game.Scene(), *view.camera, W, H);
  EXPECT_LT(r.Stats().shadowCasters, casters);
  const std::vector<std::uint8_t> unshadowed = ReadFrame();
  int darker = 0, lighter = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::uint8_t* a = At(shadowed, x, y);
      const std::uint8_t* b = At(unshadowed, x, y);
      const int d = (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]);
      if (d < -12) ++darker;
      if (d > 12) ++lighter;
    }
  }
  EXPECT_GT(darker, 150) << "the aeroplane's shadow on the runway";
  EXPECT_LT(lighter, 10) << "a shadow only takes light away";

  for (MeshRenderer* part : parts) part->castShadows = true;
  r.SetQuality(QualitySettings::LOW);
  r.Draw(view.game.Scene(), *view.camera, W, H);
  EXPECT_FALSE(r.Stats().shadowPass);
  EXPECT_EQ(r.Stats().shadowCasters, 0);
}

// A WaterSurface's mesh is a sea that moves with time and mirrors more sky the flatter
// it is seen.
TEST_F(SceneRendererTest, TheSeaMovesAndMirrorsTheSkyTowardsTheHorizon) {
  test::TestGame game;
  core::Scene& scene = game.NewScene();
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  // 30 m up, looking 25 degrees down with the sun behind (no glint in view): the horizon
  // near the top of the picture.
  camera.GetTransform().SetPositionAndRotation(
      {0, 30, 0}, math::AngleAxis(180, math::UP) * math::AngleAxis(25, math::RIGHT));
  SceneObject& sea = scene.CreateObject("Sea");
  sea.GetTransform().SetLocalScale({3000, 1, 3000});
  auto& renderer = sea.AddComponent<MeshRenderer>();
  renderer.mesh = "plane";
  renderer.material.color = {0.05f, 0.22f, 0.32f, 1};
  sea.AddComponent<WaterSurface>();
  game.Frames(1);
  Renderer().Draw(scene, camera, W, H);
  const std::vector<std::uint8_t> before = ReadFrame();
  EXPECT_TRUE(test::SavePng(OutputPath("sea"), before, W, H));
  game.Seconds(0.5);
  Renderer().Draw(scene, camera, W, H);
  const std::vector<std::uint8_t> after = ReadFrame();
  long moved = 0;
  for (std::size_t i = 0; i < before.size(); i += 4) {
    moved += std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) +
             std::abs(before[i + 2] - after[i + 2]);
  }
  EXPECT_GT(moved, static_cast<long>(W) * H / 4) << "the ripples move";
  const Vec3 far = MeanOfRows(before, H * 3 / 4, H * 3 / 4 + 10);
  const Vec3 near = MeanOfRows(before, 0, 10);
  EXPECT_GT(far.x + far.y + far.z, near.x + near.y + near.z + 30)
      << "the sky in the water towards the horizon, its own dark colour below";
}

TEST_F(SceneRendererTest, AGlowingSphereInViewIsBrighterThanWhite) {
  if (!target->hdr) GTEST_SKIP() << "this context renders no float colour";
  test::TestGame game{test::Services::Platform};
  ASSERT_TRUE(game.Load("Level1"));
  game.Frames(2);
  SceneObject* sphere = game.Scene().Find("Sphere01");
  ASSERT_NE(sphere, nullptr);
  Camera* camera = game.Scene().Find("MainCamera")->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  // Look at the sphere from 15 m south of it.
  const Vec3 at = sphere->GetTransform().Position();
  camera->GetTransform().SetPositionAndRotation(at - Vec3{0, 0, 15}, math::QUAT_IDENTITY);
  Renderer().Draw(game.Scene(), *camera, W, H);
  std::vector<float> pixels = target->ReadFloats();
  const std::size_t centre = static_cast<std::size_t>((H / 2 * W + W / 2) * 4);
  EXPECT_GT(std::max({pixels[centre], pixels[centre + 1], pixels[centre + 2]}), 1.0f)
      << "the sphere's middle is HDR (in the cyan of the HUD's sphere icon)";
  int above = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    if (std::max({pixels[i], pixels[i + 1], pixels[i + 2]}) > 1.0f) ++above;
  }
  EXPECT_GT(above, 200) << "the glow covers the sphere, not a pixel or two";
  EXPECT_TRUE(test::SavePng(OutputPath("sphere"), ReadFrame(), W, H));
}

TEST_F(SceneRendererTest, ANewLevelBringsItsOwnGround) {
  ChaseView view("Level1");
  ASSERT_NE(view.camera, nullptr);
  Renderer().Draw(view.game.Scene(), *view.camera, W, H);
  const Vec3 meadow = MeanOfRows(ReadFrame(), H / 2 - 10, H / 2);
  view.Load("Level2");
  ASSERT_NE(view.camera, nullptr);
  Renderer().Draw(view.game.Scene(), *view.camera, W, H);
  const Vec3 canyon = MeanOfRows(ReadFrame(), H / 2 - 10, H / 2);
  EXPECT_GT(meadow.y, meadow.x) << "green grass beside the runway";
  EXPECT_GT(canyon.x, canyon.y) << "red canyon floor, not the last level's grass";
}

TEST_F(SceneRendererTest, TheGroundIsDrawnFromItsTerrainSurfaceAndNotWithoutOne) {
  core::LogCapture log;
  test::TestGame game;
  core::Scene& scene = game.NewScene();
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  Renderer().Draw(scene, camera, W, H);
  const Vec3 sky = MeanOfRows(ReadFrame(), 0, 20);
  // Flat green ground 5 m below the eye, 400 m across, from a grid written as a scene would.
  SceneObject& ground = scene.CreateObject("Ground");
  ground.GetTransform().SetPosition({-200, -5, -10});
  auto& renderer = ground.AddComponent<MeshRenderer>();
  renderer.mesh = "terrain";
  renderer.material.color = {0.2f, 0.6f, 0.2f, 1};
  SceneObject& bare = scene.CreateObject("Bare");
  bare.AddComponent<MeshRenderer>().mesh = "terrain";
  ground.AddComponent<TerrainSurface>().SetHeights(2, 2, {0, 0, 0, 0}, {400, 1, 400});
  Renderer().Draw(scene, camera, W, H);
  Renderer().Draw(scene, camera, W, H);
  const Vec3 below = MeanOfRows(ReadFrame(), 0, 20);
  EXPECT_GT(below.y, below.x + 20) << "green ground under the eye";
  EXPECT_GT(std::abs(below.z - sky.z), 20) << "not the sky";
  EXPECT_EQ(log.Count(core::LogLevel::Warning), 1) << "once, for the object without a surface";
  EXPECT_TRUE(log.Contains(core::LogLevel::Warning,
                           "object \"Bare\": a \"terrain\" mesh needs a TerrainSurface"));
}

/// A camera at the origin looking along +z over an empty sky, and a white box.
struct BoxInView {
  test::TestGame game;
  Camera* camera = nullptr;
  SceneObject* box = nullptr;
  BoxInView() {
    core::Scene& scene = game.NewScene();
    camera = &scene.CreateObject("Camera").AddComponent<Camera>();
    box = &scene.CreateObject("Box");
    auto& renderer = box->AddComponent<MeshRenderer>();
    renderer.mesh = "box";
    renderer.material.emission = {1, 1, 1, 1};
  }
  /// Pixels of the frame that are not sky (the box is brighter than any of it), and the
  /// mean x of those pixels.
  int Covered(float& meanX) {
    Renderer().Draw(game.Scene(), *camera, W, H);
    std::vector<std::uint8_t> rgba = ReadFrame();
    int n = 0;
    double sumX = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const std::uint8_t* p = At(rgba, x, y);
        if (p[0] > 200 && p[1] > 200) {
          ++n;
          sumX += x;
        }
      }
    }
    meanX = n > 0 ? static_cast<float>(sumX / n) : -1;
    return n;
  }
};

TEST_F(SceneRendererTest, ANarrowerFieldOfViewShowsAnObjectLarger) {
  BoxInView view;
  view.box->GetTransform().SetPosition({0, 0, 10});
  float x = 0;
  view.camera->fieldOfView = 60;
  const int wide = view.Covered(x);
  view.camera->fieldOfView = 30;
  const int narrow = view.Covered(x);
  EXPECT_GT(wide, 100);
  // Half the angle: about 3.5 times the area (tan 30 / tan 15, squared).
  EXPECT_GT(narrow, wide * 3);
  EXPECT_NEAR(x, W / 2.0f, 3) << "centred";
}

TEST_F(SceneRendererTest, ThingsToTheRightAppearOnTheRightAndAboveAtTheTop) {
  BoxInView view;
  float x = 0;
  view.box->GetTransform().SetPosition({3, 0, 10});
  ASSERT_GT(view.Covered(x), 50);
  EXPECT_GT(x, W * 0.6f) << "+x is to the right: the picture is not mirrored";
  // Turning the camera right (+90 degrees about up) brings a box at +x into the middle.
  view.box->GetTransform().SetPosition({10, 0, 0});
  view.camera->GetTransform().SetRotation(math::AngleAxis(90, math::UP));
  ASSERT_GT(view.Covered(x), 50);
  EXPECT_NEAR(x, W / 2.0f, 3);
  // Above the eye is the top of the picture (rows count from the bottom).
  view.camera->GetTransform().SetRotation(math::QUAT_IDENTITY);
  view.box->GetTransform().SetPosition({0, 3, 10});
  Renderer().Draw(view.game.Scene(), *view.camera, W, H);
  std::vector<std::uint8_t> rgba = ReadFrame();
  EXPECT_GT(At(rgba, W / 2, H * 3 / 4 + 2)[0], 200);
  EXPECT_LT(At(rgba, W / 2, H / 4)[0], 200);
}

TEST_F(SceneRendererTest, ATrailIsARibbonThatFadesWithAge) {
  BoxInView view;
  view.box->SetActive(false);
  // A trail 2 m wide from the left of the view to the right, its points added over time.
  SceneObject& emitter = view.game.Scene().CreateObject("Emitter");
  auto& trail = emitter.AddComponent<TrailRenderer>();
  trail.time = 2;
  trail.startWidth = 2;
  trail.endWidth = 2;
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i <= 40; ++i) {
    emitter.GetTransform().SetPosition({-16.0f + 0.8f * static_cast<float>(i), 0, 20});
    view.game.Frames(1, 1.0 / 30.0);
  }
  ASSERT_GE(trail.PointCount(), 30);
  trail.SetEnabled(false);
  Renderer().Draw(view.game.Scene(), *view.camera, W, H);
  const std::vector<std::uint8_t> sky = ReadFrame();
  trail.SetEnabled(true);
  Renderer().Draw(view.game.Scene(), *view.camera, W, H);
  EXPECT_EQ(Renderer().Stats().drawCalls, 2) << "sky and one call for the trail";
  std::vector<std::uint8_t> rgba = ReadFrame();
  // Brightness above the sky alone.
  auto lift = [&](int x, int y) {
    const std::uint8_t* p = At(rgba, x, y);
    const std::uint8_t* s0 = At(sky, x, y);
    return p[0] + p[1] + p[2] - s0[0] - s0[1] - s0[2];
  };
  const int newest = lift(W * 3 / 4, H / 2), oldest = lift(W / 4, H / 2);
  EXPECT_GT(newest, 60) << "the new end is a bright white ribbon";
  EXPECT_GT(newest, oldest + 20) << "the old end has faded";
  EXPECT_GT(oldest, 0) << "but is still there";
  EXPECT_EQ(lift(W / 2, H / 2 + 30), 0) << "nothing above the ribbon";
  EXPECT_TRUE(test::SavePng(OutputPath("trail"), rgba, W, H));
}

}  // namespace
}  // namespace pw::platform::render::gl
