// The paperwing program with its window, as outside checks run it (hidden behind SDL's
// offscreen driver when there is no display): --screenshot writes the frames it names at
// the window's size, one that is never due fails the run, and a window that cannot open
// is one line and status 1.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

using pw::test::ProgramRun;
using pw::test::RunPaperwing;
using pw::test::TempFolder;

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  double meanBrightness = 0;
  /// How far pixels stray from the mean brightness: 0 for a blank frame.
  double spread = 0;
};

Picture Read(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (pixels == nullptr) return p;
  const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  double sum = 0;
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = (pixels[i * 3] + pixels[i * 3 + 1] + pixels[i * 3 + 2]) / 3.0;
    sum += v;
    squares += v * v;
  }
  stbi_image_free(pixels);
  p.meanBrightness = sum / static_cast<double>(n);
  p.spread = std::sqrt(
      std::max(0.0, squares / static_cast<double>(n) - p.meanBrightness * p.meanBrightness));
  return p;
}

}  // namespace

TEST(WindowProgramTest, ScreenshotsAreTheWindowsFramesAtTheirSeconds) {
  TempFolder folder;
  const auto first = folder.Path() / "first.png";
  const auto menu = folder.Path() / "shots" / "menu.png";
  ProgramRun run = RunPaperwing(
      "--level 1 --size 480x270 --screenshot " + first.string() + "@0 --screenshot " +
          menu.string() + "@1 --seconds 1.5 --data-dir " + (folder.Path() / "data").string(),
      folder);
  ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());
  for (const auto& file : {first, menu}) {
    Picture p = Read(file);
    EXPECT_EQ(p.width, 480) << file;
    EXPECT_EQ(p.height, 270) << file;
  }
  Picture shot = Read(menu);
  EXPECT_GT(shot.meanBrightness, 20) << "the level, not a black frame";
  EXPECT_GT(shot.spread, 5) << "ground, sky and the menu, not one flat colour";
  int logged = 0;
  for (const std::string& line : run.err) logged += line.find(menu.string()) != std::string::npos;
  EXPECT_EQ(logged, 1) << "one line says where the screenshot went";
}

TEST(WindowProgramTest, AScreenshotThatIsNeverDueFailsTheRunWithOneLine) {
  TempFolder folder;
  const auto late = folder.Path() / "late.png";
  ProgramRun run =
      RunPaperwing("--level 1 --size 160x90 --screenshot " + late.string() +
                       "@30 --seconds 0.3 --data-dir " + (folder.Path() / "data").string(),
                   folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(late));
  int errors = 0;
  for (const std::string& line : run.err) {
    if (line.rfind("error: ", 0) != 0) continue;
    errors++;
    EXPECT_NE(line.find(late.string()), std::string::npos) << line;
  }
  EXPECT_EQ(errors, 1);
}

TEST(WindowProgramTest, AWindowThatCannotOpenIsOneLineAndStatusOne) {
  TempFolder folder;
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  const std::string kept = previous != nullptr ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  ProgramRun run =
      RunPaperwing("--level 1 --seconds 1 --data-dir " + (folder.Path() / "data").string(), folder);
  previous != nullptr ? setenv("SDL_VIDEODRIVER", kept.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.err.size(), 1u);
  EXPECT_EQ(run.err[0].rfind("error: cannot open the game window: ", 0), 0u) << run.err[0];
  EXPECT_NE(run.err[0].find("--headless"), std::string::npos) << run.err[0];
}

// A run in the window, recorded, plays back headless to the same lines (but the window's
// own: its size, vertical sync and sound device) and the same state: its real time steps, whatever
// they were, come from the file.
TEST(WindowProgramTest, AWindowedRunRecordedReplaysHeadlessToTheSameLinesAndHash) {
  TempFolder folder;
  std::ofstream(folder.Path() / "fly.txt") << "3 click PlayButton\n3.5 axis Pitch -0.3\n";
  const auto file = folder.Path() / "window.replay";
  ProgramRun recorded =
      RunPaperwing("--level 1 --size 320x180 --seconds 4 --events --script " +
                       (folder.Path() / "fly.txt").string() + " --record " + file.string() +
                       " --data-dir " + (folder.Path() / "d1").string(),
                   folder);
  ASSERT_EQ(recorded.status, 0) << (recorded.err.empty() ? "" : recorded.err.back());
  std::vector<std::string> played;
  for (const std::string& line : recorded.out) {
    if (line.find("\"msg\":\"window: ") == std::string::npos &&
        line.find("\"msg\":\"sound: ") == std::string::npos &&
        line.find("vertical sync") == std::string::npos &&
        line.find("services: ") == std::string::npos) {
      played.push_back(line);
    }
  }
  ProgramRun replayed = RunPaperwing(
      "--replay " + file.string() + " --events --data-dir " + (folder.Path() / "d2").string(),
      folder);
  EXPECT_EQ(replayed.status, 0) << (replayed.err.empty() ? "" : replayed.err.back());
  std::vector<std::string> replayedKept;
  for (const std::string& line : replayed.out) {
    if (line.find("services: ") == std::string::npos) replayedKept.push_back(line);
  }
  EXPECT_EQ(replayedKept, played) << "the desktop's services lines aside, as a window has them";
  ASSERT_FALSE(replayed.out.empty());
  EXPECT_NE(replayed.out.back().find("\"hash\":\""), std::string::npos);
}

// Watching a replay in a window plays the same run: its lines (but the window's own) and
// its end state, paced to its own time steps.
TEST(WindowProgramTest, AReplayWatchedInAWindowPlaysTheSameRun) {
  TempFolder folder;
  std::ofstream(folder.Path() / "fly.txt") << "3 click PlayButton\n3.5 axis Pitch -0.3\n";
  const auto file = folder.Path() / "headless.replay";
  ProgramRun recorded = RunPaperwing(
      "--headless --level 1 --seconds 4 --events --script " + (folder.Path() / "fly.txt").string() +
          " --record " + file.string() + " --data-dir " + (folder.Path() / "d1").string(),
      folder);
  ASSERT_EQ(recorded.status, 0) << (recorded.err.empty() ? "" : recorded.err.back());
  ProgramRun watched =
      RunPaperwing("--replay " + file.string() + " --windowed --size 320x180 --events --data-dir " +
                       (folder.Path() / "d2").string(),
                   folder);
  EXPECT_EQ(watched.status, 0) << (watched.err.empty() ? "" : watched.err.back());
  // A window's own lines (its size, vertical sync, the sound device, the desktop's
  // services) aside, the same lines.
  auto played = [](const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      if (line.find("\"msg\":\"window: ") == std::string::npos &&
          line.find("vertical sync") == std::string::npos &&
          line.find("\"msg\":\"sound: ") == std::string::npos &&
          line.find("services: ") == std::string::npos) {
        kept.push_back(line);
      }
    }
    return kept;
  };
  EXPECT_EQ(played(watched.out), played(recorded.out));
}
