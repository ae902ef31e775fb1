// Start-up and shut-down of the game.
#include "platform/app/Game.hpp"

#include <SDL.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/EventStream.hpp"
#include "platform/app/GameSetup.hpp"
#include "platform/app/PlatformServices.hpp"
#include "platform/app/Replay.hpp"
#include "platform/app/ScriptFile.hpp"
#include "platform/app/ScriptPlayer.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/app/UiDump.hpp"
#include "platform/app/WindowedRunner.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/RunRecording.hpp"
#include "platform/core/SystemLocale.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/input/InputConfiguration.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/math/Random.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/render/Textures.hpp"
#include "platform/services/WallClock.hpp"

namespace pw::platform::app {

using namespace platform::core;

namespace {

const std::chrono::steady_clock::time_point LAUNCH = std::chrono::steady_clock::now();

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

double SecondsSinceLaunch() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - LAUNCH).count();
}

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

void RunHeadless(Engine& engine, const Options& options, const std::function<void()>& onFrame,
                 ReplayRecorder* recorder) {
  std::int64_t frames = 0;
  while (!engine.QuitRequested()) {
    if (recorder != nullptr) recorder->BeginFrame(options.frameTime);
    engine.RunFrame(options.frameTime);
    if (recorder != nullptr) recorder->EndFrame();
    frames++;
    if (onFrame) onFrame();
    if (options.frames && frames >= *options.frames) break;
    // --seconds 2 at 1/60 s frames stops at frame 120, not 121.
    if (options.seconds && Time::RealTimeExact() + Time::DUE_TOLERANCE >= *options.seconds) break;
  }
}

namespace {

/// A device source added to the input system for as long as this lives.
class SourceAdded {
 public:
  SourceAdded(input::InputSystem& input, input::DeviceSource& source)
      : _input(input), _source(source) {
    _input.AddSource(_source);
  }
  ~SourceAdded() { _input.RemoveSource(_source); }
  SourceAdded(const SourceAdded&) = delete;
  SourceAdded& operator=(const SourceAdded&) = delete;

 private:
  input::InputSystem& _input;
  input::DeviceSource& _source;
};

/// A replay's run: its start as the replay says, in a data folder of its own.
struct ReplayRun {
  Replay replay;
  std::filesystem::path dataDir;
  ~ReplayRun() {
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }
};

/// Reads the replay and makes its run's options and data folder (holding the recorded
/// preferences, so the player's own are never read or changed).
Result<void> PrepareReplay(const Options& given, Options& run, ReplayRun& replayRun) {
  Result<Replay> read = LoadReplay(*given.replay);
  if (!read.ok()) return Fail(read.Error());
  replayRun.replay = std::move(*read);
  const ReplayHeader& h = replayRun.replay.header;
  // Headless, unless the player watches it in a window of the recorded screen's size.
  run.headless = !given.windowed;
  if (given.windowed && !given.size)
    run.size = WindowSize{h.screen.canvasWidth, h.screen.canvasHeight};
  run.seed = h.seed;
  run.scene = h.scene;
  run.level = h.level;
  run.autopilot = h.autopilot;
  run.windowKeys = h.window;
  run.platform = h.platform;
  run.touch = h.touch;
  run.frames.reset();
  run.seconds.reset();
  std::error_code ec;
  std::string pattern =
      (std::filesystem::temp_directory_path(ec) / "paperwing-replay-XXXXXX").string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    return Fail("cannot make a folder for the replay's run in the temporary folder");
  }
  const std::filesystem::path dir = pattern;
  replayRun.dataDir = dir;
  run.dataDir = dir;
  if (!h.prefs.empty()) {
    std::ofstream prefs(dir / prefs::PreferencesStore::FILE_NAME, std::ios::binary);
    prefs << h.prefs;
    if (!prefs.flush()) return Fail("cannot write the replay's preferences into " + dir.string());
  }
  return Ok();
}

/// The preferences file's text as the run starts ("" when there is none).
std::string PreferencesText(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / prefs::PreferencesStore::FILE_NAME, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

}  // namespace

