// Fuzz targets for content: scene files (loaded, and played for a few frames), the build
// list, the bindings, the clip list and the texture list with its generators.
#include "FuzzTargets.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/core/BuildList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/gl/TextureImages.hpp"

namespace pw::fuzz {

using platform::core::Engine;
using platform::core::Log;

namespace {

/// The scratch content with the input as scenes/Fuzz.json, in the build list.
const std::filesystem::path& ContentWithScene(const std::uint8_t* data, std::size_t size) {
  // The list is the same for every input, so it is written once per process; only the scene file
  // below changes from run to run.
  static const bool listed = [] {
    WriteFile(ScratchContent() / "build.json",
              R"({"scenes": ["Boot", "Level1", "Level2", "Level3", "GameCompletedScreen", )"
              R"("Sandbox", "FlightTest", "LoopTest", "Fuzz"]})");
    return true;
  }();
  (void)listed;
  // Overwrites the scene of the previous input, so a caller must finish with one engine before
  // asking for the next content.
  WriteFile(ScratchContent() / "scenes" / "Fuzz.json", Text(data, size));
  return ScratchContent();
}

}  // namespace

int FuzzScene(const std::uint8_t* data, std::size_t size) {
  // The argument is evaluated first, so the scene file is on disk before the engine is given the
  // folder. A new engine for each input keeps one scene from affecting the next.
  Engine engine(ContentWithScene(data, size));
  auto scene = engine.Loader().LoadScene("scenes/Fuzz.json", "Fuzz", -1);
  // Logging the error is part of the test: the message may quote the input, and the log sink
  // aborts on a line that is not clean UTF-8.
  if (!scene.ok()) Log::Error(scene.Error());
  return 0;
}

int FuzzSceneFrames(const std::uint8_t* data, std::size_t size) {
  Engine engine(ContentWithScene(data, size));
  {
    // The services refer to the engine, so they live in an inner block and are gone before it is.
    platform::app::PlatformServices services(engine);
    if (auto built = engine.LoadBuildList(); !built.ok()) Log::Error(built.Error());
    auto loaded = engine.LoadSceneNow("Fuzz");
    if (!loaded.ok()) {
      Log::Error(loaded.Error());
    } else {
      // Five frames of a sixtieth of a second let accepted components start and update, which
      // loading alone does not exercise.
      for (int frame = 0; frame < 5; ++frame) engine.RunFrame(1.0 / 60.0);
    }
  }
  return 0;
}

int FuzzBuildList(const std::uint8_t* data, std::size_t size) {
  // An emptied folder, so nothing from an earlier input can be read by mistake.
  const std::filesystem::path folder = FreshDataFolder();
  WriteFile(folder / "build.json", Text(data, size));
  platform::core::BuildList list;
  if (auto loaded = list.Load(folder); !loaded.ok()) Log::Error(loaded.Error());
  // Runs over whatever names the list holds, even after a failed load; the results are dropped
  // because only a crash matters.
  for (int i = 0; i < list.Count(); ++i) (void)platform::core::BuildList::FileOf(list.NameAt(i));
  return 0;
}

int FuzzBindings(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = FreshDataFolder() / "bindings.json";
  WriteFile(file, Text(data, size));
  platform::input::InputBindings bindings;
  // Load returns a list of problems instead of a single result, and each goes through the checked
  // log.
  for (const std::string& problem : bindings.Load(file)) Log::Error(problem);
  return 0;
}

int FuzzClips(const std::uint8_t* data, std::size_t size) {
  // Replaces the list in the scratch copy, leaving the game's own content as it was.
  WriteFile(ScratchContent() / platform::audio::AudioClips::LIST_FILE, Text(data, size));
  Engine engine(ScratchContent());
  if (auto loaded = platform::audio::AudioClips::Load(ScratchContent()); !loaded.ok())
    Log::Error(loaded.Error());
  return 0;
}

int FuzzTextures(const std::uint8_t* data, std::size_t size) {
  WriteFile(ScratchContent() / platform::render::Textures::LIST_FILE, Text(data, size));
  Engine engine(ScratchContent());
  if (auto loaded = platform::render::Textures::Load(ScratchContent()); !loaded.ok()) {
    Log::Error(loaded.Error());
    // Stops here so that textures are generated only from a list that loaded.
    return 0;
  }
  for (const auto& texture : platform::render::Textures::All()) {
    // Entries without a generator have nothing to compute, so only the generated ones are built.
    if (texture.generator.empty()) continue;
    auto image = platform::render::gl::GenerateTexture(texture);
    if (!image.ok()) Log::Error(image.Error());
  }
  return 0;
}

}  // namespace pw::fuzz
