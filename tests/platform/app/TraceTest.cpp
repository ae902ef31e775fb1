// The aeroplane's trace lines and the reset lines of the events stream, in a running game:
// what the lines carry, when they come, and when they do not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <optional>

#include "flight/AeroplaneController.hpp"
#include "pickups/FuelController.hpp"
#include "platform/app/EventStream.hpp"
#include "platform/app/SystemOrder.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/rigs/ObjectResetter.hpp"
#include "play/Trace.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform;
using app::EventStream;
using pw::play::Trace;

namespace {

/// An events stream into a temporary file, and the lines with one member.
class StreamFile {
 public:
  StreamFile() : _file(std::tmpfile()) {}
  ~StreamFile() { std::fclose(_file); }
  // The object owns its FILE, and a copy would close it a second time.
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;
  std::FILE* File() { return _file; }

  // Rereads the whole file on each call, so the result includes lines from earlier steps of the
  // test. A line has to fit in the buffer: fgets would hand over a longer one in pieces, and parse
  // would throw on the first.
  std::vector<nlohmann::json> Lines(const std::string& member) {
    std::fflush(_file);
    std::rewind(_file);
    std::vector<nlohmann::json> lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, _file) != nullptr) {
      nlohmann::json j = nlohmann::json::parse(buffer);
      if (j.contains(member)) lines.push_back(j);
    }
    // Back at the end, the stream's next line is appended. C also wants a positioning call when a
    // FILE goes from reading to writing.
    std::fseek(_file, 0, SEEK_END);
    return lines;
  }

 private:
  std::FILE* _file;
};

class TraceTest : public ::testing::Test {
 protected:
  /// The trace lines into the stream, at their place in the frame.
  void Observe(Trace& trace) { game.engine.AddSystem(trace, app::SystemOrder::OBSERVERS); }

  // Members are destroyed in reverse, so the capture spans the game's start and end. The tests'
  // EventStreams are locals, gone before the file closes.
  core::LogCapture log;
  pw::test::TestGame game{pw::test::Services::Platform};
  StreamFile out;
};

}  // namespace

TEST_F(TraceTest, EachLineIsTheAeroplaneAndTheTankAtTheEndOfItsFrame) {
  ASSERT_TRUE(game.Load("LoopTest"));
  EventStream stream(game.engine, out.File());
  Trace trace(game.engine, stream);
  Observe(trace);
  auto* aeroplane = game.Scene().FindFirst<pw::flight::AeroplaneController>();
  auto* fuel = game.Scene().FindFirst<pw::pickups::FuelController>();
  ASSERT_TRUE(aeroplane != nullptr && fuel != nullptr);
  auto* body = aeroplane->GetComponent<physics::RigidBody>();
  ASSERT_NE(body, nullptr);

  // At 60 frames a second, frame 60 is the first to reach 1 s. The later 360 end on frame 420,
  // exactly 7 s.
  game.Frames(59);
  EXPECT_TRUE(out.Lines("trace").empty()) << "the first line is at 1 s";
  game.Frames(1);
  EXPECT_EQ(out.Lines("trace").size(), 1u);
  game.Frames(360);  // 7 s: off the runway, climbing, burning fuel
  std::vector<nlohmann::json> lines = out.Lines("trace");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6]["frame"], 420);
  EXPECT_DOUBLE_EQ(lines[6]["rt"].get<double>(), 7.0);
  const nlohmann::json& t = lines[6]["trace"];
  // Frame 420 is also the last one run, so the live objects still hold what that line was written
  // from. Running on past it would compare the line with a later state.
  const math::Vec3 p = aeroplane->GetTransform().Position();
  ASSERT_EQ(t["position"].size(), 3u);
  EXPECT_NEAR(t["position"][0].get<double>(), p.x, 1e-4);
  EXPECT_NEAR(t["position"][1].get<double>(), p.y, 1e-4);
  EXPECT_NEAR(t["position"][2].get<double>(), p.z, 1e-4);
  EXPECT_GT(p.z, 10.0f) << "it has moved";
  EXPECT_NEAR(t["speed"].get<double>(), glm::length(body->Velocity()), 1e-4);
  EXPECT_GT(t["speed"].get<double>(), 1);
  EXPECT_NEAR(t["altitude"].get<double>(), aeroplane->Altitude(), 1e-4);
  EXPECT_GT(std::abs(p.y - aeroplane->Altitude()), 1e-3f)
      << "height above the ground differs from y here, so the check above tells them apart";
  EXPECT_NEAR(t["fuel"].get<double>(), fuel->fuelAmount(), 1e-4);
  EXPECT_LT(fuel->fuelAmount(), 1.0f);
  EXPECT_EQ(t["timeScale"], 1.0);
  EXPECT_EQ(t["resolution"], nlohmann::json::array({1920, 1080})) << "the headless screen";
  EXPECT_EQ(t["quality"], 7);
}

