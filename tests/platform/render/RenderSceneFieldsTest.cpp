// Mesh renderers, materials and texture names in scene files; the textures list; each
// renderer's material its own.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "support/ContentFolder.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;
using namespace pw::platform::render;
using pw::platform::math::Vec4;
using pw::test::ContentFolder;
using pw::test::TestGame;

namespace {

// Both entries use generators, so the folder needs no picture files. The Glow prefab and the
// scenes below can name only these two; any other texture name must be refused.
constexpr const char* TEXTURES = R"({"textures": [
  {"name": "white", "generator": "solid"}, {"name": "sphere_glow", "generator": "radial_glow"}]})";

// Gives each test its own content folder, holding a textures list and the Glow prefab, and a game
// that runs on that folder. The textures list is reached through static functions and outlives a
// test, so it is cleared on both sides of each one.
class RenderSceneFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever list an earlier test read, so that the next look-up reads the one written to
    // this folder.
    Textures::Clear();
    folder.Write("textures/textures.json", TEXTURES);
    folder.Prefab("Glow", R"({"name": "Glow", "components": [{"type": "MeshRenderer",
      "mesh": "sphere", "material": {"color": [1, 0, 0, 1], "mainTexture": "sphere_glow"}}]})");
  }
  void TearDown() override { Textures::Clear(); }
  /// Loads a scene with these objects; the error line, or "" once it is the active scene.
  std::string Load(const std::string& objects) {
    // The file is named Main each time, so a second Load in the same test overwrites the first
    // scene's file.
    folder.SceneOfObjects("Main", objects);
    auto scene = game.engine.Loader().LoadScene("scenes/Main.json", "Main", -1);
    if (!scene.ok()) return scene.Error();
    // Reached only after a successful load, so a refused scene leaves the running one untouched.
    // The tests of refused scenes rely on this.
    game.engine.SetScene(std::move(*scene));
    return "";
  }
  std::string File() const { return folder.ScenePath("Main"); }

  // Must stay declared before game: members are initialised in declaration order and game is built
  // from this folder's path. They are destroyed in reverse, so the folder outlasts the game.
  ContentFolder folder;
  TestGame game{folder.Path()};
};

}  // namespace

TEST_F(RenderSceneFieldsTest, MeshRendererReadsMeshMaterialAndTexture) {
  // The three objects cover a material with its keys written out, one whose texture is null, and a
  // prefab whose override changes a single key inside the material.
  ASSERT_EQ(Load(R"({"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "sphere",
      "castShadows": false, "material": {"color": [1, 1, 1, 0.5], "emission": [2, 2, 1, 1],
      "emissionStrength": 3, "mainTexture": "sphere_glow"}}]},
    {"name": "Plain", "components": [{"type": "MeshRenderer", "mesh": "box",
      "material": {"mainTexture": null}}]},
    {"prefab": "Glow", "overrides": {".": {"MeshRenderer": {"material": {"emission": [4, 4, 4, 1]}}}}})"),
            "");
  const auto& ball = *game.Scene().Find("Ball")->GetComponent<MeshRenderer>();
  EXPECT_EQ(ball.mesh.name, "sphere");
  EXPECT_FALSE(ball.castShadows);
  EXPECT_EQ(ball.material.color, (Vec4{1, 1, 1, 0.5f}));
  EXPECT_EQ(ball.material.emission, (Vec4{2, 2, 1, 1})) << "emission is HDR: above 1 is kept";
  EXPECT_FLOAT_EQ(ball.material.emissionStrength, 3);
  EXPECT_EQ(ball.material.mainTexture.name, "sphere_glow");

  const auto& plain = *game.Scene().Find("Plain")->GetComponent<MeshRenderer>();
  // Null is accepted as "no texture" and is also the default, which is why the whole material can
  // be compared with a fresh Material below.
  EXPECT_TRUE(plain.material.mainTexture.IsNone());
  EXPECT_EQ(plain.material, Material{}) << "keys left out keep their defaults";

  const auto& glow = game.Scene().Find("Glow")->GetComponent<MeshRenderer>()->material;
  EXPECT_EQ(glow.emission, (Vec4{4, 4, 4, 1}));
  EXPECT_EQ(glow.color, (Vec4{1, 0, 0, 1})) << "an override keeps the prefab's other keys";
  EXPECT_EQ(glow.mainTexture.name, "sphere_glow");
}

TEST_F(RenderSceneFieldsTest, UnknownNamesAndBadMaterialsRefuseTheSceneWithOneLine) {
  // A good scene has to be running first, so that each refused load has something it could wrongly
  // replace.
  ASSERT_EQ(Load(R"({"name": "Kept"})"), "");
  const std::string f = File();
  struct Case {
    std::string component;
    std::string line;
  };
  // Each component holds exactly one mistake, because the error is compared as a whole. The line
  // narrows from component and field to the key inside the material, as in "MeshRenderer.material:
  // emission: ...", while a wrong mesh name stops at the field.
  const std::vector<Case> cases = {
      {R"({"type": "MeshRenderer", "material": {"mainTexture": "glwo"}})",
       "MeshRenderer.material: mainTexture: no texture \"glwo\""},
      {R"({"type": "MeshRenderer", "material": {"mainTexture": 3}})",
       "MeshRenderer.material: mainTexture: expected a texture name or null, got a whole number"},
      {R"({"type": "MeshRenderer", "material": {"colour": [1, 1, 1, 1]}})",
       "MeshRenderer.material: colour: unknown key"},
      {R"({"type": "MeshRenderer", "material": {"emission": [1, 1, 1]}})",
       "MeshRenderer.material: emission: expected a list of 4 numbers, got 3 items"},
      {R"({"type": "MeshRenderer", "material": "red"})",
       "MeshRenderer.material: expected a material object, got a string"},
      {R"({"type": "MeshRenderer", "mesh": "sphear"})", "MeshRenderer.mesh: no mesh \"sphear\""},
      {R"({"type": "TrailRenderer", "color": [1, 1]})",
       "TrailRenderer.color: expected a list of 4 numbers, got 2 items"},
  };
  for (const Case& c : cases) {
    // The full line is the scene file, the object's name and then the case's text, for example
    // "<path>: Thing: MeshRenderer.mesh: no mesh "sphear"".
    EXPECT_EQ(Load(R"({"name": "Thing", "components": [)" + c.component + "]}"),
              f + ": Thing: " + c.line);
    EXPECT_NE(game.Scene().Find("Kept"), nullptr) << "the scene that ran stays";
  }
}

