// The mesh library: names in the order added, each built by its builder; a name added
// twice or without a builder is one error line and changes nothing; "terrain" needs none.
// And the library the program registers: the platform's primitives, then the game
// folders' meshes, so a scene names a game mesh as it names a primitive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshLibrary.hpp"

using namespace pw::platform;
using render::MeshData;
using render::MeshLibrary;

namespace {

MeshData OneTriangle() {
  render::MeshBuilder b;
  b.FlatTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, math::UP);
  return b.Finish();
}

MeshData Empty() {
  return {};
}

}  // namespace

TEST(MeshLibraryTest, NamesKeepTheirOrderAndAMistakeIsOneLineThatChangesNothing) {
  core::LogCapture log;
  MeshLibrary library;
  library.Add("kite", OneTriangle);
  library.Add(MeshLibrary::TERRAIN, nullptr);
  library.Add("balloon", Empty);
  EXPECT_EQ(log.Count(core::LogLevel::Error), 0);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"kite", "terrain", "balloon"}));
  EXPECT_EQ(library.Build("kite").TriangleCount(), 1u);
  EXPECT_TRUE(library.Build(MeshLibrary::TERRAIN).indices.empty()) << "built per scene";
  EXPECT_TRUE(library.Build("zeppelin").indices.empty());
  EXPECT_FALSE(library.Has("zeppelin"));

  library.Add("kite", Empty);
  EXPECT_TRUE(log.Contains(core::LogLevel::Error, "mesh \"kite\" is added twice"));
  EXPECT_EQ(library.Build("kite").TriangleCount(), 1u) << "the first stays";
  library.Add("glider", nullptr);
  EXPECT_TRUE(log.Contains(core::LogLevel::Error, "mesh \"glider\" has no builder"));
  EXPECT_FALSE(library.Has("glider"));
  EXPECT_EQ(log.Count(core::LogLevel::Error), 2);

  library.Remove("kite");
  library.Remove("zeppelin");  // not there: nothing happens
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"terrain", "balloon"}));
}

// The window draws opaque batches of different meshes in this order, as it always has.
TEST(MeshLibraryTest, TheProgramsLibraryHasThePrimitivesFirstThenTheGamesMeshes) {
  const std::vector<std::string> names = MeshLibrary::Instance().Names();
  const std::vector<std::string> expected = {
      "box",     "sphere",         "ring",      "cylinder",       "cone",   "plane", "quad",
      "terrain", "aeroplane_body", "propeller", "propeller_blur", "runway", "tree",  "rock",
      "arch",    "tower",          "bird"};
  EXPECT_EQ(names, expected);
}