TEST_F(TraceTest, OneLineAtOrAfterEachWholeSecondWhateverTheFrameTime) {
  ASSERT_TRUE(game.Load("FlightTest"));  // an aeroplane, no fuel tank
  EventStream stream(game.engine, out.File());
  Trace trace(game.engine, stream);
  Observe(trace);
  // Lines fall due at whole seconds, not one second after the last line: 1.2 + 1 would put the
  // second line at frame 6 (2.4 s) instead of frame 5.
  game.Frames(8, 0.4);  // 0.4 0.8 1.2 1.6 2.0 2.4 2.8 3.2
  std::vector<nlohmann::json> lines = out.Lines("trace");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["frame"], 3);
  EXPECT_EQ(lines[1]["frame"], 5) << "2.0 s is reached, though 5 x 0.4 falls a hair short";
  EXPECT_EQ(lines[2]["frame"], 8);
  EXPECT_TRUE(lines[0]["trace"]["fuel"].is_null());

  game.Frames(1, 1.0);  // 4.2: one line, next at 5
  game.Frames(1, 0.7);  // 4.9: none
  EXPECT_EQ(out.Lines("trace").size(), 4u);
}

TEST_F(TraceTest, NoAeroplaneNoLine) {
  game.engine.SetScene(std::make_unique<core::Scene>("Empty", -1));
  EventStream stream(game.engine, out.File());
  Trace trace(game.engine, stream);
  Observe(trace);
  // Three seconds, long enough for three lines if there were an aeroplane.
  game.Frames(180);
  EXPECT_TRUE(out.Lines("trace").empty());
}

TEST_F(TraceTest, ResetsWithAReasonAreLinesWhileTheStreamLives) {
  core::Scene& scene = game.engine.SetScene(std::make_unique<core::Scene>("Test", -1));
  auto& resetter = scene.CreateObject("Plane").AddComponent<rigs::ObjectResetter>();
  // Runs before the stream exists and brings the frame count to 1, the number the immediate
  // reset's line carries.
  game.Frames(1);
  {
    EventStream stream(game.engine, out.File());
    // 0.5 s is 30 frames, so this reset falls on frame 1 + 30 = 31. The immediate resets do not
    // cancel it, and lines come in the order resets happen, so "bounds" is first though asked for
    // second.
    resetter.DelayedReset(0.5f, "crash");
    resetter.ResetNow("bounds");
    resetter.ResetNow();  // a button's reset: no reason, no line
    game.Frames(31);
    std::vector<nlohmann::json> lines = out.Lines("reset");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["reset"], "bounds");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[1]["reset"], "crash");
    EXPECT_EQ(lines[1]["frame"], 31) << "when the delayed reset happens";
  }
  resetter.ResetNow("crash");
  EXPECT_EQ(out.Lines("reset").size(), 2u) << "the hook goes with the stream";
  // Resets count with or without a line: "bounds", the one with no reason, the delayed "crash" and
  // the one after the stream's end.
  EXPECT_EQ(resetter.ResetCount(), 4);
}
