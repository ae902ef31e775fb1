// Start-up and shut-down of the game.
#include "platform/app/Game.hpp"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/EventStream.hpp"
#include "platform/app/GameSetup.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/app/ScriptFile.hpp"
#include "platform/app/ScriptPlayer.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/app/UiDump.hpp"
#include "platform/app/WindowedRunner.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SystemLocale.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Random.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/render/Textures.hpp"

namespace pw::platform::app {

using namespace platform::core;

namespace {

/// The game's systems of one run, in the engine at their places while it lives.
class AddedSystems {
 public:
  AddedSystems(Engine& engine, GameSystems systems)
      : _engine(engine), _systems(std::move(systems)) {
    for (auto& s : _systems.players) _engine.AddSystem(*s, SystemOrder::PLAYERS);
    for (auto& s : _systems.observers) _engine.AddSystem(*s, SystemOrder::OBSERVERS);
  }
  ~AddedSystems() {
    for (auto& s : _systems.observers) _engine.RemoveSystem(*s);
    for (auto& s : _systems.players) _engine.RemoveSystem(*s);
  }
  AddedSystems(const AddedSystems&) = delete;
  AddedSystems& operator=(const AddedSystems&) = delete;

 private:
  Engine& _engine;
  GameSystems _systems;
};

/// The system's preferred languages as SDL reports them ("de-DE", "en"), most preferred
/// first; none when SDL knows none.
std::vector<std::string> PreferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (list == nullptr) return locales;
  for (const SDL_Locale* l = list; l->language != nullptr; ++l) {
    std::string locale = l->language;
    if (l->country != nullptr) locale += std::string("-") + l->country;
    locales.push_back(std::move(locale));
  }
  SDL_free(list);
  return locales;
}

/// The clip and texture lists, read before the first scene so that a bad one is its own
/// line rather than the first scene's missing clip; a folder without one finds out when a
/// scene asks for a clip or a texture.
Result<void> LoadContentLists(const std::filesystem::path& contentDir) {
  std::error_code ec;
  if (std::filesystem::exists(contentDir / audio::AudioClips::LIST_FILE, ec)) {
    if (Result<void> clips = audio::AudioClips::Load(contentDir); !clips.ok()) return clips;
  }
  if (std::filesystem::exists(contentDir / render::Textures::LIST_FILE, ec)) {
    if (Result<void> textures = render::Textures::Load(contentDir); !textures.ok()) return textures;
  }
  return Ok();
}

}  // namespace

std::filesystem::path ResolveContentDir(const Options& options) {
  if (options.content) return *options.content;
  if (char* base = SDL_GetBasePath()) {
    // bin/../share/paperwing/content, written without the "..", for the messages.
    std::filesystem::path installed =
        (std::filesystem::path(base) / ".." / "share" / "paperwing" / "content").lexically_normal();
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::exists(installed / "build.json", ec)) return installed;
  }
  return PW_SOURCE_CONTENT_DIR;
}

std::filesystem::path ResolveDataDir(const Options& options) {
  if (options.dataDir) return *options.dataDir;
  if (char* pref = SDL_GetPrefPath("Paperwing", "paperwing")) {
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
  }
  return std::filesystem::temp_directory_path() / "paperwing";
}

WindowSetup WindowSetupFor(const Options& options, const std::filesystem::path& dataDir,
                           const std::filesystem::path& contentDir) {
  WindowSetup setup;
  const WindowSize size = options.size.value_or(Options::DEFAULT_WINDOW_SIZE);
  setup.width = size.width;
  setup.height = size.height;
  setup.fullscreen = options.fullscreen;
  setup.dataDir = dataDir;
  setup.contentDir = contentDir;
  return setup;
}

void RunHeadless(Engine& engine, const Options& options, const std::function<void()>& onFrame) {
  std::int64_t frames = 0;
  while (!engine.QuitRequested()) {
    engine.RunFrame(options.frameTime);
    frames++;
    if (onFrame) onFrame();
    if (options.frames && frames >= *options.frames) break;
    // --seconds 2 at 1/60 s frames stops at frame 120, not 121.
    if (options.seconds && Time::RealTimeExact() + Time::DUE_TOLERANCE >= *options.seconds) break;
  }
}

