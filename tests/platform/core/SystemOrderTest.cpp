// The engine's systems run in the order of their places in every step of the frame,
// however they were added: lower places first, one place in the order added, systems
// without a place after all the placed ones; a removed system no longer runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "support/TestGame.hpp"

using namespace pw::platform::core;

namespace {

/// Writes "<step> <name>" for each call it hears.
class Recorder : public EngineSystem {
 public:
  Recorder(std::string name, std::vector<std::string>& calls)
      : _name(std::move(name)), _calls(calls) {}
  void BeforeFrame(Scene&) override { _calls.push_back("before " + _name); }
  void FixedStep(Scene&, float) override { _calls.push_back("step " + _name); }
  void Render(Scene&) override { _calls.push_back("render " + _name); }
  void SceneLoaded(Scene&) override { _calls.push_back("loaded " + _name); }

 private:
  std::string _name;
  std::vector<std::string>& _calls;
};

}  // namespace

TEST(SystemOrderTest, SystemsRunByTheirPlacesWhateverTheOrderTheyWereAddedIn) {
  pw::test::TestGame game;
  std::vector<std::string> calls;
  Recorder renderer("renderer", calls), physics("physics", calls), input("input", calls),
      pilot("pilot", calls), shortcut("shortcut", calls), loose("loose", calls);
  game.engine.AddSystem(renderer, 70);
  game.engine.AddSystem(loose);  // no place: after every placed one
  game.engine.AddSystem(physics, 50);
  game.engine.AddSystem(shortcut, 30);
  game.engine.AddSystem(input, 10);
  game.engine.AddSystem(pilot, 30);  // the same place: after the one added before it
  game.NewScene();
  game.engine.RunFrame(Time::FixedDeltaTime());
  const std::vector<std::string> order = {"input",   "shortcut", "pilot",
                                          "physics", "renderer", "loose"};
  for (const char* step : {"loaded", "before", "step", "render"}) {
    std::vector<std::string> seen;
    for (const std::string& call : calls) {
      if (call.rfind(std::string(step) + " ", 0) == 0)
        seen.push_back(call.substr(call.find(' ') + 1));
    }
    EXPECT_EQ(seen, order) << step;
  }

  calls.clear();
  game.engine.RemoveSystem(shortcut);
  game.engine.RemoveSystem(loose);
  game.engine.RunFrame(Time::FixedDeltaTime());
  EXPECT_EQ(calls, (std::vector<std::string>{"before input", "before pilot", "before physics",
                                             "before renderer", "step input", "step pilot",
                                             "step physics", "step renderer", "render input",
                                             "render pilot", "render physics", "render renderer"}));
  for (Recorder* r : {&renderer, &physics, &input, &pilot}) game.engine.RemoveSystem(*r);
}