int RunGame(const Options& given, const GameSetup& game) {
  if (given.help) {
    std::fputs(UsageText().c_str(), stdout);
    return EXIT_OK;
  }
  if (given.version) {
    std::printf("paperwing %s\n", PW_VERSION);
    return EXIT_OK;
  }
  // A replay's run starts as it recorded; a recorded run keeps its seed, so it needs one.
  Options options = given;
  ReplayRun replayRun;
  if (given.replay) {
    if (Result<void> prepared = PrepareReplay(given, options, replayRun); !prepared.ok()) {
      Log::Error(prepared.Error());
      return EXIT_BAD_USAGE_OR_CONTENT;
    }
  } else if ((given.record || !given.headless) && !given.seed) {
    // A window's run keeps its own recording too (for "save replay"), so it needs its seed.
    options.seed = std::random_device{}() | (std::uint64_t{std::random_device{}()} << 32);
  }
  if (options.seed) math::Random::Seed(*options.seed);
  // A recorded run and its replay read one wall clock: the recording's start, held.
  const std::int64_t startClock =
      given.replay ? replayRun.replay.header.clock : services::WallClock::NowUnixSeconds();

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
  std::string scriptText;
  if (replayRun.replay.header.scriptText) {
    Result<ScriptFile> parsed = ParseScript(*replayRun.replay.header.scriptText,
                                            replayRun.replay.header.scriptName.value_or("script"));
    if (!parsed.ok()) {
      Log::Error(given.replay->string() + ": its script: " + parsed.Error());
      Log::SetFile({});
      return EXIT_BAD_USAGE_OR_CONTENT;
    }
    script = std::move(*parsed);
  } else if (options.script) {
    Result<ScriptFile> parsed = LoadScript(*options.script);
    if (!parsed.ok()) {
      Log::Error(parsed.Error());
      Log::SetFile({});
      return EXIT_BAD_USAGE_OR_CONTENT;
    }
    script = std::move(*parsed);
    if (options.record || !options.headless) {
      std::ifstream in(*options.script, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      scriptText = text.str();
    }
  }
  const bool recording = !given.replay && (options.record || !options.headless);
  const std::string startPrefs = recording ? PreferencesText(dataDir) : std::string();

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
    // The wall clock lives in the engine's state, so it is held from here on.
    if (given.replay || given.record) services::WallClock::SetUnixSeconds(startClock);
    prefs::PreferencesStore::SetCurrent(&store);
    SystemLocale::SetPreferred(given.replay ? replayRun.replay.header.locales : PreferredLocales());
    Application::SetPlatform(options.platform);
    input::SetRunningInputConfiguration(options.touch ? input::InputConfiguration::Mobile
                                                      : input::InputConfiguration::Standalone);
    PlatformServices services(engine, ServicesSetup{dataDir, !options.headless});
    std::optional<EventStream> events;
    if (options.events) events.emplace(engine);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(engine, services.Input(), services.Pointers(), std::move(*script));
    AddedSystems gameSystems(
        engine, game.systems
                    ? game.systems(GameRun{options, engine, services, events ? &*events : nullptr})
                    : GameSystems{});
    // The lists come before the window, whose sound and renderer start making the clips
    // and textures they name on worker threads while the window opens.
    if (Result<void> listed = engine.LoadBuildList();
        !listed.ok() || !(listed = LoadContentLists(contentDir)).ok()) {
      Log::Error(listed.Error());
      status = EXIT_BAD_USAGE_OR_CONTENT;
    }
    // The window opens before the first scene loads, so the scene starts with the
    // window's screen size and the renderer sees the load.
    std::optional<WindowedRunner> window;
    std::unique_ptr<ReplayRecorder> recorder;
    std::optional<ReplaySource> replaySource;
    std::optional<SourceAdded> replayAdded;  // taken out before the source goes
    if (status == EXIT_OK && !options.headless) {
      window.emplace(engine, services);
      if (given.replay) {
        // Watching a replay: its steps, its inputs after the window's (muted) devices.
        replaySource.emplace(engine, replayRun.replay);
        window->SetWatching([&replaySource] { return replaySource->NextFrame(); });
      }
      Result<void> opened =
          window->Open(WindowSetupFor(options, dataDir, engine.Loader().ContentDir()));
      if (!opened.ok()) {
        Log::Error("cannot open the game window: " + opened.Error() +
                   " (--headless plays without one)");
        status = EXIT_FAILURE_AT_RUN_TIME;
      } else if (given.replay) {
        // The game sees the recorded screen, whatever the window's size.
        ApplyScreen(replayRun.replay.header.screen);
        replayAdded.emplace(services.Input(), *replaySource);
      }
    } else if (status == EXIT_OK && given.replay) {
      // Where the window's devices would be, after a script's.
      ApplyScreen(replayRun.replay.header.screen);
      replaySource.emplace(engine, replayRun.replay);
      replayAdded.emplace(services.Input(), *replaySource);
    }
    if (status == EXIT_OK && recording) {
      ReplayHeader header;
      header.game = PW_VERSION;
      header.seed = options.seed.value_or(0);
      header.scene = options.scene;
      header.level = options.scene ? std::nullopt : std::optional<int>(options.level.value_or(0));
      header.autopilot = options.autopilot;
      header.window = !options.headless;
      header.platform = options.platform;
      header.touch = options.touch;
      header.screen = CurrentScreen();
      header.locales = SystemLocale::Preferred();
      header.clock = startClock;
      header.prefs = startPrefs;
      if (options.script) {
        header.scriptName = options.script->string();
        header.scriptText = scriptText;
      }
      if (options.record) {
        Result<std::unique_ptr<ReplayRecorder>> opened =
            ReplayRecorder::Open(*options.record, header);
        if (!opened.ok()) {
          Log::Error(opened.Error());
          status = EXIT_FAILURE_AT_RUN_TIME;
        } else {
          recorder = std::move(*opened);
        }
      } else {
        recorder = ReplayRecorder::InMemory(header);
      }
      if (recorder && window) window->SetRecorder(recorder.get());
      RunRecording::SetAvailable(recorder != nullptr);
    }
    // A replay is its own recording: a save it asks for (its recorded click) is dropped.
    if (replaySource) RunRecording::SetAvailable(true);
    if (status == EXIT_OK) {
      Result<void> started = options.scene ? engine.LoadSceneNow(*options.scene)
                                           : engine.LoadSceneNow(options.level.value_or(0));
      if (!started.ok()) {
        Log::Error(started.Error());
        status = EXIT_BAD_USAGE_OR_CONTENT;
      } else {
        engine.OnSceneLoaded([&store](Scene&) { store.Save(); });
        UiDumps dumps;
        for (const UiDumpRequest& dump : options.uiDumps) dumps.Add(dump.file, dump.seconds);
        std::int64_t frames = 0;
        // "Save replay": the run so far, once the frame that asked has run.
        auto saveIfAsked = [&] {
          std::optional<std::string> label = RunRecording::TakeRequest();
          if (!label || !recorder) return;
          const std::filesystem::path file = NewReplayPath(dataDir, *label, std::time(nullptr));
          Result<void> saved = recorder->SaveCopy(file, StateHash(engine, game.hashState));
          if (saved.ok()) {
            Log::Info("replay: saved " + file.string());
          } else {
            Log::Warning("replay: not saved: " + saved.Error());
          }
        };
        if (window) {
          window->SetAfterFrame([&dumps, &frames, &saveIfAsked] {
            dumps.Due();
            frames++;
            saveIfAsked();
          });
          status = window->Run(options);
          window->SetAfterFrame({});
        } else if (replaySource && options.headless) {
          while (std::optional<double> dt = replaySource->NextFrame()) {
            engine.RunFrame(*dt);
            frames++;
            dumps.Due();
            RunRecording::TakeRequest();
            if (engine.QuitRequested()) break;
          }
        } else {
          RunHeadless(
              engine, options,
              [&dumps, &frames, &saveIfAsked] {
                dumps.Due();
                frames++;
                saveIfAsked();
              },
              recorder.get());
        }
        if (!dumps.Finish() && status == EXIT_OK) status = EXIT_FAILURE_AT_RUN_TIME;
        if (options.record || replaySource) {
          const std::string hash = StateHash(engine, game.hashState);
          if (events) events->WriteLine("\"hash\":\"" + hash + "\"");
          if (recorder && !recorder->Finish(frames, hash) && status == EXIT_OK) {
            status = EXIT_FAILURE_AT_RUN_TIME;
          }
          if (replaySource && hash != replayRun.replay.hash) {
            Log::Error(given.replay->string() + ": the replay ended in another state than it " +
                       "recorded (hash " + hash + ", recorded " + replayRun.replay.hash + ")");
            if (status == EXIT_OK) status = EXIT_FAILURE_AT_RUN_TIME;
          }
        }
      }
    }
  }
  store.Save();
  if (game.unregisterAll) game.unregisterAll(types, meshes);
  Log::SetFile({});
  return status;
}

}  // namespace pw::platform::app