int RunGame(const Options& options, const GameSetup& game) {
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return EXIT_OK;
  }
  if (options.version) {
    std::printf("paperwing %s\n", PW_VERSION);
    return EXIT_OK;
  }
  if (options.seed) math::Random::Seed(*options.seed);

  std::filesystem::path dataDir = ResolveDataDir(options);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("cannot create the data folder " + dataDir.string() + ": " + ec.message());
    return EXIT_FAILURE_AT_RUN_TIME;
  }
  Log::SetFile(dataDir / "paperwing.log");

  // The whole script is read and checked before anything runs.
  std::optional<ScriptFile> script;
  if (options.script) {
    Result<ScriptFile> parsed = LoadScript(*options.script);
    if (!parsed.ok()) {
      Log::Error(parsed.Error());
      Log::SetFile({});
      return EXIT_BAD_USAGE_OR_CONTENT;
    }
    script = std::move(*parsed);
  }

  // Without its content folder nothing else can be read: say so once, before the
  // bindings and the build list each find their file missing.
  const std::filesystem::path contentDir = ResolveContentDir(options);
  if (!std::filesystem::is_directory(contentDir, ec)) {
    Log::Error("no content folder at " + contentDir.string() +
               (options.content ? " (--content)" : " (give one with --content DIR)"));
    Log::SetFile({});
    return EXIT_BAD_USAGE_OR_CONTENT;
  }

  TypeRegistry& types = TypeRegistry::Instance();
  render::MeshLibrary& meshes = render::MeshLibrary::Instance();
  if (game.registerAll) game.registerAll(types, meshes);
  prefs::PreferencesStore store(dataDir);
  int status = EXIT_OK;
  {
    // Every system takes its place in the frame from SystemOrder.hpp, whenever it is added:
    // the services' input, pointer step, audio and physics now, the game's players and
    // observers next, the window's renderer when it opens.
    Engine engine(contentDir);  // a fresh process state: clocks at 0
    prefs::PreferencesStore::SetCurrent(&store);
    SystemLocale::SetPreferred(PreferredLocales());
    PlatformServices services(engine);
    std::optional<EventStream> events;
    if (options.events) events.emplace(engine);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(engine, services.Input(), services.Pointers(), std::move(*script));
    AddedSystems gameSystems(
        engine, game.systems
                    ? game.systems(GameRun{options, engine, services, events ? &*events : nullptr})
                    : GameSystems{});
    // The window opens before the first scene loads, so the scene starts with the
    // window's screen size and the renderer sees the load.
    std::optional<WindowedRunner> window;
    if (!options.headless) {
      window.emplace(engine, services);
      Result<void> opened =
          window->Open(WindowSetupFor(options, dataDir, engine.Loader().ContentDir()));
      if (!opened.ok()) {
        Log::Error("cannot open the game window: " + opened.Error() +
                   " (--headless plays without one)");
        status = EXIT_FAILURE_AT_RUN_TIME;
      }
    }
    if (status == EXIT_OK) {
      Result<void> started = engine.LoadBuildList();
      if (started.ok()) started = LoadContentLists(contentDir);
      if (started.ok()) {
        started = options.scene ? engine.LoadSceneNow(*options.scene)
                                : engine.LoadSceneNow(options.level.value_or(0));
      }
      if (!started.ok()) {
        Log::Error(started.Error());
        status = EXIT_BAD_USAGE_OR_CONTENT;
      } else {
        engine.OnSceneLoaded([&store](Scene&) { store.Save(); });
        UiDumps dumps;
        for (const UiDumpRequest& dump : options.uiDumps) dumps.Add(dump.file, dump.seconds);
        if (window) {
          window->SetAfterFrame([&dumps] { dumps.Due(); });
          status = window->Run(options);
          window->SetAfterFrame({});
        } else {
          RunHeadless(engine, options, [&dumps] { dumps.Due(); });
        }
        if (!dumps.Finish() && status == EXIT_OK) status = EXIT_FAILURE_AT_RUN_TIME;
      }
    }
  }
  store.Save();
  if (game.unregisterAll) game.unregisterAll(types, meshes);
  Log::SetFile({});
  return status;
}

}  // namespace pw::platform::app