TEST_F(RenderSceneFieldsTest, EachRendererOwnsItsMaterial) {
  ASSERT_EQ(Load(R"({"prefab": "Glow", "name": "A"}, {"prefab": "Glow", "name": "B"})"), "");
  auto& a = *game.Scene().Find("A")->GetComponent<MeshRenderer>();
  auto& b = *game.Scene().Find("B")->GetComponent<MeshRenderer>();
  // The copy is taken while A is still red. Its later colour check therefore shows that it holds
  // its own values and does not look back at A.
  SceneObject& copy =
      game.Scene().Instantiate(a.Owner(), {0, 0, 0}, pw::platform::math::QUAT_IDENTITY);
  auto& c = *copy.GetComponent<MeshRenderer>();

  a.GetMaterial().color = {0, 1, 0, 1};
  // Writes through SharedMaterial() on purpose: despite its name it gives the renderer's own
  // material, the same object as GetMaterial(), so this must not reach A.
  c.SharedMaterial().emission = {9, 9, 9, 1};
  EXPECT_EQ(&a.GetMaterial(), &a.SharedMaterial());
  EXPECT_EQ(b.material.color, (Vec4{1, 0, 0, 1})) << "from the same prefab, yet not shared";
  EXPECT_EQ(c.material.color, (Vec4{1, 0, 0, 1})) << "a copy made before the change keeps red";
  // The Glow prefab sets no emission, so A should still have the default; the 9s written through
  // the copy would show up here if the two shared a material.
  EXPECT_EQ(a.material.emission, Material{}.emission) << "nor does a copy share back";
}

TEST_F(RenderSceneFieldsTest, ABadTexturesListLeavesNoTexturesAndTheGameLogsItsLineOnce) {
  const auto list = (folder.Path() / Textures::LIST_FILE).string();
  struct Case {
    std::string text;
    std::string error;  // part of the one line
  };
  // The first text is cut off, so its error carries the line number 1 after the path. The others
  // are valid JSON with a wrong shape or a wrong entry, and those about an entry name it by its
  // index or by its name.
  const std::vector<Case> cases = {
      {"{\"textures\": [", list + ":1:"},
      {R"({"images": []})", list + ": expected {\"textures\": [...]}"},
      {R"({"textures": [{"generator": "solid"}]})", "texture 0: needs a \"name\" string"},
      {R"({"textures": [{"name": "a", "generator": "solid"}, {"name": "a", "generator": "solid"}]})",
       "texture \"a\": named twice"},
      {R"({"textures": [{"name": "a"}]})",
       "texture \"a\": needs either a \"file\" or a \"generator\""},
      {R"({"textures": [{"name": "a", "file": "a.png", "generator": "solid"}]})",
       "needs either a \"file\" or a \"generator\""},
      {R"({"textures": [{"name": "a", "file": "missing.png"}]})", "texture \"a\": no file "},
  };
  // Each bad list is read twice: directly through Load, which returns the error, and then through
  // a look-up, which has no way to return it and logs it instead.
  for (const Case& c : cases) {
    folder.Write("textures/textures.json", c.text);
    auto loaded = Textures::Load(folder.Path());
    ASSERT_FALSE(loaded.ok()) << c.text;
    EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
    // The running game reads the list at its first look-up and logs the same line.
    Textures::Clear();
    // The capture starts after the direct Load, so only what the look-ups log is counted.
    LogCapture log;
    EXPECT_TRUE(Textures::All().empty()) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_EQ(log.Lines()[0].message, loaded.Error());
    // The failed read is remembered: this second look-up finds nothing and adds no line. Without
    // that, a game drawing with a broken list would log on every look-up.
    EXPECT_EQ(Textures::Find("a"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u) << "read once from this folder, not again per look-up";
  }

  // The picture's bytes are nonsense, yet the list loads: reading the list checks that the file is
  // there but does not decode it.
  folder.Write("textures/textures.json", R"({"textures": [{"name": "logo", "file": "logo.png"}]})");
  folder.Write("textures/logo.png", "not really a picture");
  EXPECT_TRUE(Textures::Load(folder.Path()).ok());
  ASSERT_NE(Textures::Find("logo"), nullptr);
  EXPECT_EQ(Textures::Find("logo")->file, "logo.png");
}

// Uses no fixture, because it checks the real content rather than a folder written for the test.
// It therefore has to clear the shared list itself, before and after.
TEST(TexturesTest, TheGamesListHoldsTheTexturesItDraws) {
  Textures::Clear();
  TestGame game;  // the game's own content folder
  for (const char* name : {"white", "propeller", "propeller_blur_1", "propeller_blur_2",
                           "propeller_blur_3", "sphere_glow", "trail"}) {
    const TextureDesc* t = Textures::Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_FALSE(t->generator.empty() && t->file.empty()) << name;
  }
  Textures::Clear();
}
