// Replaying or choosing the next level.
#include "outcome/LevelCompleteController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/math/Random.hpp"

namespace pw::outcome {

using namespace platform::core;

PW_DEFINE_COMPONENT(LevelCompleteController)

int ChooseRandomLevel(int levelIndexLimit, std::string_view who) {
  // Below 2 the range [1, levelIndexLimit) is empty; the field's default of 0 ends up here too.
  if (levelIndexLimit < 2) {
    Log::Warning(std::string(who) + ": levelIndexLimit is " + std::to_string(levelIndexLimit) +
                 ", below 2; loading build index 1");
    return 1;
  }
  // The upper bound is excluded: a limit of 4 gives 1, 2 or 3, and a limit of 2 always gives 1.
  return platform::math::Random::Range(1, levelIndexLimit);
}

void LevelCompleteController::HandleLevelComplete() {
  if (restartCurrentScene) {
    SceneManager::LoadScene(GetScene().Name());
    return;
  }
  SceneManager::LoadScene(ChooseRandomLevel(levelIndexLimit, "LevelCompleteController"));
}

}  // namespace pw::outcome
